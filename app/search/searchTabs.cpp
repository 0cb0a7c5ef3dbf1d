#include "search/searchTabs.h"

#include "device/utils_device.h"
#include "net/endpoints.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace {

const QString callValue = u"call"_s;
const QString smsValue = u"SMS"_s;
const QString emailValue = u"email"_s;
const QString gpsValue = u"gps"_s;

QVariantMap menuItem(const QString &label, const QString &value, bool enabled)
{
    return {{u"label"_s, label}, {u"value"_s, value}, {u"enabled"_s, enabled}};
}

bool hasText(const OptionalText &text)
{
    return text && !text->isEmpty();
}

} // namespace

ClientSearch::ClientSearch(WebService &webService, QObject *parent)
    : SearchTabState(webService, parent), m_records(new SearchRecordsModel<ClientInfo>(this))
{
}

void ClientSearch::sendSearch(const QString &filter, quint64 serial)
{
    search<ClientInfo>(Endpoint::searchClient, filter, serial, *m_records,
                       [this](const QList<ClientInfo> &clients, const QString &sentFilter) {
                           if (!sentFilter.isEmpty())
                               return;
                           m_listClientInfo = clients;
                           emit listClientInfoChanged();
                       });
}

void ClientSearch::choose(int row)
{
    if (const ClientInfo *client = m_records->recordAt(row))
        emit clientChosen(client->idClient.value_or(QString()));
}

void ClientSearch::call(int row)
{
    const ClientInfo *client = m_records->recordAt(row);
    if (!client)
        return;
    const QString number = SearchEntries::numberToDial(*client);
    if (!number.isEmpty())
        Utils::callIntent(number);
}

QVariantList ClientSearch::menuItems(int row) const
{
    const ClientInfo *client = m_records->recordAt(row);
    if (!client)
        return {};
    return {
        menuItem(u"Appeler"_s, callValue, true),
        menuItem(u"SMS"_s, smsValue, hasText(client->telCell)),
        menuItem(u"courriel"_s, emailValue, hasText(client->courriel)),
        menuItem(u"Itinéraire"_s, gpsValue, hasText(client->adresseDep)),
    };
}

void ClientSearch::chooseMenuItem(int row, const QString &value)
{
    const ClientInfo *client = m_records->recordAt(row);
    if (!client)
        return;
    if (value == callValue) {
        call(row);
    } else if (value == smsValue && hasText(client->telCell)) {
        Utils::smsIntent(*client->telCell, SearchEntries::greeting(*client), this);
    } else if (value == emailValue && hasText(client->courriel)) {
        Utils::mailtoMultiPlatform(QString(), SearchEntries::greeting(*client), *client->courriel);
    } else if (value == gpsValue && hasText(client->adresseDep)) {
        Utils::showDirection(*client->adresseDep, this);
    }
}

RaceSearch::RaceSearch(WebService &webService, QObject *parent)
    : SearchTabState(webService, parent), m_records(new SearchRecordsModel<RaceInfo>(this))
{
}

void RaceSearch::sendSearch(const QString &filter, quint64 serial)
{
    search<RaceInfo>(Endpoint::searchRace, filter, serial, *m_records);
}

void RaceSearch::choose(int row)
{
    if (const RaceInfo *race = m_records->recordAt(row))
        emit raceChosen(race->idRace.value_or(QString()));
}

SoinsSearch::SoinsSearch(WebService &webService, QObject *parent)
    : SearchTabState(webService, parent), m_records(new SearchRecordsModel<SoinsInfo>(this))
{
}

void SoinsSearch::sendSearch(const QString &filter, quint64 serial)
{
    search<SoinsInfo>(Endpoint::searchSoins, filter, serial, *m_records);
}

void SoinsSearch::choose(int row)
{
    if (const SoinsInfo *soins = m_records->recordAt(row))
        emit soinsChosen(soins->idSoins.value_or(QString()), soins->codeSoins.value_or(QString()),
                         soins->nomEspece.value_or(QString()));
}
