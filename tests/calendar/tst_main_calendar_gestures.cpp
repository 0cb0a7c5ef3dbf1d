#include "mainCalendarTesting.h"

#include <calendar/casehoraire_calendar.h>
#include <start/welcomePage.h>
#include <ui/glyphs.h>
#include <ui/mainCalendarMenus.h>
#include <ui/materialIcons.h>
#include <ui/theme.h>

#include <QFile>
#include <QRawFont>
#include <QRegularExpression>

using namespace MainCalendarTesting;
using Calendar::Element;

// The main screen's taps, long presses and menus, and the rules of its frame: tabs, views,
// floating buttons, drawer, back action, jump to a date, logout and dispose.
namespace {

const QDateTime slot(QDate(2024, 3, 15), QTime(9, 30));
const QDateTime otherSlot(QDate(2024, 3, 15), QTime(9, 45));

CalendarCaseHoraire item(const QString &typeCase, const QString &id = QStringLiteral("417"))
{
    const auto items =
        CalendarCaseHoraire::fromRecords({entry(typeCase, id)}, Calendar::View::Week);
    if (!items || items->size() != 1)
        qFatal("the entry was expected to give one item");
    return items->constFirst();
}

CalendarCaseHoraire cancellationItem()
{
    CaseHoraire record = entry(QStringLiteral("1"), QStringLiteral("417"));
    record.idStatut = QStringLiteral("99");
    const auto items = CalendarCaseHoraire::fromRecords({record}, Calendar::View::Week);
    return items->constFirst();
}

CalendarTapDetails onCell(const QDateTime &date, Element element = Element::TimeSlot)
{
    return {date, element, {}};
}

CalendarTapDetails onItem(const QDateTime &date, const CalendarCaseHoraire &touched)
{
    return {date, Element::Item, {touched}};
}

using Tap = std::pair<CalendarTapDetails, QStringList>;

// The code point of each icon that the menus' entries show, read from the names of Debian's
// Material Icons package, or a MyGlyphApp glyph given by its code point.
const QString materialCodepoints =
    QStringLiteral("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss");

QString materialIcon(const char *name)
{
    static const QHash<QString, char32_t> codePoints = [] {
        QHash<QString, char32_t> read;
        QFile file(materialCodepoints);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return read;
        static const QRegularExpression line(
            QStringLiteral("^\\s*\"([a-z0-9_]+)\": ([0-9a-f]+),?$"));
        while (!file.atEnd()) {
            const QRegularExpressionMatch match =
                line.match(QString::fromUtf8(file.readLine()).trimmed());
            if (match.hasMatch())
                read.insert(match.captured(1), match.captured(2).toUInt(nullptr, 16));
        }
        return read;
    }();
    const char32_t codePoint = codePoints.value(QString::fromLatin1(name));
    return codePoint == 0 ? QStringLiteral("(no icon named %1)").arg(QLatin1String(name))
                          : QString::fromUcs4(&codePoint, 1);
}

QString iconOfEntry(const QString &label)
{
    static const QHash<QString, QString> icons{
        {"Nouveau\n    RDV", materialIcon("calendar_today")},
        {"Non dispo.", materialIcon("do_not_disturb")},
        {"Ouverture\nfermeture", materialIcon("timer")},
        {"Vacances", materialIcon("wb_sunny")},
        {"  Jour\nCongé", materialIcon("thumb_up")},
        {"Horaire", materialIcon("calendar_today")},
        {"note du jour", materialIcon("note_add")},
        {"Ouvrir RDV", materialIcon("folder_open")},
        {"Ouvrir", materialIcon("folder_open")},
        {"Annuler", materialIcon("delete_forever")},
        {"Confirmer", materialIcon("check")},
        {"Sms conf.", materialIcon("sms_failed")},
        {"Client\narrivé", Glyphs::textFor(0xF11E)},
        {"No show", materialIcon("clear")},
        {"Inscrit", materialIcon("book")},
        {"Msg laissé", materialIcon("voicemail")},
        {"  Soins\nterminés", materialIcon("message")},
        {"Appeler", materialIcon("phone")},
        {"Itinéraire", materialIcon("navigation")},
        {"Fiche client", materialIcon("contacts")},
        {"Fiche animal", Glyphs::textFor(0xE800)},
        {"Envoyer\n   reçu", materialIcon("receipt")},
        {"Envoyer\nRappel", materialIcon("mail")},
        {"Annuler\nRappel", materialIcon("delete_forever")},
    };
    return icons.value(label, QStringLiteral("(no icon for %1)").arg(label));
}

} // namespace

