#include "calendar/mainCalendar.h"

void MainCalendarState::connectSearchTabs()
{
    m_searchTabs.setLicenseKey(licenseKey());
    // The end of a load redraws the screen, which asks the search tab shown again: the periodic
    // reload goes on under the search tabs.
    connect(&m_loading, &CalendarLoading::isLoadingChanged, this, [this] {
        if (!m_loading.isLoading() && m_frame.shownSearchTab())
            m_openers->refreshSearchList();
    });
    // Arriving on a search tab shows the ring alone until the answer for its own text.
    connect(&m_frame, &CalendarFrame::selectedIndexChanged, this, [this] {
        if (const auto shown = m_frame.shownSearchTab())
            m_searchTabs.restart(*shown);
    });
}

void MainCalendarState::refreshShownSearchTab()
{
    if (const auto shown = m_frame.shownSearchTab())
        m_searchTabs.refresh(*shown);
}
