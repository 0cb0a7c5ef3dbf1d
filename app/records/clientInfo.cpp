#include "records/clientInfo.h"
#include "records/recordText.h"

using namespace Qt::StringLiterals;

std::optional<QString> ClientInfo::toString() const
{
    return RecordText::join(prenomClient, u" "_s, nomClient);
}

constexpr RecordFields<ClientInfo, 18> clientFields{{
    RECORD_FIELD(ClientInfo, idClient),
    RECORD_FIELD(ClientInfo, prenomClient),
    RECORD_FIELD(ClientInfo, nomClient),
    RECORD_FIELD(ClientInfo, telMaison),
    RECORD_FIELD(ClientInfo, telCell),
    RECORD_FIELD(ClientInfo, note),
    RECORD_FIELD(ClientInfo, courriel),
    RECORD_FIELD(ClientInfo, codeSMS),
    RECORD_FIELD(ClientInfo, actif),
    RECORD_FIELD(ClientInfo, creePar),
    RECORD_FIELD(ClientInfo, dateCreation),
    RECORD_FIELD(ClientInfo, rappelAutorise),
    RECORD_FIELD(ClientInfo, adresseDep),
    RECORD_FIELD(ClientInfo, note2),
    RECORD_FIELD(ClientInfo, note3),
    RECORD_FIELD(ClientInfo, note4),
    RECORD_FIELD(ClientInfo, anniversaire),
    RECORD_FIELD(ClientInfo, animaux),
}};

RECORD_JSON(ClientInfo, clientFields)
