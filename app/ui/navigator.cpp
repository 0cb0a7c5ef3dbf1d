#include "ui/navigator.h"

#include "ui/viewFailure.h"

PageEntry::PageEntry(QString view, QObject *state, QString locale, ResultHandler onResult,
                     QObject *parent)
    : QObject(parent), m_view(std::move(view)), m_state(state), m_locale(std::move(locale)),
      m_onResult(std::move(onResult))
{
    if (state)
        state->setParent(this);
}

void PageEntry::deliverResult(std::optional<PageResult> result)
{
    std::exchange(m_onResult, {})(result);
}

Navigator::Navigator(QObject *parent) : QObject(parent) {}

PageEntry *Navigator::push(const QString &view, QObject *state, const QString &locale,
                           PageEntry::ResultHandler onResult)
{
    auto *page = new PageEntry(view, state, locale, std::move(onResult), this);
    m_pages.append(page);
    emit depthChanged();
    // The view host shows the page while this signal runs and may refuse it at once.
    emit pushed(page);
    return m_pages.contains(page) ? page : nullptr;
}

void Navigator::pop(std::optional<PageResult> result)
{
    if (!m_pages.isEmpty())
        remove(m_pages.size() - 1, result);
}

bool Navigator::popPageOf(QObject *state, std::optional<PageResult> result)
{
    for (qsizetype i = m_pages.size() - 1; i >= 0; --i) {
        if (m_pages[i]->state() == state) {
            remove(i, result);
            return true;
        }
    }
    return false;
}

void Navigator::removePagesBelow(PageEntry *page)
{
    for (qsizetype index = m_pages.indexOf(page) - 1; index >= 0; --index)
        remove(index, std::nullopt);
}

void Navigator::viewFailed(PageEntry *page, const QString &error)
{
    const qsizetype index = m_pages.indexOf(page);
    if (index < 0)
        return;
    reportViewFailure(page->view(), error);
    PageEntry *failed = m_pages.takeAt(index);
    emit removed(failed);
    emit depthChanged();
    failed->deleteLater();
}

PageEntry *Navigator::pageAt(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

QStringList Navigator::views() const
{
    QStringList names;
    for (const PageEntry *page : m_pages)
        names.append(page->view());
    return names;
}

bool Navigator::maybePop()
{
    if (m_pages.size() < 2)
        return false;
    pop();
    return true;
}

void Navigator::remove(qsizetype index, std::optional<PageResult> result)
{
    PageEntry *page = m_pages.takeAt(index);
    emit removed(page);
    emit depthChanged();
    page->deliverResult(result);
    page->deleteLater();
}
