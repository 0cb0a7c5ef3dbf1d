#pragma once

#include "core/contextCallback.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One choice of the multiple-choice dialog: the value it returns when checked, and its label.
struct MultiSelectDialogItem
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString label MEMBER label)
public:
    QString value;
    QString label;
};

// A list of check boxes whose result is the checked values: those checked at the start in
// their order, then the others in the order they were checked.
class MultiSelectDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through UiServices")
    Q_PROPERTY(QList<MultiSelectDialogItem> items READ items CONSTANT)
    Q_PROPERTY(QStringList selectedValues READ selectedValues NOTIFY selectedValuesChanged)
public:
    using Done = ContextCallback<const std::optional<QStringList> &>;

    MultiSelectDialog(QList<MultiSelectDialogItem> items,
                      const std::optional<QStringList> &initialSelectedValues, Done done,
                      QObject *parent = nullptr);

    [[nodiscard]] const QList<MultiSelectDialogItem> &items() const { return m_items; }
    [[nodiscard]] const QStringList &selectedValues() const { return m_selectedValues; }
    Q_INVOKABLE [[nodiscard]] bool isChecked(int row) const;

    Q_INVOKABLE void onItemCheckedChange(int row, bool checked);
    Q_INVOKABLE void onSubmitTap();
    Q_INVOKABLE void onCancelTap();

signals:
    void selectedValuesChanged();
    void closed();

private:
    void finish(const std::optional<QStringList> &result);

    QList<MultiSelectDialogItem> m_items;
    QStringList m_selectedValues;
    Done m_done;
    bool m_closed = false;
};
