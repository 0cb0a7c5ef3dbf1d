#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

// A callback that may run long after it was handed over (a page's result, a dialog's button, a
// multiple-choice answer), tied to a context object: once the context is gone, it is dropped.
template <class... Args> class ContextCallback
{
public:
    ContextCallback() = default;
    ContextCallback(QObject *context, std::function<void(Args...)> function)
        : m_context(context), m_function(std::move(function))
    {
    }

    // Whether calling it now would run anything.
    [[nodiscard]] bool isLive() const { return m_context && m_function; }

    void operator()(Args... args) const
    {
        if (!isLive())
            return;
        // A copy: the function may destroy what holds this callback.
        const std::function<void(Args...)> function = m_function;
        function(args...);
    }

private:
    QPointer<QObject> m_context;
    std::function<void(Args...)> m_function;
};