Q_DECLARE_METATYPE(CalendarTapDetails)
Q_DECLARE_METATYPE(Tap)

class TestMainCalendarGestures : public QObject
{
    Q_OBJECT

private slots:
    void secondTapRule_data();
    void secondTapRule();
    void firstTapOnACancellationShowsItsAlert();
    void longPressOpensTheMenuOfWhatWasTouched_data();
    void longPressOpensTheMenuOfWhatWasTouched();
    void noMenuWithoutAPointerPosition();
    void cellMenuEntries_data();
    void cellMenuEntries();
    void itemMenuEntries_data();
    void itemMenuEntries();
    void menuChoiceIsDroppedOnceTheScreenIsGone();
    void everyIconIsInTheBundledFont();
    void tabsChooseBarsViewsAndLoads_data();
    void tabsChooseBarsViewsAndLoads();
    void viewMenuIsRestoredWhenTheCalendarTabReturns();
    void backActionNeverLeaves();
    void addButtonByTab_data();
    void addButtonByTab();
    void landscapeShowsTheArrows();
    void searchFieldsKeepTheirTexts();
    void drawerEntries();
    void logoutEndsTheScreenUnderTheWelcomeScreen();
    void disposeStopsTheTimerAndTheBackAction();
};

void TestMainCalendarGestures::secondTapRule_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QList<Tap>>("taps");
    QTest::addColumn<bool>("pendingAfter");
    const QStringList none;
    const QString newAtSlot = QStringLiteral("appointment editor(0, 2024-03-15 09:30)");
    QTest::newRow("two taps on an empty slot, then a third")
        << 0 << QList<Tap>{{onCell(slot), none}, {onCell(slot), {newAtSlot}}, {onCell(slot), none}}
        << true;
    QTest::newRow("empty slot then an item over it")
        << 0
        << QList<Tap>{{onCell(slot), none},
                      {onItem(slot, item("1")), {"appointment editor(417, 2024-03-15 09:30)"}}}
        << false;
    QTest::newRow("item then the empty slot under it")
        << 0 << QList<Tap>{{onItem(slot, item("1")), none}, {onCell(slot), {newAtSlot}}} << false;
    QTest::newRow("one long item touched in two slots")
        << 0 << QList<Tap>{{onItem(slot, item("1")), none}, {onItem(otherSlot, item("1")), none}}
        << true;
    QTest::newRow("second tap on a sale")
        << 0 << QList<Tap>{{onItem(slot, item("0")), none}, {onItem(slot, item("0")), none}}
        << false;
    QTest::newRow("second tap on a vacation")
        << 0
        << QList<Tap>{{onItem(slot, item("-4", "88")), none},
                      {onItem(slot, item("-4", "88")),
                       {"unavailable-slot editor(88, 2024-03-15 09:30)"}}}
        << false;
    QTest::newRow("second tap on a reminder")
        << 4
        << QList<Tap>{{onItem(slot, item("-98")), none},
                      {onItem(slot, item("-98")), {"animal record(34, 21)"}}}
        << false;
    QTest::newRow("empty cells of the reminders tab")
        << 4 << QList<Tap>{{onCell(slot), none}, {onCell(slot), none}} << false;
    QTest::newRow("the all-day area and a month cell count as empty")
        << 0
        << QList<Tap>{{onCell(slot, Element::AllDayArea), none},
                      {onCell(slot, Element::MonthCell), {newAtSlot}}}
        << false;
}

void TestMainCalendarGestures::secondTapRule()
{
    QFETCH(int, tab);
    QFETCH(QList<Tap>, taps);
    QFETCH(bool, pendingAfter);
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    calendar->frame()->setSelectedIndex(tab);
    QStringList expected;
    for (const auto &[details, calls] : taps) {
        calendar->onTapCalendar(details);
        expected += calls;
        QCOMPARE(calendar->calls, expected);
        QCOMPARE(calendar->selectedDate(), details.date);
    }
    QCOMPARE(!calendar->lastTapDetails().isEmpty(), pendingAfter);
    QCOMPARE(rig.ui().openDialogCount(), 0);
    QCOMPARE(rig.ui().gridMenu(), nullptr);
}

