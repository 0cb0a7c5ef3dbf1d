#include "calendar/mainCalendar.h"

#include "ui/appContext.h"
#include "core/clock.h"
#include "core/preferences.h"
#include "device/utils_device.h"
#include "ui/appContext.h"
#include "ui/glyphs.h"
#include "ui/materialIcons.h"
#include "ui/theme.h"

namespace {

const QString drawerTitleText = QStringLiteral("Kavirel v3.0 Beta");
const QString longPressedParametre = QStringLiteral("long pressed parametre");
const QString longPressedLicence = QStringLiteral("long pressed licence");
const QString fermerNow = QStringLiteral("fermer now");
const QString newRecordId = QStringLiteral("0");

constexpr int tabCount = 5;

[[nodiscard]] bool isTab(int index)
{
    return index >= 0 && index < tabCount;
}

} // namespace

QStringList MainCalendarState::tabLabels()
{
    return {QStringLiteral("Horaire"), QStringLiteral("Client"), QStringLiteral("Race"),
            QStringLiteral("Soins"), QStringLiteral("Rappel")};
}

QStringList MainCalendarState::tabIcons()
{
    return {MaterialIcons::calendar(), MaterialIcons::text(MaterialIcons::Person),
            Glyphs::textFor(Glyphs::animal), Glyphs::textFor(Glyphs::service),
            MaterialIcons::text(MaterialIcons::AccessTime)};
}

QStringList MainCalendarState::viewMenuLabels()
{
    return {QStringLiteral("Jour"), QStringLiteral("Semaine"), QStringLiteral("Mois")};
}

bool MainCalendarState::showsCalendar() const
{
    return m_selectedIndex == Horaire || m_selectedIndex == Rappel;
}

bool MainCalendarState::showsLandscapeArrows() const
{
    return m_context.ui().isLandscape();
}

bool MainCalendarState::showsPeriodButtons() const
{
    return m_selectedIndex == Horaire && m_context.ui().isLandscape();
}

QString MainCalendarState::searchHint() const
{
    const auto shown = shownSearchTab();
    return shown ? CalendarSearchTabs::hint(*shown) : QString();
}

QString MainCalendarState::searchText() const
{
    const auto shown = shownSearchTab();
    return shown ? m_searchTabs.fieldText(*shown) : QString();
}

void MainCalendarState::setSearchText(const QString &text)
{
    const auto shown = shownSearchTab();
    if (!shown)
        return;
    m_searchTabs.setFieldText(*shown, text);
    emit frameChanged();
    m_openers->refreshSearchList();
}

void MainCalendarState::clearSearch()
{
    setSearchText(QString());
}

QString MainCalendarState::getFabTooltip() const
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

QColor MainCalendarState::refreshColor() const
{
    return m_loadFailed ? Theme::failure() : Theme::button();
}

QString MainCalendarState::refreshIcon() const
{
    return MaterialIcons::text(m_loadFailed ? MaterialIcons::WifiOff : MaterialIcons::Refresh);
}

QString MainCalendarState::drawerTitle()
{
    return drawerTitleText;
}

QString MainCalendarState::supportEmail() const
{
    return m_context.settings().supportEmail;
}

QString MainCalendarState::supportPhone() const
{
    return m_context.settings().supportPhone;
}

QStringList MainCalendarState::drawerLabels()
{
    return {QStringLiteral("Paramètres"), QStringLiteral("Export CSV (Excel)"),
            QStringLiteral("Légende"), QStringLiteral("Déconnexion")};
}

QStringList MainCalendarState::drawerIcons()
{
    return {MaterialIcons::text(MaterialIcons::Settings),
            MaterialIcons::text(MaterialIcons::ImportExport),
            MaterialIcons::text(MaterialIcons::List),
            MaterialIcons::text(MaterialIcons::PowerSettingsNew)};
}

