#pragma once

#include "core/stateProperty.h"
#include "net/webService.h"
#include "start/startScreenState.h"
#include "ui/uiServices.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppContext;

// The login screen: e-mail address and password sent to the web service; an accepted login
// stores the access key it returns and puts the main screen in this screen's place.
class LoginPageState : public StartScreenState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pushed on the navigator by the welcome screen or the main screen")
    Q_PROPERTY(QString title READ title CONSTANT)
    // The salon's title font where it is installed, else the default family: naming a missing
    // family makes every title layout search the fallbacks.
    Q_PROPERTY(QString titleFontFamily READ titleFontFamily CONSTANT)
    KAVIREL_READONLY_PROPERTY(bool, isLoading, setIsLoading)
    KAVIREL_PROPERTY(QString, controllerCourriel, setControllerCourriel)
    KAVIREL_PROPERTY(QString, controllerMotDePasse, setControllerMotDePasse)
public:
    inline static const QString view = QStringLiteral("start/LoginPage");
    inline static const QString refusalMessage = QStringLiteral("ÉCHEC D'AUTHENTIFICATION");
    inline static const QString refusalButton = QStringLiteral("Fermer");
    // Shown when the service could not be reached or gave an answer that cannot be read.
    inline static const QString failureToast = UiServices::connectionFailedToast;

    // Starts reading the stored key at once; with skipIfLoggedIn, a stored key sends the user
    // to the calendar without a login.
    LoginPageState(AppContext &context, QString title, bool skipIfLoggedIn,
                   QObject *parent = nullptr);

    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] static QString titleFontFamily();
    [[nodiscard]] bool skipIfLoggedIn() const { return m_skipIfLoggedIn; }
    // A tap on "Connexion".
    Q_INVOKABLE void getData_validateLicenseKey();
    // Enter in the password field: "Connexion", unless a login is already under way.
    Q_INVOKABLE void submit();

private:
    void initState();
    void keyRead() override;
    void loginAnswered(const TextResult &answer);

    QString m_title;
    bool m_skipIfLoggedIn = false;
};
