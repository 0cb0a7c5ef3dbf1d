#pragma once

#include "stateProperty.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppContext;

// What the welcome and login screens share: the stored access key, read when they open, and
// the calendar put in their place on the stack.
class StartScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The welcome and login screens' states derive from it")
    // Whether the preferences store has answered.
    KAVIREL_READONLY_PROPERTY(bool, prefs, setPrefs)
public:
    // Reads the stored key; keyRead() follows once the store has answered with it.
    void loadSharedPref();

    [[nodiscard]] const std::optional<QString> &licenseKey() const { return m_licenseKey; }

protected:
    StartScreenState(AppContext &context, QObject *parent);

    // A store that cannot be opened never gets here: the screen stays as it is.
    virtual void keyRead() = 0;
    // The screen may have left the stack while the key was read: no calendar then.
    void replaceWithCalendarShell(const QString &licenseKey);

    AppContext &m_context;
    std::optional<QString> m_licenseKey;
};
