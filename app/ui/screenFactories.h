#pragma once

#include "records/clientInfo.h"
#include "records/paramAppInfo.h"
#include "ui/navigator.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <tuple>

class AppContext;

// What each screen is opened with, one type per screen: a screen opens another by filling in
// its request, without knowing its class.
namespace Screens {

// The appointment editor ("0": a new appointment, on `date` when it is given).
struct AppointmentEditor
{
    QString idCaseHoraire;
    QList<ClientInfo> listClientInfo;
    QStringList listToiletteur;
    QStringList listIdToiletteur;
    QString selectedIdToiletteur;
    QString idToiletteurConnecte;
    QString licenseKey;
    std::optional<QDateTime> date;
    ParamAppInfo paramApp;
};

// The unavailable-slot editor ("0": a new slot on `date`).
struct UnavailableSlotEditor
{
    QString idCaseHoraire;
    QStringList listToiletteur;
    QStringList listIdToiletteur;
    QString selectedIdToiletteur;
    QString idToiletteurConnecte;
    QString licenseKey;
    QDateTime date;
};

// The client record ("0": a new client).
struct ClientPage
{
    QString idClient;
    QString licenseKey;
    QStringList listIdToiletteur;
    QStringList listToiletteur;
    ParamAppInfo paramApp;
};

// The animal record ("0": a new animal of the client).
struct AnimalPage
{
    QString idAnimal;
    QString idClient;
    QString licenseKey;
};

// The breed record ("0": a new breed).
struct RacePage
{
    QString idRace;
    QString licenseKey;
};

// The grooming service record ("0": a new service).
struct SoinsPage
{
    QString idSoins;
    QString licenseKey;
    QString codeSoins;
    QString nomEspece;
};

// The groomers' schedule, shown for a groomer from a date.
struct HorairePage
{
    QString licenseKey;
    QStringList listIdToiletteur;
    QStringList listToiletteur;
    QString nomToiletteur;
    QDateTime date;
};

struct ParamAppPage
{
    QString licenseKey;
};

struct ExportPage
{
    QString licenseKey;
    QStringList listIdToiletteur;
    QStringList listToiletteur;
};

// The main screen, on its own or inside the calendar shell of the application's start.
struct MainCalendar
{
    enum class Shell { Own, CalendarShell };

    QString licenseKey;
    Shell shell = Shell::Own;
};

// The login screen; `skipIfLoggedIn` forwards to the main screen when a key is stored.
struct LoginPage
{
    bool skipIfLoggedIn = false;
};

struct WelcomePage
{
};

} // namespace Screens

// The screen registry: one factory per screen, registered once by the composition root. A
// screen opens another with its request; the factory builds the state, names its view and the
// locale it is shown in, and the registry pushes it on the navigator.
class ScreenFactories
{
public:
    struct Screen
    {
        QString view;
        QObject *state = nullptr;
        QString locale;
    };

    template <class Request> using Factory = std::function<Screen(AppContext &, const Request &)>;

    ScreenFactories(AppContext &context, Navigator &navigator)
        : m_context(context), m_navigator(navigator)
    {
    }

    // Replaces any factory already registered for that screen.
    template <class Request> void add(Factory<Request> factory)
    {
        std::get<Factory<Request>>(m_factories) = std::move(factory);
    }

    template <class Request> [[nodiscard]] bool has() const
    {
        return bool(std::get<Factory<Request>>(m_factories));
    }

    // Builds the screen and pushes it; the result handler runs when it is popped. Null when no
    // factory is registered for it or its view failed to load.
    template <class Request>
    PageEntry *open(const Request &request, PageEntry::ResultHandler onResult = {})
    {
        const Factory<Request> &factory = std::get<Factory<Request>>(m_factories);
        if (!factory)
            return nullptr;
        const Screen screen = factory(m_context, request);
        return m_navigator.push(screen.view, screen.state, screen.locale, std::move(onResult));
    }

private:
    AppContext &m_context;
    Navigator &m_navigator;
    std::tuple<Factory<Screens::AppointmentEditor>, Factory<Screens::UnavailableSlotEditor>,
               Factory<Screens::ClientPage>, Factory<Screens::AnimalPage>,
               Factory<Screens::RacePage>, Factory<Screens::SoinsPage>,
               Factory<Screens::HorairePage>, Factory<Screens::ParamAppPage>,
               Factory<Screens::ExportPage>, Factory<Screens::MainCalendar>,
               Factory<Screens::LoginPage>, Factory<Screens::WelcomePage>>
        m_factories;
};
