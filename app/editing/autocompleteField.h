#pragma once

#include "optionalText.h"

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// One suggestion of an autocomplete field: the position of its record in the screen's list, the
// two lines it is drawn with (the second may be empty), and, for records of a list that may be
// replaced while the suggestion shows, what the record is known by.
struct AutocompleteSuggestion
{
    qsizetype record = -1;
    QString title;
    QString detail;
    QString key = {};
};

// The suggestions an autocomplete field lists, as a model for its view.
class AutocompleteSuggestions : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each autocomplete field holds its suggestions")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { TitleRole = Qt::UserRole + 1, DetailRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return static_cast<int>(m_items.size()); }
    [[nodiscard]] const QList<AutocompleteSuggestion> &items() const { return m_items; }
    void setItems(QList<AutocompleteSuggestion> items);

signals:
    void countChanged();

private:
    QList<AutocompleteSuggestion> m_items;
};

// A text field that suggests records of its screen while it has focus. The screen says how
// suggestions are found, which record a text names, a record's display text, and what a commit
// (with the record read, or none) and a submit do. A commit comes when a suggestion is picked,
// when the field loses focus, and when the screen changes the text while the field has no focus.
class AutocompleteField : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by a screen's state")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool focused READ focused NOTIFY focusedChanged)
    Q_PROPERTY(AutocompleteSuggestions *suggestions READ suggestions CONSTANT)
public:
    static constexpr qsizetype maxSuggestions = 100;

    struct Source
    {
        std::function<QList<AutocompleteSuggestion>(const QString &text)> suggest;
        std::function<std::optional<qsizetype>(const QString &text)> recordOf;
        std::function<QString(qsizetype record)> displayText;
        std::function<void(std::optional<qsizetype> record)> commit;
        std::function<void()> submit;
        // Where given, a pick takes the record its suggestion's key names in the list as it is
        // then, and nothing when none does.
        std::function<std::optional<qsizetype>(const QString &key)> recordWithKey = {};
    };

    // A field that completes the names of a screen's records: it suggests, and shows for a
    // record, the name of each record `filter` finds. The list is read when the field asks.
    template <class Record>
    [[nodiscard]] static Source namesOf(const QList<Record> &records, OptionalText Record::*name,
                                        std::function<QList<qsizetype>(const QString &)> filter,
                                        decltype(Source::recordOf) recordOf,
                                        decltype(Source::commit) commit,
                                        decltype(Source::submit) submit)
    {
        const auto nameOf = [&records, name](qsizetype record) {
            return (records.at(record).*name).value_or(QString());
        };
        return {
            .suggest =
                [nameOf, filter = std::move(filter)](const QString &text) {
                    QList<AutocompleteSuggestion> suggestions;
                    for (qsizetype record : filter(text)) {
                        if (suggestions.size() == maxSuggestions)
                            break;
                        suggestions.append({record, nameOf(record), {}});
                    }
                    return suggestions;
                },
            .recordOf = std::move(recordOf),
            .displayText = nameOf,
            .commit = std::move(commit),
            .submit = std::move(submit),
        };
    }

    explicit AutocompleteField(QObject *parent = nullptr);
    void setSource(Source source);
    [[nodiscard]] const Source &source() const { return m_source; }

    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] bool focused() const { return m_focused; }
    [[nodiscard]] AutocompleteSuggestions *suggestions() { return &m_suggestions; }

    // The screen changes the text: an unfocused field commits what it now reads.
    void setText(const QString &text);
    // The screen writes the text without a commit.
    void setTextQuietly(const QString &text);
    // The screen's records changed: a focused field lists what its text now finds.
    void refreshSuggestions();

    // The user's gestures.
    Q_INVOKABLE void edit(const QString &text);
    Q_INVOKABLE void setFocused(bool focused);
    Q_INVOKABLE void pick(int row);
    Q_INVOKABLE void submit();

signals:
    void textChanged();
    void focusedChanged();
    // The field asks its view to give up the keyboard focus (after a pick).
    void unfocusRequested();
    // The field asks its view to take the keyboard focus.
    void focusRequested();

private:
    void commitText();

    Source m_source;
    QString m_text;
    bool m_focused = false;
    AutocompleteSuggestions m_suggestions;
};
