#include "controls/autocompleteField.h"

int AutocompleteSuggestions::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant AutocompleteSuggestions::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const AutocompleteSuggestion &item = m_items.at(index.row());
    switch (role) {
    case TitleRole:
        return item.title;
    case DetailRole:
        return item.detail;
    default:
        return {};
    }
}

QHash<int, QByteArray> AutocompleteSuggestions::roleNames() const
{
    return {{TitleRole, "title"}, {DetailRole, "detail"}};
}

void AutocompleteSuggestions::setItems(QList<AutocompleteSuggestion> items)
{
    if (items.size() > AutocompleteField::maxSuggestions)
        items.resize(AutocompleteField::maxSuggestions);
    const int before = count();
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
    if (before != count())
        emit countChanged();
}

AutocompleteField::AutocompleteField(QObject *parent) : QObject(parent), m_suggestions(this) {}

void AutocompleteField::setSource(Source source)
{
    m_source = std::move(source);
}

void AutocompleteField::setTextQuietly(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
    refreshSuggestions();
}

void AutocompleteField::setText(const QString &text)
{
    if (m_text == text)
        return;
    setTextQuietly(text);
    if (!m_focused)
        commitText();
}

void AutocompleteField::edit(const QString &text)
{
    setTextQuietly(text);
}

void AutocompleteField::setFocused(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    emit focusedChanged();
    refreshSuggestions();
    if (!focused)
        commitText();
}

void AutocompleteField::pick(int row)
{
    if (row < 0 || row >= m_suggestions.count())
        return;
    const AutocompleteSuggestion &picked = m_suggestions.items().at(row);
    const std::optional<qsizetype> found =
        m_source.recordWithKey ? m_source.recordWithKey(picked.key) : std::optional(picked.record);
    if (!found)
        return;
    const qsizetype record = *found;
    // The pick is the commit: the focus goes without committing a second time.
    if (m_focused) {
        m_focused = false;
        emit focusedChanged();
    }
    if (m_source.displayText)
        setTextQuietly(m_source.displayText(record));
    m_suggestions.setItems({});
    emit unfocusRequested();
    if (m_source.commit)
        m_source.commit(record);
}

void AutocompleteField::submit()
{
    if (m_source.submit)
        m_source.submit();
}

void AutocompleteField::refreshSuggestions()
{
    if (!m_focused || !m_source.suggest) {
        if (m_suggestions.count() > 0)
            m_suggestions.setItems({});
        return;
    }
    m_suggestions.setItems(m_source.suggest(m_text));
}

void AutocompleteField::commitText()
{
    if (!m_source.commit)
        return;
    m_source.commit(m_source.recordOf ? m_source.recordOf(m_text) : std::nullopt);
}
