#include "appContext.h"

#include "recordPages/animalPage.h"
#include "recordPages/clientPage.h"

namespace {

// The screens that others open by name.
void registerScreens(ScreenFactories &screens)
{
    screens.add(Screens::animalPage,
                ScreenFactories::Factory<const QString &, const QString &, const QString &>(
                    [](AppContext &context, const QString &idAnimal, const QString &idClient,
                       const QString &licenseKey) {
                        return ScreenFactories::Screen{
                            AnimalPageState::view,
                            new AnimalPageState(context, idAnimal, idClient, licenseKey),
                            {}};
                    }));
    screens.add(Screens::clientPage,
                ScreenFactories::Factory<const QString &, const QString &, const QStringList &,
                                         const QStringList &, const ParamAppInfo &>(
                    [](AppContext &context, const QString &idClient, const QString &licenseKey,
                       const QStringList &listIdToiletteur, const QStringList &listToiletteur,
                       const ParamAppInfo &paramApp) {
                        return ScreenFactories::Screen{
                            ClientPageState::view,
                            new ClientPageState(context, idClient, licenseKey, listIdToiletteur,
                                                listToiletteur, paramApp),
                            {}};
                    }));
}

} // namespace

AppContext::AppContext(AppSettings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_webService(m_settings), m_ui()
{
    registerScreens(m_screens);
}