void TestMainCalendarGestures::firstTapOnACancellationShowsItsAlert()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    const CalendarCaseHoraire cancellation = cancellationItem();
    calendar->onTapCalendar(onItem(slot, cancellation));
    DialogRequest *alert = rig.ui().dialog();
    QVERIFY(alert);
    QCOMPARE(alert->kind(), DialogRequest::Kind::SimpleAlert);
    QCOMPARE(alert->title(), QStringLiteral("ANNULATION"));
    QCOMPARE(alert->message(), cancellation.eventName);
    QVERIFY(alert->message().startsWith(QStringLiteral("Annulation\n==========\nÉlise Tremblay")));
    QCOMPARE(alert->buttons(), QStringList{"Fermer"});
    alert->choose(0);
    // Its second tap opens nothing, and its long press no menu.
    calendar->onTapCalendar(onItem(slot, cancellation));
    calendar->onTapPosition(QPointF(10, 10));
    calendar->onLongPressCalendar(onItem(slot, cancellation));
    QVERIFY(calendar->calls.isEmpty());
    QCOMPARE(rig.ui().openDialogCount(), 0);
    QCOMPARE(rig.ui().gridMenu(), nullptr);
}

void TestMainCalendarGestures::longPressOpensTheMenuOfWhatWasTouched_data()
{
    namespace Label = MainCalendarMenus::Label;
    QTest::addColumn<int>("tab");
    QTest::addColumn<CalendarTapDetails>("details");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QStringList>("labels");
    const QColor button = QColor::fromRgba(0xFF94004A);
    const QStringList cellLabels{"Nouveau\n    RDV", "Non dispo.",    "Ouverture\nfermeture",
                                 "Vacances",         "  Jour\nCongé", "Horaire",
                                 "note du jour"};
    QTest::newRow("empty cell") << 0 << onCell(slot) << 3 << button << cellLabels;
    QTest::newRow("all-day area") << 0 << onCell(slot, Element::AllDayArea) << 3 << button
                                  << cellLabels;
    QTest::newRow("appointment") << 0 << onItem(slot, item("1")) << 4 << button
                                 << QStringList{
                                        "Ouvrir RDV",   "Annuler",         "Confirmer",
                                        "Sms conf.",    "Client\narrivé",  "No show",
                                        "Inscrit",      "Msg laissé",      "  Soins\nterminés",
                                        "Appeler",      "Itinéraire",      "Fiche client",
                                        "Fiche animal", "Envoyer\n   reçu"};
    QTest::newRow("reminder") << 4 << onItem(slot, item("-98")) << 3 << QColor::fromRgba(0xFF993299)
                              << QStringList{"Fiche animal", "Envoyer\nRappel", "Annuler\nRappel"};
    for (const char *kind : {"-1", "-2", "-4", "-5", "-99", "-3"}) {
        QTest::addRow("other negative kind %s", kind)
            << 0 << onItem(slot, item(QString::fromLatin1(kind))) << 2 << button
            << QStringList{"Ouvrir", "Annuler"};
    }
    QTest::newRow("sale") << 0 << onItem(slot, item("0")) << 0 << QColor() << QStringList();
    QTest::newRow("empty cell of the reminders tab")
        << 4 << onCell(slot) << 0 << QColor() << QStringList();
}

void TestMainCalendarGestures::longPressOpensTheMenuOfWhatWasTouched()
{
    QFETCH(int, tab);
    QFETCH(CalendarTapDetails, details);
    QFETCH(int, columns);
    QFETCH(QColor, background);
    QFETCH(QStringList, labels);
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    calendar->frame()->setSelectedIndex(tab);
    calendar->onTapCalendar(onCell(otherSlot));
    const CalendarTapDetails pending = calendar->lastTapDetails();
    calendar->onTapPosition(QPointF(120, 340));
    calendar->onLongPressCalendar(details);
    QCOMPARE(calendar->selectedDate(), details.date);
    QCOMPARE(calendar->lastTapDetails(), pending);
    GridMenuRequest *menu = rig.ui().gridMenu();
    QCOMPARE(menu != nullptr, !labels.isEmpty());
    if (menu) {
        QCOMPARE(menu->columns(), columns);
        QCOMPARE(menu->background(), background);
        QCOMPARE(menu->labels(), labels);
        QCOMPARE(menu->anchor(), QPointF(120, 340));
        QStringList expectedIcons;
        for (const QString &label : labels)
            expectedIcons.append(iconOfEntry(label));
        QCOMPARE(menu->icons(), expectedIcons);
    }
    if (details.element == Element::Item) {
        QCOMPARE(calendar->menuCaseHoraire(), details.items.first().caseHoraire);
        if (menu)
            QCOMPARE(calendar->menuIdCaseHoraire(), details.items.first().idCaseHoraire);
    } else if (menu) {
        QCOMPARE(calendar->menuDate(), details.date);
    }
    QVERIFY(calendar->calls.isEmpty());
}

