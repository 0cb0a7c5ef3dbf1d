#pragma once

#include "clientInfo.h"

#include <QList>
#include <QString>
#include <limits>

// Folds a text the way every search of the editors compares it: accents removed, then lower
// case. A typed text folds exactly as a stored one, so that whatever is typed as stored is found:
// lowering first would turn "İ" into "i" and a combining dot, and leave the "OE" that U+008C
// folds to in capitals.
[[nodiscard]] QString foldRecordText(const OptionalText &text);
[[nodiscard]] inline QString foldQuery(const QString &query)
{
    return foldRecordText(query);
}

// The positions of the records whose folded name contains the folded query.
template <class Record>
[[nodiscard]] QList<qsizetype> recordsNamedWith(const QList<Record> &records,
                                                OptionalText Record::*name, const QString &query)
{
    QList<qsizetype> found;
    const QString folded = foldQuery(query);
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (foldRecordText(records.at(i).*name).contains(folded))
            found.append(i);
    }
    return found;
}

// The client searches of the appointment editor. The searched fields of every client are folded
// once, when the list is set, into one text per search with a separator between the fields, so
// that a keystroke is one pass of a string search over the whole list rather than a test per
// field and client.
class ClientFilter
{
public:
    enum class Fields { All, PhonesOnly };
    static constexpr qsizetype noLimit = std::numeric_limits<qsizetype>::max();

    void setClients(const QList<ClientInfo> &clients);
    [[nodiscard]] qsizetype size() const { return m_clientCount; }

    // The positions of the matching clients, in list order, the first `limit` of them. A blank
    // query matches none.
    [[nodiscard]] QList<qsizetype> matches(const QString &query, Fields fields,
                                           qsizetype limit = noLimit) const;

private:
    // The folded fields of every client, each followed by the separator; `starts` holds where
    // each client's fields begin, and the end of the text last.
    struct Folded
    {
        QString text;
        QList<qsizetype> starts;

        void append(const OptionalText &field);
        [[nodiscard]] QList<qsizetype> clientsHolding(const QString &folded, qsizetype limit) const;
    };

    // prenomClient, nomClient, animaux, note, telMaison, telCell for the full search; the last
    // two for the phone search.
    Folded m_all;
    Folded m_phones;
    qsizetype m_clientCount = 0;
};
