#include "appContext.h"

#include "records/animalPage.h"

namespace {

// The screens that others open by name; the client record joins them once it is built.
void registerScreens(ScreenFactories &screens)
{
    screens.add(Screens::animalPage,
                ScreenFactories::Factory<const QString &, const QString &, const QString &>(
                    [](AppContext &context, const QString &idAnimal, const QString &idClient,
                       const QString &licenseKey) {
                        return ScreenFactories::Screen{
                            AnimalPageState::view,
                            new AnimalPageState(context, idAnimal, idClient, licenseKey), {}};
                    }));
}

} // namespace

AppContext::AppContext(AppSettings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_webService(m_settings),
      m_ui()
{
    registerScreens(m_screens);
}
