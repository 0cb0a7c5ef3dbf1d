#include "calendar/mainCalendar.h"

void MainCalendarState::setLicenseKey(const QString &key)
{
    m_licenseKey = key;
    for (SearchTabState *tab :
         std::initializer_list<SearchTabState *>{&m_clientSearch, &m_raceSearch, &m_soinsSearch})
        tab->setLicenseKey(key);
}

void MainCalendarState::connectSearchTabs()
{
    setLicenseKey(m_licenseKey);
    connect(&m_clientSearch, &ClientSearch::listClientInfoChanged, this,
            [this] { setListClientInfo(m_clientSearch.listClientInfo()); });
    connect(&m_clientSearch, &ClientSearch::clientChosen, this,
            [this](const QString &idClient) { m_openers->openClientInfo(idClient); });
    connect(&m_raceSearch, &RaceSearch::raceChosen, this,
            [this](const QString &idRace) { m_openers->openRacePage(idRace); });
    connect(&m_soinsSearch, &SoinsSearch::soinsChosen, this,
            [this](const QString &idSoins, const QString &codeSoins, const QString &nomEspece) {
                m_openers->openSoinsPage(idSoins, codeSoins, nomEspece);
            });
    // The end of a load redraws the screen, which asks the search tab shown again: the periodic
    // reload goes on under the search tabs.
    connect(this, &MainCalendarState::isLoadingChanged, this, [this] {
        if (!m_isLoading && shownSearchTab())
            m_openers->refreshSearchList();
    });
    // Arriving on a search tab shows the ring alone until the answer for its own text.
    connect(this, &MainCalendarState::selectedIndexChanged, this, [this] {
        if (const auto shown = shownSearchTab())
            shown->first->restart(shown->second);
    });
}

std::optional<std::pair<SearchTabState *, QString>> MainCalendarState::shownSearchTab()
{
    switch (m_selectedIndex) {
    case Client:
        return std::pair<SearchTabState *, QString>(&m_clientSearch, m_filtreClient);
    case Race:
        return std::pair<SearchTabState *, QString>(&m_raceSearch, m_filtreRace);
    case Soins:
        return std::pair<SearchTabState *, QString>(&m_soinsSearch, m_filtreSoins);
    default:
        return std::nullopt;
    }
}

void MainCalendarState::refreshShownSearchTab()
{
    if (const auto shown = shownSearchTab())
        shown->first->refresh(shown->second);
}