void TestMainCalendarGestures::noMenuWithoutAPointerPosition()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    calendar->onLongPressCalendar(onCell(slot));
    QCOMPARE(rig.ui().gridMenu(), nullptr);
    QVERIFY(!calendar->menuDate().isValid());
    const CalendarCaseHoraire appointment = item("1");
    calendar->onLongPressCalendar(onItem(slot, appointment));
    QCOMPARE(rig.ui().gridMenu(), nullptr);
    // The record is kept; the id is not.
    QCOMPARE(calendar->menuCaseHoraire(), appointment.caseHoraire);
    QVERIFY(!calendar->menuIdCaseHoraire());
}

void TestMainCalendarGestures::cellMenuEntries_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("withSettings");
    QTest::addColumn<QStringList>("calls");
    const QString at = QStringLiteral("(2024-03-15 09:30)");
    QTest::newRow("new appointment")
        << "Nouveau\n    RDV" << false << QStringList{"appointment editor(0, 2024-03-15 09:30)"};
    QTest::newRow("unavailable") << "Non dispo." << false
                                 << QStringList{"unavailable-slot editor(0, 2024-03-15 09:30)"};
    QTest::newRow("opening hours")
        << "Ouverture\nfermeture" << true << QStringList{"opening and closing" + at};
    QTest::newRow("opening hours without settings")
        << "Ouverture\nfermeture" << false << QStringList();
    QTest::newRow("vacation") << "Vacances" << true << QStringList{"vacation" + at};
    QTest::newRow("vacation without settings") << "Vacances" << false << QStringList();
    QTest::newRow("day off") << "  Jour\nCongé" << true << QStringList{"day off" + at};
    QTest::newRow("day off without settings") << "  Jour\nCongé" << false << QStringList();
    QTest::newRow("schedule") << "Horaire" << false << QStringList{"schedule" + at};
    QTest::newRow("note of the day")
        << "note du jour" << false << QStringList{"note of the day" + at};
}

void TestMainCalendarGestures::cellMenuEntries()
{
    QFETCH(QString, label);
    QFETCH(bool, withSettings);
    QFETCH(QStringList, calls);
    CalendarRig rig;
    if (!withSettings)
        rig.script(Endpoint::getParam_V1, "[]");
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    QTRY_COMPARE(calendar->loading()->paramApp().has_value(), withSettings);
    calendar->onTapPosition(QPointF(5, 5));
    calendar->onLongPressCalendar(onCell(slot));
    GridMenuRequest *menu = rig.ui().gridMenu();
    QVERIFY(menu);
    menu->choose(int(menu->labels().indexOf(label)));
    QCOMPARE(rig.ui().gridMenu(), nullptr);
    QCOMPARE(calendar->calls, calls);
}

