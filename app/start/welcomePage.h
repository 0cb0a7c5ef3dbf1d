#pragma once

#include "core/stateProperty.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppContext;

// The first screen: a full-screen picture while the stored access key is read, then the login
// screen above it, or the calendar in its place when a key is stored.
class WelcomePageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pushed on the navigator by the application shell")
    // Whether the preferences store has answered.
    KAVIREL_READONLY_PROPERTY(bool, prefs, setPrefs)
public:
    inline static const QString view = QStringLiteral("start/WelcomePage");

    // Starts reading the key at once; the screen navigates when the read completes.
    explicit WelcomePageState(AppContext &context, QObject *parent = nullptr);

    void loadSharedPref();

    [[nodiscard]] const std::optional<QString> &licenseKey() const { return m_licenseKey; }

private:
    void initState();
    void navigate();

    AppContext &m_context;
    std::optional<QString> m_licenseKey;
};
