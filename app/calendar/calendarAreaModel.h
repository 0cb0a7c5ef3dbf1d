#pragma once

#include "calendar/calendarLayout.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The laid-out elements of one area of the calendar, for a view to place at the pixels given.
class CalendarAreaModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by the calendar's layout")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        XRole = Qt::UserRole + 1,
        YRole,
        WidthRole,
        HeightRole,
        TextRole,
        DetailRole,
        ColorRole,
        DayRole,
        ItemIndexRole,
        ColumnRole,
        ColumnCountRole,
        IsTodayRole,
        IsSelectedRole,
        InPeriodRole,
        ContinuesBeforeRole,
        ContinuesAfterRole,
        DotsRole,
        MoreCountRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] const QList<CalendarRow> &rows() const { return m_rows; }
    void setRows(QList<CalendarRow> rows);

signals:
    void countChanged();

private:
    QList<CalendarRow> m_rows;
};
