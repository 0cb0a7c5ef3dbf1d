#include "calendar/mainCalendar.h"

void MainCalendarState::setLicenseKey(const QString &key)
{
    m_licenseKey = key;
    m_searchTabs.setLicenseKey(key);
}

void MainCalendarState::connectSearchTabs()
{
    setLicenseKey(m_licenseKey);
    // The end of a load redraws the screen, which asks the search tab shown again: the periodic
    // reload goes on under the search tabs.
    connect(this, &MainCalendarState::isLoadingChanged, this, [this] {
        if (!m_isLoading && shownSearchTab())
            m_openers->refreshSearchList();
    });
    // Arriving on a search tab shows the ring alone until the answer for its own text.
    connect(this, &MainCalendarState::selectedIndexChanged, this, [this] {
        if (const auto shown = shownSearchTab())
            m_searchTabs.restart(*shown);
    });
}

std::optional<CalendarSearchTabs::Tab> MainCalendarState::shownSearchTab() const
{
    switch (m_selectedIndex) {
    case Client:
        return CalendarSearchTabs::Tab::Client;
    case Race:
        return CalendarSearchTabs::Tab::Race;
    case Soins:
        return CalendarSearchTabs::Tab::Soins;
    default:
        return std::nullopt;
    }
}

void MainCalendarState::refreshShownSearchTab()
{
    if (const auto shown = shownSearchTab())
        m_searchTabs.refresh(*shown);
}
