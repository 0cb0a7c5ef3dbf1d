#include "start/loginPage.h"

#include "core/preferences.h"
#include "net/answerForms.h"
#include "net/endpoints.h"
#include "ui/appContext.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace {
// The access key's place in an accepted answer.
constexpr qsizetype keyField = 5;
} // namespace

QString LoginPageState::titleFontFamily()
{
    static const QString family = [] {
        const QString salon = QStringLiteral("PortLligatSans");
        return QFontDatabase::families().contains(salon) ? salon : QGuiApplication::font().family();
    }();
    return family;
}

LoginPageState::LoginPageState(AppContext &context, QString title, bool skipIfLoggedIn,
                               QObject *parent)
    : StartScreenState(context, parent), m_title(std::move(title)), m_skipIfLoggedIn(skipIfLoggedIn)
{
    initState();
}

void LoginPageState::initState()
{
    loadSharedPref();
}

void LoginPageState::keyRead()
{
    if (m_licenseKey && m_skipIfLoggedIn)
        replaceWithCalendarShell(*m_licenseKey);
}

void LoginPageState::getData_validateLicenseKey()
{
    setIsLoading(true);
    // Sent exactly as typed: the service decides what it accepts.
    m_context.webService().postText(Endpoint::validateLicenseKeyAndOptions, QString(),
                                    {{QStringLiteral("username"), m_controllerCourriel},
                                     {QStringLiteral("password"), m_controllerMotDePasse}},
                                    StatusRule::Any, this,
                                    [this](const TextResult &answer) { loginAnswered(answer); });
}

void LoginPageState::submit()
{
    if (!m_isLoading)
        getData_validateLicenseKey();
}

void LoginPageState::loginAnswered(const TextResult &answer)
{
    setIsLoading(false);
    if (answer && AnswerForm::isRefused(*answer)) {
        m_context.ui().showSimpleAlert(QString(), refusalMessage, refusalButton);
        return;
    }
    const AnswerForm::FieldAnswer fields(answer.value_or(QString()));
    if (!answer || !fields.has(keyField)) {
        m_context.ui().textToast(failureToast);
        return;
    }
    const QString key = fields.field(keyField);
    Preferences::setString(Preferences::licenseKey, key);
    // The user may have left the login screen while the service answered: no main screen then.
    if (m_context.ui().navigator()->popPageOf(this))
        m_context.screens().open(Screens::MainCalendar{key});
}