void TestMainCalendarGestures::itemMenuEntries_data()
{
    QTest::addColumn<QString>("typeCase");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("telCell");
    QTest::addColumn<QString>("courriel");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QStringList>("launches");
    const QString cell = QStringLiteral("5145550199");
    const QString mail = QStringLiteral("elise@exemple.ca");
    // The last cell menu was opened on the other slot.
    QTest::newRow("open appointment")
        << "1"
        << "Ouvrir RDV" << cell << mail << QStringList{"appointment editor(417, 2024-03-15 09:45)"}
        << "" << QStringList();
    QTest::newRow("cancel") << "1"
                            << "Annuler" << cell << mail << QStringList{"cancel(417)"} << ""
                            << QStringList();
    const QList<std::pair<const char *, const char *>> statuses{{"Confirmer", "3"},
                                                                {"Client\narrivé", "7"},
                                                                {"No show", "4"},
                                                                {"Inscrit", "1"},
                                                                {"Msg laissé", "5"}};
    for (const auto &[label, code] : statuses) {
        QTest::addRow("status %s", code)
            << "1" << label << cell << mail
            << QStringList{QStringLiteral("status(417, %1)").arg(code)} << "" << QStringList();
    }
    QTest::newRow("confirmation sms")
        << "1"
        << "Sms conf." << cell << mail << QStringList{"status(417, 2)", "confirmation sms"} << ""
        << QStringList();
    QTest::newRow("confirmation sms, no cell phone")
        << "1"
        << "Sms conf."
        << "" << mail << QStringList() << "Cellulaire non spécifié" << QStringList();
    QTest::newRow("care finished")
        << "1"
        << "  Soins\nterminés" << cell << mail << QStringList{"status(417, 8)", "care finished sms"}
        << "" << QStringList();
    QTest::newRow("care finished, no cell phone")
        << "1"
        << "  Soins\nterminés"
        << "" << mail << QStringList() << "Cellulaire non spécifié" << QStringList();
    QTest::newRow("call") << "1"
                          << "Appeler" << cell << mail << QStringList() << ""
                          << QStringList{"tel:5145550123"};
    QTest::newRow("directions") << "1"
                                << "Itinéraire" << cell << mail << QStringList() << ""
                                << QStringList{"https://www.google.com/maps/search/?api=1&query="
                                               "12%20rue%20Principale%2C%20Laval"};
    QTest::newRow("client record") << "1"
                                   << "Fiche client" << cell << mail
                                   << QStringList{"client record(21)"} << "" << QStringList();
    QTest::newRow("animal record") << "1"
                                   << "Fiche animal" << cell << mail
                                   << QStringList{"animal record(34, 21)"} << "" << QStringList();
    QTest::newRow("receipt") << "1"
                             << "Envoyer\n   reçu" << cell << mail << QStringList{"receipt"} << ""
                             << QStringList();
    QTest::newRow("receipt, no e-mail") << "1"
                                        << "Envoyer\n   reçu" << cell << "" << QStringList()
                                        << "Courriel non défini" << QStringList();
    QTest::newRow("reminder: animal record")
        << "-98"
        << "Fiche animal" << cell << mail << QStringList{"animal record(34, 21)"} << ""
        << QStringList();
    QTest::newRow("reminder: send")
        << "-98"
        << "Envoyer\nRappel" << cell << mail << QStringList{"reminder(send)", "reminder sms"} << ""
        << QStringList();
    QTest::newRow("reminder: cancel") << "-98"
                                      << "Annuler\nRappel" << cell << mail
                                      << QStringList{"reminder(cancel)"} << "" << QStringList();
    QTest::newRow("note of the day: open")
        << "-99"
        << "Ouvrir" << cell << mail << QStringList{"unavailable-slot editor(417, 2024-03-15 09:45)"}
        << "" << QStringList();
    QTest::newRow("note of the day: cancel")
        << "-99"
        << "Annuler" << cell << mail << QStringList{"cancel(417)"} << "" << QStringList();
}

void TestMainCalendarGestures::itemMenuEntries()
{
    QFETCH(QString, typeCase);
    QFETCH(QString, label);
    QFETCH(QString, telCell);
    QFETCH(QString, courriel);
    QFETCH(QStringList, calls);
    QFETCH(QString, toast);
    QFETCH(QStringList, launches);
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    calendar->onTapPosition(QPointF(5, 5));
    calendar->showMenuCellule(otherSlot);
    rig.ui().gridMenu()->dismiss();

    CaseHoraire record = entry(typeCase, QStringLiteral("417"));
    record.telCell = telCell;
    record.courriel = courriel;
    const auto items = CalendarCaseHoraire::fromRecords({record}, Calendar::View::Week);
    calendar->onLongPressCalendar(onItem(slot, items->constFirst()));
    GridMenuRequest *menu = rig.ui().gridMenu();
    QVERIFY(menu);
    const int index = int(menu->labels().indexOf(label));
    QVERIFY(index >= 0);
    menu->choose(index);
    QCOMPARE(calendar->calls, calls);
    QCOMPARE(rig.ui().toast(), toast);
    QTRY_COMPARE(rig.launches(), launches);
}

void TestMainCalendarGestures::menuChoiceIsDroppedOnceTheScreenIsGone()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    calendar->onTapPosition(QPointF(5, 5));
    calendar->showMenuCaseHoraire(item("1"));
    QPointer<GridMenuRequest> menu = rig.ui().gridMenu();
    rig.navigator().popPageOf(calendar);
    QTRY_VERIFY(rig.navigator().views().isEmpty());
    QVERIFY(TestWaits::postedEventsHandled());
    QVERIFY(menu);
    menu->choose(9); // "Appeler": nothing may reach a screen that is gone
    QVERIFY(TestWaits::postedEventsHandled());
    QVERIFY(rig.launches().isEmpty());
}

