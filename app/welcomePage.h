#pragma once

#include "start/startScreenState.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The first screen: a full-screen picture while the stored access key is read, then the login
// screen above it, or the calendar in its place when a key is stored.
class WelcomePageState : public StartScreenState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pushed on the navigator by the application shell")
public:
    inline static const QString view = QStringLiteral("WelcomePage");

    // Starts reading the key at once; the screen navigates when the read completes.
    explicit WelcomePageState(AppContext &context, QObject *parent = nullptr);

private:
    void initState();
    void keyRead() override { navigate(); }
    void navigate();
};
