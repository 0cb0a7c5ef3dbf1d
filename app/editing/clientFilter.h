#pragma once

#include "clientInfo.h"

#include <QList>
#include <QString>

// Folds a text the way every search of the editors compares it: accents removed, then lower
// case. A typed text folds exactly as a stored one, so that whatever is typed as stored is found:
// lowering first would turn "İ" into "i" and a combining dot, and leave the "OE" that U+008C
// folds to in capitals.
[[nodiscard]] QString foldRecordText(const OptionalText &text);
[[nodiscard]] inline QString foldQuery(const QString &query)
{
    return foldRecordText(query);
}

// The client searches of the appointment editor. Each client's searched fields are folded once,
// when the list is set, so that a keystroke costs one containment test per field.
class ClientFilter
{
public:
    enum class Fields { All, PhonesOnly };

    void setClients(const QList<ClientInfo> &clients);
    [[nodiscard]] qsizetype size() const { return m_folded.size(); }

    // The positions of the matching clients, in list order. A blank query matches none.
    [[nodiscard]] QList<qsizetype> matches(const QString &query, Fields fields) const;

private:
    // prenomClient, nomClient, animaux, note, telMaison, telCell: the order the full search
    // tries them in; the phone search reads the last two.
    struct FoldedClient
    {
        QString prenom, nom, animaux, note, telMaison, telCell;
    };
    QList<FoldedClient> m_folded;
};