void TestMainCalendarGestures::everyIconIsInTheBundledFont()
{
    QFile file(Glyphs::fontFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QRawFont font(file.readAll(), 24);
    QVERIFY(font.isValid());
    QStringList icons = CalendarFrame::tabIcons() + CalendarFrame::drawerIcons();
    icons << MaterialIcons::text(MaterialIcons::Refresh) << MaterialIcons::account()
          << MaterialIcons::navigateBefore() << MaterialIcons::navigateNext()
          << MaterialIcons::calendar() << MaterialIcons::moreVert() << MaterialIcons::search()
          << MaterialIcons::cancel() << MaterialIcons::add() << MaterialIcons::arrowBack()
          << MaterialIcons::arrowForward() << MaterialIcons::menu()
          << MaterialIcons::text(MaterialIcons::WifiOff);
    QList<GridMenuEntry> entries =
        GridMenuRequest::shownEntries(MainCalendarMenus::cellule().entries);
    for (const char *kind : {"1", "-98", "-4"})
        entries +=
            GridMenuRequest::shownEntries(MainCalendarMenus::caseHoraire(kind).value().entries);
    for (const GridMenuEntry &entry : entries)
        icons.append(entry.icon);
    for (const QString &icon : icons) {
        QVERIFY2(!icon.isEmpty(), "an icon with no glyph");
        QVERIFY2(font.supportsCharacter(icon.toUcs4().first()),
                 qPrintable(QString::number(icon.toUcs4().first(), 16)));
    }
}

void TestMainCalendarGestures::tabsChooseBarsViewsAndLoads_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("loads");
    QTest::addColumn<Calendar::View>("view");
    QTest::addColumn<bool>("viewMenu");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("Horaire") << 0 << Endpoint::getCaseHoraireByToiletteurV4 << Calendar::View::Day
                             << true << ""
                             << "Nouveau\n    RDV";
    // The client tab is already shown: tapping it again asks nothing.
    QTest::newRow("Client") << 1 << "" << Calendar::View::Day << false << "Recherche client"
                            << "Nouv. Client";
    QTest::newRow("Race") << 2 << Endpoint::searchRace << Calendar::View::Day << false
                          << "Recherche race"
                          << "Nouv. Race";
    QTest::newRow("Soins") << 3 << Endpoint::searchSoins << Calendar::View::Day << false
                           << "Recherche soins"
                           << "Nouv. Soin";
    QTest::newRow("Rappel") << 4 << Endpoint::getRappel << Calendar::View::Month << false << ""
                            << "";
}

void TestMainCalendarGestures::tabsChooseBarsViewsAndLoads()
{
    QFETCH(int, tab);
    QFETCH(QString, loads);
    QFETCH(Calendar::View, view);
    QFETCH(bool, viewMenu);
    QFETCH(QString, hint);
    QFETCH(QString, tooltip);
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    calendar->chooseCalendarView(0);
    QTRY_VERIFY(!calendar->loading()->isLoading());
    calendar->frame()->onItemTapped(1);
    QTRY_COMPARE(rig.requestCount(Endpoint::searchClient), 1);
    const QStringList before = rig.endpoints();
    calendar->frame()->onItemTapped(tab);
    QCOMPARE(calendar->frame()->selectedIndex(), tab);
    QCOMPARE(calendar->calendarView(), view);
    QCOMPARE(calendar->calendarController()->view(), view);
    QCOMPARE(calendar->frame()->showsViewMenu(), viewMenu);
    QCOMPARE(calendar->frame()->showsCalendar(), tab == 0 || tab == 4);
    QCOMPARE(calendar->frame()->searchHint(), hint);
    QCOMPARE(calendar->frame()->getFabTooltip(), tooltip);
    QCOMPARE(calendar->savedCalendarView(), Calendar::View::Day);
    if (!loads.isEmpty()) {
        QCOMPARE(calendar->loading()->isLoading(), calendar->frame()->showsCalendar());
        QTRY_COMPARE(rig.endpoints(), before + QStringList{loads});
    } else {
        QVERIFY(rig.backend.requestsPostedSoFarArrived());
        QCOMPARE(rig.endpoints(), before);
    }
}

