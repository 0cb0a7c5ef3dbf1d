#include "calendar/calendarSearchTabs.h"

#include "calendar/calendarOpeners.h"

#include <array>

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
        parts(tab).list(*this).setLicenseKey(key);
}

QString CalendarSearchTabs::hint(Tab tab)
{
    return parts(tab).hint;
}

const QString &CalendarSearchTabs::fieldText(Tab tab) const
{
    return this->*parts(tab).fieldText;
}

void CalendarSearchTabs::setFieldText(Tab tab, const QString &text)
{
    (this->*parts(tab).setFieldText)(text);
    sendFieldText(tab);
}

void CalendarSearchTabs::sendFieldText(Tab tab)
{
    const Parts &tabParts = parts(tab);
    (this->*tabParts.setSentText)(this->*tabParts.fieldText);
}

void CalendarSearchTabs::restart(Tab tab)
{
    const Parts &tabParts = parts(tab);
    tabParts.list(*this).restart(this->*tabParts.sentText);
}

void CalendarSearchTabs::refresh(Tab tab)
{
    const Parts &tabParts = parts(tab);
    tabParts.list(*this).refresh(this->*tabParts.sentText);
}

const CalendarSearchTabs::Parts &CalendarSearchTabs::parts(Tab tab)
{
    using Tabs = CalendarSearchTabs;
    // In the order of `Tab`.
    static const std::array<Parts, 3> all{{
        {QStringLiteral("Recherche client"),
         [](Tabs &tabs) -> SearchTabState & { return tabs.m_clientSearch; },
         &Tabs::m_controllerClient, &Tabs::setControllerClient, &Tabs::m_filtreClient,
         &Tabs::setFiltreClient},
        {QStringLiteral("Recherche race"),
         [](Tabs &tabs) -> SearchTabState & { return tabs.m_raceSearch; }, &Tabs::m_controllerRace,
         &Tabs::setControllerRace, &Tabs::m_filtreRace, &Tabs::setFiltreRace},
        {QStringLiteral("Recherche soins"),
         [](Tabs &tabs) -> SearchTabState & { return tabs.m_soinsSearch; },
         &Tabs::m_controllerSoins, &Tabs::setControllerSoins, &Tabs::m_filtreSoins,
         &Tabs::setFiltreSoins},
    }};
    return all[std::size_t(tab)];
}
