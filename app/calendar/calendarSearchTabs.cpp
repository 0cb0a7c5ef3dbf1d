#include "calendar/calendarSearchTabs.h"

#include "calendar/calendarOpeners.h"

CalendarSearchTabs::CalendarSearchTabs(WebService &webService, CalendarOpeners &openers,
                                       QObject *parent)
    : QObject(parent), m_clientSearch(webService), m_raceSearch(webService),
      m_soinsSearch(webService)
{
    connect(&m_clientSearch, &ClientSearch::clientChosen, this,
            [&openers](const QString &idClient) { openers.openClientInfo(idClient); });
    connect(&m_raceSearch, &RaceSearch::raceChosen, this,
            [&openers](const QString &idRace) { openers.openRacePage(idRace); });
    connect(&m_soinsSearch, &SoinsSearch::soinsChosen, this,
            [&openers](const QString &idSoins, const QString &codeSoins, const QString &nomEspece) {
                openers.openSoinsPage(idSoins, codeSoins, nomEspece);
            });
}

void CalendarSearchTabs::setLicenseKey(const QString &key)
{
    for (const Tab tab : {Tab::Client, Tab::Race, Tab::Soins})
        list(tab).setLicenseKey(key);
}

QString CalendarSearchTabs::hint(Tab tab)
{
    switch (tab) {
    case Tab::Client:
        return QStringLiteral("Recherche client");
    case Tab::Race:
        return QStringLiteral("Recherche race");
    case Tab::Soins:
        return QStringLiteral("Recherche soins");
    }
    return {};
}

const QString &CalendarSearchTabs::fieldText(Tab tab) const
{
    switch (tab) {
    case Tab::Client:
        return m_controllerClient;
    case Tab::Race:
        return m_controllerRace;
    case Tab::Soins:
        break;
    }
    return m_controllerSoins;
}

void CalendarSearchTabs::setFieldText(Tab tab, const QString &text)
{
    switch (tab) {
    case Tab::Client:
        setControllerClient(text);
        break;
    case Tab::Race:
        setControllerRace(text);
        break;
    case Tab::Soins:
        setControllerSoins(text);
        break;
    }
    sendFieldText(tab);
}

void CalendarSearchTabs::sendFieldText(Tab tab)
{
    switch (tab) {
    case Tab::Client:
        setFiltreClient(m_controllerClient);
        break;
    case Tab::Race:
        setFiltreRace(m_controllerRace);
        break;
    case Tab::Soins:
        setFiltreSoins(m_controllerSoins);
        break;
    }
}

void CalendarSearchTabs::restart(Tab tab)
{
    list(tab).restart(filter(tab));
}

void CalendarSearchTabs::refresh(Tab tab)
{
    list(tab).refresh(filter(tab));
}

SearchTabState &CalendarSearchTabs::list(Tab tab)
{
    switch (tab) {
    case Tab::Client:
        return m_clientSearch;
    case Tab::Race:
        return m_raceSearch;
    case Tab::Soins:
        break;
    }
    return m_soinsSearch;
}

const QString &CalendarSearchTabs::filter(Tab tab) const
{
    switch (tab) {
    case Tab::Client:
        return m_filtreClient;
    case Tab::Race:
        return m_filtreRace;
    case Tab::Soins:
        break;
    }
    return m_filtreSoins;
}
