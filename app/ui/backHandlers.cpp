#include "ui/backHandlers.h"

void BackHandlers::add(QObject *owner, Handler handler)
{
    m_entries.append({owner, std::move(handler)});
}

void BackHandlers::remove(QObject *owner)
{
    m_entries.removeIf([owner](const Entry &entry) { return entry.owner == owner; });
}

bool BackHandlers::dispatch()
{
    m_entries.removeIf([](const Entry &entry) { return entry.owner.isNull(); });
    // Copied: a handler may add or remove handlers while it runs.
    const QList<Entry> entries = m_entries;
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (it->owner && it->handler())
            return true;
    }
    return false;
}
