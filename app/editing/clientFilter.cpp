#include "clientFilter.h"

#include "utils.h"

QString foldRecordText(const OptionalText &text)
{
    return utils::removeAccent(text.value_or(QString())).toLower();
}

void ClientFilter::setClients(const QList<ClientInfo> &clients)
{
    m_folded.clear();
    m_folded.reserve(clients.size());
    for (const ClientInfo &client : clients) {
        m_folded.append({foldRecordText(client.prenomClient), foldRecordText(client.nomClient),
                         foldRecordText(client.animaux), foldRecordText(client.note),
                         foldRecordText(client.telMaison), foldRecordText(client.telCell)});
    }
}

QList<qsizetype> ClientFilter::matches(const QString &query, Fields fields) const
{
    QList<qsizetype> found;
    if (query.trimmed().isEmpty())
        return found;
    const QString folded = foldQuery(query);
    for (qsizetype i = 0; i < m_folded.size(); ++i) {
        const FoldedClient &client = m_folded.at(i);
        const bool phoneMatches =
            client.telMaison.contains(folded) || client.telCell.contains(folded);
        const bool matched = fields == Fields::PhonesOnly
                                 ? phoneMatches
                                 : client.prenom.contains(folded) || client.nom.contains(folded) ||
                                       client.animaux.contains(folded) ||
                                       client.note.contains(folded) || phoneMatches;
        if (matched)
            found.append(i);
    }
    return found;
}
