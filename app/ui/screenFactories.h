#pragma once

#include "records/paramAppInfo.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <any>
#include <functional>
#include <optional>
#include <type_traits>

class AppContext;

// The screens that other screens open by name, so that a screen can be plugged in without its
// openers knowing its class. A name carries the types of the screen's constructor arguments:
// a factory and an opener of the same name always agree on them.
class ScreenFactories
{
public:
    // What the navigator pushes: the view, the state it takes over and the shell's locale.
    struct Screen
    {
        QString view;
        QObject *state = nullptr;
        QString locale;
    };

    template <class... Args> struct Name
    {
        QString text;
    };

    template <class... Args> using Factory = std::function<Screen(AppContext &, Args...)>;

    // Replaces any factory already registered under that name.
    template <class... Args> void add(const Name<Args...> &name, Factory<Args...> factory)
    {
        m_factories.insert(name.text, std::move(factory));
    }

    template <class... Args> [[nodiscard]] bool has(const Name<Args...> &name) const
    {
        return m_factories.contains(name.text);
    }

    // The screen built by the factory of `name`; none while no factory is registered.
    template <class... Args>
    [[nodiscard]] std::optional<Screen> make(const Name<Args...> &name, AppContext &context,
                                             std::type_identity_t<Args>... args) const
    {
        const auto found = m_factories.constFind(name.text);
        if (found == m_factories.cend())
            return std::nullopt;
        const auto *factory = std::any_cast<Factory<Args...>>(&found.value());
        if (!factory || !*factory)
            return std::nullopt;
        return (*factory)(context, args...);
    }

private:
    QHash<QString, std::any> m_factories;
};

// The screens opened by name, with their constructor arguments in order.
namespace Screens {

// The client id ("0" for a new client), the key, the groomer ids, the groomer names, the
// salon's settings.
inline const ScreenFactories::Name<const QString &, const QString &, const QStringList &,
                                   const QStringList &, const ParamAppInfo &>
    clientPage{QStringLiteral("ClientPage")};

// The animal id, the client id, the key.
inline const ScreenFactories::Name<const QString &, const QString &, const QString &> animalPage{
    QStringLiteral("AnimalPage")};

// The start screen.
inline const ScreenFactories::Name<> welcomePage{QStringLiteral("WelcomePage")};

// Whether the login passes on to the calendar at once when a key is stored.
inline const ScreenFactories::Name<bool> loginPage{QStringLiteral("LoginPage")};

// The main screen, with the key; in the calendar shell, which the start screens open when a key
// is stored.
inline const ScreenFactories::Name<const QString &> mainCalendar{QStringLiteral("MainCalendar")};
inline const ScreenFactories::Name<const QString &> calendarShell{
    QStringLiteral("CalendarShell")};

} // namespace Screens
