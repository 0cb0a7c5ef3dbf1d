#include "searchTabState.h"

SearchTabState::SearchTabState(WebService &webService, QObject *parent)
    : QObject(parent), m_webService(webService)
{
}

void SearchTabState::setFilter(const QString &filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    emit filterChanged();
    ask(true);
}

void SearchTabState::refresh()
{
    ask(true);
}

void SearchTabState::restart()
{
    ask(false);
}

void SearchTabState::ask(bool keepList)
{
    if (!keepList)
        m_listShown = false;
    setDisplay(m_listShown ? Display::RingOverList : Display::Ring);
    sendSearch(m_filter, ++m_latestSerial);
}

void SearchTabState::showAnswer(bool succeeded)
{
    m_listShown = succeeded;
    setDisplay(succeeded ? Display::List : Display::Ring);
}
