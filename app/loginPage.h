#pragma once

#include "webService.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppContext;

// The login screen: e-mail address and password sent to the web service; an accepted login
// stores the access key it returns and puts the main screen in this screen's place.
class LoginPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pushed on the navigator by the welcome screen or the main screen")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString controllerCourriel READ controllerCourriel WRITE setControllerCourriel NOTIFY
                   controllerCourrielChanged)
    Q_PROPERTY(QString controllerMotDePasse READ controllerMotDePasse WRITE setControllerMotDePasse
                   NOTIFY controllerMotDePasseChanged)
public:
    inline static const QString view = QStringLiteral("LoginPage");
    inline static const QString refusalMessage = QStringLiteral("ÉCHEC D'AUTHENTIFICATION");
    inline static const QString refusalButton = QStringLiteral("Fermer");
    // Shown when the service could not be reached or gave an answer that cannot be read.
    inline static const QString failureToast = QStringLiteral("Connexion impossible. Réessayez.");

    // Starts reading the stored key at once; with skipIfLoggedIn, a stored key sends the user
    // to the calendar without a login.
    LoginPageState(AppContext &context, QString title, bool skipIfLoggedIn,
                   QObject *parent = nullptr);

    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const QString &controllerCourriel() const { return m_controllerCourriel; }
    void setControllerCourriel(const QString &text);
    [[nodiscard]] const QString &controllerMotDePasse() const { return m_controllerMotDePasse; }
    void setControllerMotDePasse(const QString &text);
    [[nodiscard]] bool skipIfLoggedIn() const { return m_skipIfLoggedIn; }
    // Whether the preferences store has answered.
    [[nodiscard]] bool prefs() const { return m_prefs; }
    [[nodiscard]] const std::optional<QString> &licenseKey() const { return m_licenseKey; }

    void loadSharedPref();
    // A tap on "Connexion".
    Q_INVOKABLE void getData_validateLicenseKey();

signals:
    void isLoadingChanged();
    void controllerCourrielChanged();
    void controllerMotDePasseChanged();

private:
    void initState();
    void setIsLoading(bool loading);
    void loginAnswered(const TextResult &answer);

    AppContext &m_context;
    QString m_title;
    bool m_isLoading = false;
    QString m_controllerCourriel;
    QString m_controllerMotDePasse;
    bool m_skipIfLoggedIn = false;
    bool m_prefs = false;
    std::optional<QString> m_licenseKey;
};
