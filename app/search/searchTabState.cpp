#include "search/searchTabState.h"

SearchTabState::SearchTabState(WebService &webService, QObject *parent)
    : QObject(parent), m_webService(webService)
{
}

bool SearchTabState::takeFilter(const QString &filter)
{
    if (m_filter == filter)
        return false;
    m_filter = filter;
    emit filterChanged();
    return true;
}

void SearchTabState::setFilter(const QString &filter)
{
    if (takeFilter(filter))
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

void SearchTabState::refresh(const QString &filter)
{
    takeFilter(filter);
    ask(true);
}

void SearchTabState::restart(const QString &filter)
{
    takeFilter(filter);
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
    setDisplay(succeeded ? Display::List : Display::Failed);
}