void MainCalendarState::onPressFab()
{
    switch (m_selectedIndex) {
    case Horaire:
        m_context.ui().showSimpleAlert(QStringLiteral("SHOW MENU cellule vide"),
                                       m_selectedDate.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                       fermerNow);
        break;
    case Client:
        m_openers->openClientInfo(newRecordId);
        break;
    case Race:
        m_openers->openRacePage(newRecordId);
        break;
    case Soins:
        m_openers->openSoinsPage(newRecordId, QString(), QString());
        break;
    default:
        m_context.ui().showSimpleAlert(QStringLiteral("SHOW MENU"),
                                       QStringLiteral("bottom index = %1").arg(m_selectedIndex),
                                       fermerNow);
        break;
    }
}

void MainCalendarState::onPressFabRefresh()
{
    if (showsCalendar())
        reload();
    else
        m_openers->refreshSearchList();
}

void MainCalendarState::onItemTapped(int index)
{
    if (!isTab(index))
        return;
    setSelectedIndex(index);
    if (index == Horaire || index == Rappel) {
        reload();
        setCalendarView(index == Rappel ? Calendar::View::Month : m_savedCalendarView);
    }
}

void MainCalendarState::chooseCalendarView(int index)
{
    static constexpr Calendar::View views[] = {Calendar::View::Day, Calendar::View::Week,
                                               Calendar::View::Month};
    if (index < 0 || index >= int(std::size(views)))
        return;
    setCalendarView(views[index]);
    setSavedCalendarView(views[index]);
    onCalendarViewChanged();
}

void MainCalendarState::onCalendarViewChanged()
{
    reload();
}

void MainCalendarState::backward()
{
    calendarController()->backward();
}

void MainCalendarState::forward()
{
    calendarController()->forward();
}

bool MainCalendarState::myInterceptor(bool)
{
    if (m_selectedIndex != Horaire) {
        setSelectedIndex(Horaire);
        setCalendarView(m_savedCalendarView);
        reload();
    }
    return true;
}

void MainCalendarState::showJumpToDatePicker()
{
    m_context.ui().openPicker(PickerRequest::wheelSheet(), Clock::today(), {},
                              {this, [this](const QDate &date, const QTime &) {
                                   setSelectedDate(date.startOfDay());
                                   calendarController()->setDisplayDate(date);
                               }});
}

void MainCalendarState::onTapSupport()
{
    utils::callIntent(supportPhone());
}

void MainCalendarState::onDrawerEntryTapped(int entry)
{
    switch (entry) {
    case Parametres:
        m_openers->openSettings();
        break;
    case ExportCsv:
        m_openers->openExportCsv();
        break;
    case Legende:
        m_openers->showLegend();
        break;
    case Deconnexion:
        logout();
        break;
    default:
        break;
    }
}

void MainCalendarState::onDrawerEntryLongPressed(int entry)
{
    switch (entry) {
    case Parametres:
    case ExportCsv:
    case Deconnexion:
        m_context.ui().showSimpleAlert(longPressedParametre, QString(), QStringLiteral("OK"));
        break;
    case Legende:
        m_context.ui().showSimpleAlertRich(longPressedLicence, QString(), QStringLiteral("OK"),
                                           DialogRequest::AlertKind::Information);
        break;
    default:
        break;
    }
}

void MainCalendarState::logout()
{
    Preferences::remove(Preferences::licenseKey);
    Navigator &navigator = *m_context.ui().navigator();
    PageEntry *welcome = m_context.screens().open(Screens::WelcomePage{});
    // A welcome screen that cannot be shown leaves the main screen as it was.
    if (!welcome)
        return;
    // The session ends with the main screen: nothing of it may reload with the removed key or
    // take the back action of the screens that follow. The next login makes a new one.
    dispose();
    navigator.removePagesBelow(welcome);
}

void MainCalendarState::dispose()
{
    m_context.ui().backHandlers().remove(this);
    m_periodicReload.stop();
}
