#include "search/clientFilter.h"

#include "core/utils.h"

#include <QStringMatcher>
#include <algorithm>

namespace {

// No typed text holds it: a match of a query without it lies inside one field.
constexpr QChar separator(0xFFFF);

} // namespace

QString foldRecordText(const OptionalText &text)
{
    return Utils::removeAccent(text.value_or(QString())).toLower();
}

void ClientFilter::Folded::append(const OptionalText &field)
{
    text += foldRecordText(field);
    text += separator;
}

QList<qsizetype> ClientFilter::Folded::clientsHolding(const QString &folded, qsizetype limit) const
{
    QList<qsizetype> found;
    const QStringMatcher matcher(folded);
    qsizetype from = 0;
    while (found.size() < limit) {
        const qsizetype at = matcher.indexIn(text, from);
        if (at < 0)
            break;
        const qsizetype client = std::ranges::upper_bound(starts, at) - starts.begin() - 1;
        found.append(client);
        from = starts.at(client + 1);
    }
    return found;
}

void ClientFilter::setClients(const QList<ClientInfo> &clients)
{
    m_all = {};
    m_phones = {};
    m_clientCount = clients.size();
    m_all.starts.reserve(clients.size() + 1);
    m_phones.starts.reserve(clients.size() + 1);
    for (const ClientInfo &client : clients) {
        m_all.starts.append(m_all.text.size());
        m_phones.starts.append(m_phones.text.size());
        for (const OptionalText *field :
             {&client.prenomClient, &client.nomClient, &client.animaux, &client.note})
            m_all.append(*field);
        for (const OptionalText *phone : {&client.telMaison, &client.telCell}) {
            m_all.append(*phone);
            m_phones.append(*phone);
        }
    }
    m_all.starts.append(m_all.text.size());
    m_phones.starts.append(m_phones.text.size());
}

QList<qsizetype> ClientFilter::matches(const QString &query, Fields fields, qsizetype limit) const
{
    if (query.trimmed().isEmpty() || limit <= 0)
        return {};
    const QString folded = foldQuery(query);
    // A query that holds the separator itself can only match inside a field that holds it too.
    if (folded.contains(separator))
        return {};
    return (fields == Fields::PhonesOnly ? m_phones : m_all).clientsHolding(folded, limit);
}
