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
        if (!m_isLoading && m_frame.shownSearchTab())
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