void TestMainCalendarGestures::viewMenuIsRestoredWhenTheCalendarTabReturns()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    QCOMPARE(CalendarFrame::viewMenuLabels(), (QStringList{"Jour", "Semaine", "Mois"}));
    calendar->frame()->onItemTapped(4);
    QCOMPARE(calendar->calendarView(), Calendar::View::Month);
    calendar->frame()->onItemTapped(0);
    QCOMPARE(calendar->calendarView(), Calendar::View::Week);

    calendar->chooseCalendarView(2);
    QCOMPARE(calendar->calendarView(), Calendar::View::Month);
    QCOMPARE(calendar->savedCalendarView(), Calendar::View::Month);
    QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 3);
    QTRY_VERIFY(!calendar->loading()->isLoading());
    calendar->chooseCalendarView(0);
    calendar->frame()->onItemTapped(4);
    calendar->frame()->onItemTapped(0);
    QCOMPARE(calendar->calendarView(), Calendar::View::Day);

    // Items are built for the view current when their answer arrives.
    rig.script(Endpoint::getCaseHoraireByToiletteurV4, entriesBody({entry("1", "417")}));
    calendar->loading()->reload();
    QTRY_COMPARE_WITH_TIMEOUT(calendar->calendarItems().size(), 1, 10000);
    QCOMPARE(calendar->calendarItems().first().eventName, *entry("1", "417").toStringLong());
}

void TestMainCalendarGestures::backActionNeverLeaves()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    rig.ui().systemBack();
    QCOMPARE(rig.navigator().views(), QStringList{"calendar/MainCalendar"});
    QCOMPARE(calendar->frame()->selectedIndex(), 0);
    QVERIFY(rig.backend.requestsPostedSoFarArrived());
    QCOMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 1);

    calendar->chooseCalendarView(0);
    calendar->frame()->onItemTapped(3);
    QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 2);
    QTRY_VERIFY(!calendar->loading()->isLoading());
    rig.ui().systemBack();
    QCOMPARE(rig.navigator().views(), QStringList{"calendar/MainCalendar"});
    QCOMPARE(calendar->frame()->selectedIndex(), 0);
    QCOMPARE(calendar->calendarView(), Calendar::View::Day);
    QTRY_COMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 3);
    QVERIFY(calendar->frame()->myInterceptor(false));
}

void TestMainCalendarGestures::addButtonByTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("alertTitle");
    QTest::addColumn<QString>("alertText");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("Horaire") << 0 << "SHOW MENU cellule vide"
                             << "2024-03-15 10:00" << QStringList();
    QTest::newRow("Client") << 1 << ""
                            << "" << QStringList{"client record(0)"};
    QTest::newRow("Race") << 2 << ""
                          << "" << QStringList{"new breed"};
    QTest::newRow("Soins") << 3 << ""
                           << "" << QStringList{"new service"};
    QTest::newRow("Rappel") << 4 << "SHOW MENU"
                            << "bottom index = 4" << QStringList();
}

void TestMainCalendarGestures::addButtonByTab()
{
    QFETCH(int, tab);
    QFETCH(QString, alertTitle);
    QFETCH(QString, alertText);
    QFETCH(QStringList, calls);
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    calendar->frame()->setSelectedIndex(tab);
    calendar->onPressFab();
    QCOMPARE(calendar->calls, calls);
    DialogRequest *alert = rig.ui().dialog();
    QCOMPARE(alert != nullptr, !alertTitle.isEmpty());
    if (alert) {
        QCOMPARE(alert->title(), alertTitle);
        QCOMPARE(alert->message(), alertText);
        QCOMPARE(alert->buttons(), QStringList{"fermer now"});
    }
}

void TestMainCalendarGestures::landscapeShowsTheArrows()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    QVERIFY(!calendar->frame()->showsLandscapeArrows());
    QVERIFY(!calendar->frame()->showsPeriodButtons());
    rig.ui().setLandscape(true);
    QVERIFY(calendar->frame()->showsLandscapeArrows());
    QVERIFY(calendar->frame()->showsPeriodButtons());
    calendar->frame()->onItemTapped(4);
    QVERIFY(calendar->frame()->showsLandscapeArrows());
    QVERIFY(!calendar->frame()->showsPeriodButtons());

    // The arrows move the calendar by the view's period.
    calendar->frame()->onItemTapped(0);
    calendar->chooseCalendarView(0);
    calendar->calendarController()->setDisplayDate(QDate(2024, 3, 15));
    calendar->forward();
    QCOMPARE(calendar->calendarController()->displayDate(), QDate(2024, 3, 16));
    calendar->chooseCalendarView(1);
    calendar->backward();
    QCOMPARE(calendar->calendarController()->displayDate(), QDate(2024, 3, 9));
}

