#include "ui/multiSelectDialog.h"

MultiSelectDialog::MultiSelectDialog(QList<MultiSelectDialogItem> items,
                                     const std::optional<QStringList> &initialSelectedValues,
                                     Done done, QObject *parent)
    : QObject(parent), m_items(std::move(items)), m_done(std::move(done))
{
    if (initialSelectedValues) {
        for (const QString &value : *initialSelectedValues) {
            if (!m_selectedValues.contains(value))
                m_selectedValues.append(value);
        }
    }
}

bool MultiSelectDialog::isChecked(int row) const
{
    return row >= 0 && row < m_items.size() && m_selectedValues.contains(m_items[row].value);
}

void MultiSelectDialog::onItemCheckedChange(int row, bool checked)
{
    if (m_closed || row < 0 || row >= m_items.size() || isChecked(row) == checked)
        return;
    if (checked)
        m_selectedValues.append(m_items[row].value);
    else
        m_selectedValues.removeAll(m_items[row].value);
    emit selectedValuesChanged();
}

void MultiSelectDialog::onSubmitTap()
{
    finish(m_selectedValues);
}

void MultiSelectDialog::onCancelTap()
{
    finish(std::nullopt);
}

void MultiSelectDialog::finish(const std::optional<QStringList> &result)
{
    if (m_closed)
        return;
    m_closed = true;
    emit closed();
    m_done(result);
}
