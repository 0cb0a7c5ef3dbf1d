#pragma once

#include "records/statutInfo.h"
#include "ui/dialogContent.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <optional>

// The legend of the appointment statuses: one row per status, its colour before its name.
class StatusLegend : public DialogContent
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the calendar's legend")
    Q_PROPERTY(QStringList labels READ labels CONSTANT)
    Q_PROPERTY(QList<QColor> colors READ colors CONSTANT)
public:
    inline static const QString view = QStringLiteral("calendar/StatusLegendView");

    // The rows of the statuses, in their order; none when a colour is not hexadecimal.
    [[nodiscard]] static StatusLegend *getLegendeList(const QList<StatutInfo> &statuses);

    [[nodiscard]] const QStringList &labels() const { return m_labels; }
    [[nodiscard]] const QList<QColor> &colors() const { return m_colors; }

private:
    StatusLegend(QStringList labels, QList<QColor> colors);

    QStringList m_labels;
    QList<QColor> m_colors;
};
