#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

// Screens that intercept the system back action. The latest registered handler is asked
// first; one that answers true consumes the action.
class BackHandlers
{
public:
    using Handler = std::function<bool()>;

    // The handler goes away with its owner, or through remove().
    void add(QObject *owner, Handler handler);
    void remove(QObject *owner);
    // True when a handler consumed the action.
    bool dispatch();

private:
    struct Entry
    {
        QPointer<QObject> owner;
        Handler handler;
    };
    QList<Entry> m_entries;
};
