#pragma once

#include <ui/uiServices.h>

#include <QObject>
#include <QStringList>

// Every toast the services show from now on, in order: a toast that another replaces before the
// test looks is still counted.
class ShownToasts
{
public:
    explicit ShownToasts(UiServices &ui)
    {
        QObject::connect(&ui, &UiServices::toastChanged, &m_receiver, [this, &ui] {
            if (!ui.toast().isEmpty())
                m_toasts.append(ui.toast());
        });
    }

    [[nodiscard]] const QStringList &list() const { return m_toasts; }

private:
    QObject m_receiver;
    QStringList m_toasts;
};
