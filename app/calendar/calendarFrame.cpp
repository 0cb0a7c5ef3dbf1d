#include "calendar/calendarFrame.h"

#include "calendar/calendarOpeners.h"
#include "core/appSettings.h"
#include "device/utils_device.h"
#include "ui/glyphs.h"
#include "ui/materialIcons.h"
#include "ui/uiServices.h"

namespace {

const QString drawerTitleText = QStringLiteral("Kavirel v3.0 Beta");
const QString longPressedParametre = QStringLiteral("long pressed parametre");
const QString longPressedLicence = QStringLiteral("long pressed licence");

constexpr int tabCount = 5;

} // namespace

CalendarFrame::CalendarFrame(UiServices &ui, const AppSettings &settings,
                             const CalendarSearchTabs &searchTabs, CalendarOpeners &openers,
                             QObject *parent)
    : QObject(parent), m_ui(ui), m_settings(settings), m_searchTabs(searchTabs), m_openers(openers)
{
    connect(&m_ui, &UiServices::landscapeChanged, this, &CalendarFrame::frameChanged);
    connect(this, &CalendarFrame::selectedIndexChanged, this, &CalendarFrame::frameChanged);
    for (const auto changed :
         {&CalendarSearchTabs::controllerClientChanged, &CalendarSearchTabs::controllerRaceChanged,
          &CalendarSearchTabs::controllerSoinsChanged})
        connect(&m_searchTabs, changed, this, &CalendarFrame::frameChanged);
}

QStringList CalendarFrame::tabLabels()
{
    return {QStringLiteral("Horaire"), QStringLiteral("Client"), QStringLiteral("Race"),
            QStringLiteral("Soins"), QStringLiteral("Rappel")};
}

QStringList CalendarFrame::tabIcons()
{
    return {MaterialIcons::calendar(), MaterialIcons::text(MaterialIcons::Person),
            Glyphs::textFor(Glyphs::animal), Glyphs::textFor(Glyphs::service),
            MaterialIcons::text(MaterialIcons::AccessTime)};
}

QStringList CalendarFrame::viewMenuLabels()
{
    return {QStringLiteral("Jour"), QStringLiteral("Semaine"), QStringLiteral("Mois")};
}

bool CalendarFrame::showsCalendar() const
{
    return m_selectedIndex == Horaire || m_selectedIndex == Rappel;
}

bool CalendarFrame::showsLandscapeArrows() const
{
    return m_ui.isLandscape();
}

bool CalendarFrame::showsPeriodButtons() const
{
    return m_selectedIndex == Horaire && m_ui.isLandscape();
}

std::optional<CalendarSearchTabs::Tab> CalendarFrame::shownSearchTab() const
{
    switch (m_selectedIndex) {
    case Client:
        return CalendarSearchTabs::Tab::Client;
    case Race:
        return CalendarSearchTabs::Tab::Race;
    case Soins:
        return CalendarSearchTabs::Tab::Soins;
    default:
        return std::nullopt;
    }
}

QString CalendarFrame::searchHint() const
{
    const auto shown = shownSearchTab();
    return shown ? CalendarSearchTabs::hint(*shown) : QString();
}

QString CalendarFrame::searchText() const
{
    const auto shown = shownSearchTab();
    return shown ? m_searchTabs.fieldText(*shown) : QString();
}

QString CalendarFrame::getFabTooltip() const
{
    switch (m_selectedIndex) {
    case Horaire:
        return QStringLiteral("Nouveau\n    RDV");
    case Client:
        return QStringLiteral("Nouv. Client");
    case Race:
        return QStringLiteral("Nouv. Race");
    case Soins:
        return QStringLiteral("Nouv. Soin");
    default:
        return {};
    }
}

QString CalendarFrame::drawerTitle()
{
    return drawerTitleText;
}

QString CalendarFrame::supportEmail() const
{
    return m_settings.supportEmail;
}

QString CalendarFrame::supportPhone() const
{
    return m_settings.supportPhone;
}

QStringList CalendarFrame::drawerLabels()
{
    return {QStringLiteral("Paramètres"), QStringLiteral("Export CSV (Excel)"),
            QStringLiteral("Légende"), QStringLiteral("Déconnexion")};
}

QStringList CalendarFrame::drawerIcons()
{
    return {MaterialIcons::text(MaterialIcons::Settings),
            MaterialIcons::text(MaterialIcons::ImportExport),
            MaterialIcons::text(MaterialIcons::List),
            MaterialIcons::text(MaterialIcons::PowerSettingsNew)};
}

void CalendarFrame::onItemTapped(int index)
{
    if (index < 0 || index >= tabCount)
        return;
    setSelectedIndex(index);
    if (index == Horaire || index == Rappel)
        emit calendarTabChosen(Tab(index));
}

bool CalendarFrame::myInterceptor(bool)
{
    if (m_selectedIndex != Horaire) {
        setSelectedIndex(Horaire);
        emit calendarTabChosen(Horaire);
    }
    return true;
}

void CalendarFrame::listenToBack()
{
    m_ui.backHandlers().add(this, [this] { return myInterceptor(false); });
}

void CalendarFrame::stopListeningToBack()
{
    m_ui.backHandlers().remove(this);
}

void CalendarFrame::onTapSupport()
{
    Utils::callIntent(supportPhone());
}

void CalendarFrame::onDrawerEntryTapped(int entry)
{
    switch (entry) {
    case Parametres:
        m_openers.openSettings();
        break;
    case ExportCsv:
        m_openers.openExportCsv();
        break;
    case Legende:
        m_openers.showLegend();
        break;
    case Deconnexion:
        emit logoutChosen();
        break;
    default:
        break;
    }
}

void CalendarFrame::onDrawerEntryLongPressed(int entry)
{
    switch (entry) {
    case Parametres:
    case ExportCsv:
    case Deconnexion:
        m_ui.showSimpleAlert(longPressedParametre, QString(), QStringLiteral("OK"));
        break;
    case Legende:
        m_ui.showSimpleAlertRich(longPressedLicence, QString(), QStringLiteral("OK"),
                                 DialogRequest::AlertKind::Information);
        break;
    default:
        break;
    }
}