void TestMainCalendarGestures::searchFieldsKeepTheirTexts()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    calendar->frame()->onItemTapped(1);
    calendar->setSearchText(QStringLiteral("Trem"));
    calendar->frame()->onItemTapped(2);
    QCOMPARE(calendar->frame()->searchText(), QString());
    calendar->setSearchText(QStringLiteral("Cani"));
    QCOMPARE(calendar->searchTabs()->controllerRace(), QStringLiteral("Cani"));
    QCOMPARE(calendar->searchTabs()->filtreRace(), QStringLiteral("Cani"));
    calendar->clearSearch();
    QCOMPARE(calendar->searchTabs()->filtreRace(), QString());
    calendar->frame()->onItemTapped(1);
    QCOMPARE(calendar->frame()->searchText(), QStringLiteral("Trem"));
    QCOMPARE(calendar->searchTabs()->filtreClient(), QStringLiteral("Trem"));
    QCOMPARE(calendar->calls, (QStringList{"search list", "search list", "search list"}));
    calendar->onPressFabRefresh();
    QCOMPARE(calendar->calls.size(), 4);
}

void TestMainCalendarGestures::drawerEntries()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    QCOMPARE(calendar->frame()->drawerTitle(), QStringLiteral("Kavirel v3.0 Beta"));
    QCOMPARE(calendar->frame()->supportEmail(), QStringLiteral("soutien@kavirel.ca"));
    QCOMPARE(CalendarFrame::drawerLabels(),
             (QStringList{"Paramètres", "Export CSV (Excel)", "Légende", "Déconnexion"}));
    calendar->frame()->onTapSupport();
    QTRY_COMPARE(rig.launches(), QStringList{"tel:8005550100"});

    for (int entry : {CalendarFrame::Parametres, CalendarFrame::ExportCsv, CalendarFrame::Legende})
        calendar->frame()->onDrawerEntryTapped(entry);
    QCOMPARE(calendar->calls, (QStringList{"settings", "export", "legend"}));

    for (int entry : {CalendarFrame::Parametres, CalendarFrame::ExportCsv,
                      CalendarFrame::Deconnexion, CalendarFrame::Legende}) {
        calendar->frame()->onDrawerEntryLongPressed(entry);
        DialogRequest *alert = rig.ui().dialog();
        QVERIFY(alert);
        const bool rich = entry == CalendarFrame::Legende;
        QCOMPARE(alert->kind(),
                 rich ? DialogRequest::Kind::RichAlert : DialogRequest::Kind::SimpleAlert);
        QCOMPARE(alert->title(), rich ? QStringLiteral("long pressed licence")
                                      : QStringLiteral("long pressed parametre"));
        QCOMPARE(alert->message(), QString());
        QCOMPARE(alert->buttons(), QStringList{"OK"});
        alert->choose(0);
    }
    QCOMPARE(rig.navigator().views(), QStringList{"calendar/MainCalendar"});
}

void TestMainCalendarGestures::logoutEndsTheScreenUnderTheWelcomeScreen()
{
    CalendarRig rig;
    rig.navigator().push(QStringLiteral("start/WelcomePage"), new QObject);
    const QPointer<RecordingCalendar> calendar = rig.openAndSettle();
    QVERIFY(calendar);
    QVERIFY(calendar->loading()->periodicReloadTimer().isActive());
    calendar->frame()->onDrawerEntryTapped(CalendarFrame::Deconnexion);
    // The new welcome screen alone: the first one and the main screen are gone.
    QCOMPARE(rig.navigator().views(), QStringList{"start/WelcomePage"});
    QVERIFY(!calendar->loading()->periodicReloadTimer().isActive());
    QTRY_VERIFY(rig.preferenceWrites().contains(QStringLiteral("remove licenseKey")));
    QTRY_VERIFY(!calendar);
}

void TestMainCalendarGestures::disposeStopsTheTimerAndTheBackAction()
{
    CalendarRig rig;
    rig.navigator().push(QStringLiteral("Below"), new QObject);
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    QVERIFY(calendar->loading()->periodicReloadTimer().isActive());
    calendar->dispose();
    QVERIFY(!calendar->loading()->periodicReloadTimer().isActive());
    // With its handler gone, the back action pops the screen.
    rig.ui().systemBack();
    QCOMPARE(rig.navigator().views(), QStringList{"Below"});
}

QTEST_MAIN(TestMainCalendarGestures)
#include "tst_main_calendar_gestures.moc"
