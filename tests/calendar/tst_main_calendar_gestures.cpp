/*
 * Checks what a tap, a swipe or a long press on the main calendar leads to: an editor, an alert, a
 * menu or nothing. Several tests hand CalendarTapDetails straight to the screen's handlers, while
 * the press test goes through the view's pointer calls, so that movement and hit testing take
 * part. A first tap is remembered with its slot, and a second tap there can open something. A long
 * press leaves that memory alone and needs a pointer position before it can show a menu, whose
 * choice then uses the date or record kept by the screen. Openers are read from the log `calls`,
 * which keeps growing through a test.
 */
#include "mainCalendarTesting.h"

#include <calendar/calendarMetrics.h>
#include <calendar/casehoraire_calendar.h>
#include <start/welcomePage.h>
#include <ui/glyphs.h>
#include <ui/mainCalendarMenus.h>
#include <ui/materialIcons.h>
#include <ui/theme.h>

#include <QFile>
#include <QGuiApplication>
#include <QRawFont>
#include <QRegularExpression>
#include <QStyleHints>

#include <optional>

using namespace MainCalendarTesting;
using Calendar::Element;

// The main screen's taps, swipes, long presses and menus.
namespace {

// Two neighbouring slots of one day, a quarter of an hour apart, so that tests can tell a repeated
// tap from a tap next to it.
const QDateTime slot(QDate(2024, 3, 15), QTime(9, 30));
const QDateTime otherSlot(QDate(2024, 3, 15), QTime(9, 45));

// Builds the item through the same fromRecords conversion that other code can call, rather than by
// hand, so its kind, id and text agree with the record.
CalendarCaseHoraire item(const QString &typeCase, const QString &id = QStringLiteral("417"))
{
    const auto items =
        CalendarCaseHoraire::fromRecords({entry(typeCase, id)}, Calendar::View::Week);
    // QVERIFY cannot be used here, because it returns without a value on failure. Going on would
    // read the first item of an empty list, so the run is aborted instead.
    if (!items || items->size() != 1)
        qFatal("the entry was expected to give one item");
    return items->constFirst();
}

// A cancellation is an ordinary entry of kind 1 whose status is 99; its kind alone does not tell
// it from an appointment.
CalendarCaseHoraire cancellationItem()
{
    CaseHoraire record = entry(QStringLiteral("1"), QStringLiteral("417"));
    record.idStatut = QStringLiteral("99");
    const auto items = CalendarCaseHoraire::fromRecords({record}, Calendar::View::Week);
    return items->constFirst();
}

// A cell carries no items, which is how it differs from onItem besides its element. The element
// can be changed for the all-day area and month cells.
CalendarTapDetails onCell(const QDateTime &date, Element element = Element::TimeSlot)
{
    return {date, element, {}};
}

CalendarTapDetails onItem(const QDateTime &date, const CalendarCaseHoraire &touched)
{
    return {date, Element::Item, {touched}};
}

using Tap = std::pair<CalendarTapDetails, QStringList>;

// A press on the calendar as its view hands it over: where it goes down (the middle of a
// slot), the pointer's moves measured in drag distances from there, then the release where the
// last move left it. Its long press, when it has one, comes after the first `heldAfter` moves.
// `calls` are the openers that the release is to run.
struct Press
{
    QDateTime at;
    // Offsets from the point where the press went down, not from the previous move: {3, 0} then
    // {0, 0} goes out and comes back to the start.
    QList<QPointF> moves;
    QStringList calls;
    // 0 is a hold before the first move, and a value equal to the number of moves is a hold after
    // the last one. Without a value there is no long press.
    std::optional<qsizetype> heldAfter;
};

Press released(const QDateTime &at, const QList<QPointF> &moves, const QStringList &calls = {})
{
    return {at, moves, calls, std::nullopt};
}

// Takes no calls, since the release that ends a long press is expected to open nothing.
Press held(const QDateTime &at, const QList<QPointF> &moves, qsizetype heldAfter)
{
    return {at, moves, {}, heldAfter};
}

// The middle of a slot of the week shown, in the calendar's own coordinates.
QPointF middleOf(CalendarViewState &view, const QDateTime &slot)
{
    using namespace CalendarMetrics;
    // The hour ruler takes its width off first, and the rest is shared equally by the days of the
    // week.
    const double column = (view.width() - rulerWidth) / daysPerWeek;
    // Minutes since midnight: 9:30 gives 9 * 60 + 30 = 570.
    const int minute = slot.time().hour() * 60 + slot.time().minute();
    // The half column and half slot move the point from the slot's corner to its middle. A point
    // on the corner would lie on the border of two slots, where rounding could pick the neighbour.
    // The first day shown has an offset of 0 days and so lands at half a column.
    return {rulerWidth + (double(view.controller()->firstDay().daysTo(slot.date())) + 0.5) * column,
            view.gridTop() + (minute - firstMinute) * pixelsPerMinute + slotHeight / 2};
}

// The code point of each icon that the menus' entries show, read from the names of Debian's
// Material Icons package, or a MyGlyphApp glyph given by its code point.
const QString materialCodepoints =
    QStringLiteral("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss");

QString materialIcon(const char *name)
{
    // The file is read once, on the first call, and the table is kept for later ones.
    static const QHash<QString, char32_t> codePoints = [] {
        QHash<QString, char32_t> read;
        QFile file(materialCodepoints);
        // If the package is not installed the table stays empty, and the lookups then give the
        // text for a missing icon, so the menu test fails with a readable value.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return read;
        // Matches a quoted name, a colon, lower-case hex digits and an optional comma. Other lines
        // of the stylesheet do not match and are skipped.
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
    // A name that is not in the table gives 0, the default of the value type, which the next line
    // treats as missing.
    const char32_t codePoint = codePoints.value(QString::fromLatin1(name));
    return codePoint == 0 ? QStringLiteral("(no icon named %1)").arg(QLatin1String(name))
                          : QString::fromUcs4(&codePoint, 1);
}

QString iconOfEntry(const QString &label)
{
    // The keys are the labels exactly as the menus show them, with their line breaks and leading
    // spaces, so a changed space loses the icon. "Annuler" serves several menus with one icon.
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
    // The text given for an unknown label cannot equal an icon, so a new menu entry makes the
    // comparison fail and names itself.
    return icons.value(label, QStringLiteral("(no icon for %1)").arg(label));
}

} // namespace

// Needed to use these types as data columns. The macro must stand outside the unnamed namespace,
// and the Tap alias keeps the comma of the pair's type from splitting the macro's argument.
Q_DECLARE_METATYPE(CalendarTapDetails)
Q_DECLARE_METATYPE(Tap)
Q_DECLARE_METATYPE(Press)

class TestMainCalendarGestures : public QObject
{
    Q_OBJECT

private slots:
    // The `_data` slots build their items before the screen exists, so they may use nothing from a
    // rig.
    void secondTapRule_data();
    void secondTapRule();
    void firstTapOnACancellationShowsItsAlert();
    void aPressThatMovesTooFarIsNoTap_data();
    void aPressThatMovesTooFarIsNoTap();
    void longPressOpensTheMenuOfWhatWasTouched_data();
    void longPressOpensTheMenuOfWhatWasTouched();
    void noMenuWithoutAPointerPosition();
    void cellMenuEntries_data();
    void cellMenuEntries();
    void itemMenuEntries_data();
    void itemMenuEntries();
    void menuChoiceIsDroppedOnceTheScreenIsGone();
    void everyIconIsInTheBundledFont();
};

void TestMainCalendarGestures::secondTapRule_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QList<Tap>>("taps");
    // Whether the last tap is still remembered as a first tap when the row ends.
    QTest::addColumn<bool>("pendingAfter");
    const QStringList none;
    const QString newAtSlot = QStringLiteral("appointment editor(0, 2024-03-15 09:30)");
    // The second tap uses up the pair, so the third counts as a new first tap: it opens nothing
    // and is left pending.
    QTest::newRow("two taps on an empty slot, then a third")
        << 0 << QList<Tap>{{onCell(slot), none}, {onCell(slot), {newAtSlot}}, {onCell(slot), none}}
        << true;
    // The second tap decides what opens. Only the slot has to agree with the first tap, not the
    // thing touched, so the item's id 417 is passed here.
    QTest::newRow("empty slot then an item over it")
        << 0
        << QList<Tap>{{onCell(slot), none},
                      {onItem(slot, item("1")), {"appointment editor(417, 2024-03-15 09:30)"}}}
        << false;
    // The reverse order opens a new appointment, marked by id 0, although the first tap was on an
    // item.
    QTest::newRow("item then the empty slot under it")
        << 0 << QList<Tap>{{onItem(slot, item("1")), none}, {onCell(slot), {newAtSlot}}} << false;
    // Touching the same item at 9:30 and then at 9:45 is no second tap, because the dates differ;
    // the later tap becomes the pending one.
    QTest::newRow("one long item touched in two slots")
        << 0 << QList<Tap>{{onItem(slot, item("1")), none}, {onItem(otherSlot, item("1")), none}}
        << true;
    // A sale opens nothing, yet its second tap still clears the pending one.
    QTest::newRow("second tap on a sale")
        << 0 << QList<Tap>{{onItem(slot, item("0")), none}, {onItem(slot, item("0")), none}}
        << false;
    // The vacation has an id of its own, 88, to show that the editor receives the id of the
    // touched item.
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
    // An empty cell opens nothing on this tab, and no tap is left pending.
    QTest::newRow("empty cells of the reminders tab")
        << 4 << QList<Tap>{{onCell(slot), none}, {onCell(slot), none}} << false;
    // The two taps touch different elements but carry the same date, so they still make a pair.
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
    // The selected tab must be set before the taps, as an empty cell opens an editor on tab 0 and
    // nothing on tab 4.
    calendar->frame()->setSelectedIndex(tab);
    QStringList expected;
    for (const auto &[details, calls] : taps) {
        calendar->onTapCalendar(details);
        // `calls` is never emptied, so the expected list grows with it; comparing after every tap
        // shows which one opened too much or too little.
        expected += calls;
        QCOMPARE(calendar->calls, expected);
        // A tap moves the selected date even when it opens nothing.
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
    // A position is given so that the missing menu is due to the cancellation itself and not to
    // the lack of a pointer position.
    calendar->onTapPosition(QPointF(10, 10));
    calendar->onLongPressCalendar(onItem(slot, cancellation));
    QVERIFY(calendar->calls.isEmpty());
    QCOMPARE(rig.ui().openDialogCount(), 0);
    QCOMPARE(rig.ui().gridMenu(), nullptr);
}

void TestMainCalendarGestures::aPressThatMovesTooFarIsNoTap_data()
{
    QTest::addColumn<QList<Press>>("presses");
    // An invalid date means that the presses must leave the selected date as it was.
    QTest::addColumn<QDateTime>("selected");
    QTest::addColumn<bool>("menu");
    const QStringList newAtSlot{"appointment editor(0, 2024-03-15 09:30)"};
    const QDateTime kept;
    QTest::newRow("two still taps")
        << QList<Press>{released(slot, {}), released(slot, {}, newAtSlot)} << slot << false;
    // Moves of up to exactly one drag distance, the limit included, still count as a tap.
    QTest::newRow("two taps that move no farther than the drag distance")
        << QList<Press>{released(slot, {{0.5, 0}, {0, -0.5}}), released(slot, {{1, 0}}, newAtSlot)}
        << slot << false;
    QTest::newRow("two horizontal swipes")
        << QList<Press>{released(slot, {{1, 0}, {3, 0}}), released(slot, {{-2, 0}, {-4, 0}})}
        << kept << false;
    // Neither axis passes the limit alone, but 0.8 on both is about 1.13 in a straight line. A
    // check of each axis by itself would take these presses for taps.
    QTest::newRow("two moves just past the drag distance, on a slant")
        << QList<Press>{released(slot, {{0.8, 0.8}}), released(slot, {{-0.8, -0.8}})} << kept
        << false;
    // Once a press has gone too far it stays a swipe, even if it is released at its starting
    // point.
    QTest::newRow("two swipes that come back to where they went down")
        << QList<Press>{released(slot, {{3, 0}, {0, 0}}), released(slot, {{0, 3}, {0, 0}})} << kept
        << false;
    // The swipe neither opens anything nor clears the first tap, so the third press completes the
    // pair.
    QTest::newRow("a swipe between two taps of one slot")
        << QList<Press>{released(slot, {}), released(slot, {{3, 0}}), released(slot, {}, newAtSlot)}
        << slot << false;
    // The swipe does not count as a first tap; if it did, the press after it would already open
    // the editor.
    QTest::newRow("a swipe, then two taps")
        << QList<Press>{released(slot, {{3, 0}}), released(slot, {}), released(slot, {}, newAtSlot)}
        << slot << false;
    // The release after a long press is no tap either. Were it one, the press that follows would
    // be a second tap and open the editor.
    QTest::newRow("a long press held still, then a tap")
        << QList<Press>{held(slot, {}, 0), released(slot, {})} << slot << true;
    // The press moves only after its menu has opened, so the drag does not take the menu or the
    // selection back.
    QTest::newRow("a long press, then a drag, then a tap")
        << QList<Press>{held(slot, {{3, 0}}, 0), released(slot, {})} << slot << true;
    // A small tremble before the hold does not stop the long press.
    QTest::newRow("a press held after a move within the drag distance")
        << QList<Press>{held(slot, {{0.5, 0}}, 1)} << slot << true;
    // Here the press has already become a swipe when the hold comes, so there is no menu and no
    // new selection.
    QTest::newRow("a press held after a swipe")
        << QList<Press>{held(slot, {{3, 0}}, 1)} << kept << false;
}

void TestMainCalendarGestures::aPressThatMovesTooFarIsNoTap()
{
    QFETCH(QList<Press>, presses);
    QFETCH(QDateTime, selected);
    QFETCH(bool, menu);
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    CalendarViewState &view = *calendar->calendar();
    // No window lays the view out in this test, so it gets a size by hand; middleOf derives the
    // column width from it.
    view.setWidth(740);
    view.setHeight(700);
    // The screen and the controller each keep a selected date. Both are noted, because they may
    // differ before the first press.
    const QDateTime selectedBefore = calendar->selectedDate();
    const QDateTime drawnBefore = view.controller()->selectedDate();
    // The limit comes from the platform, so the rows give their moves as multiples of it and hold
    // for any value.
    const double dragDistance = QGuiApplication::styleHints()->startDragDistance();
    // The window's coordinates differ from the calendar's, as in a window away from the corner.
    const QPointF windowOffset(420, 50);
    QStringList expected;
    for (const Press &press : presses) {
        const QPointF start = middleOf(view, press.at);
        // Checks middleOf against the view's own hit testing first; a wrong starting point would
        // make the rest of the row meaningless.
        QCOMPARE(view.hitTest(start).date, press.at);
        QPointF point = start;
        // The pointer calls receive window coordinates, while longPress and tap receive the
        // calendar's own. Mixing the two would show as a large false movement, here 420 by 50.
        view.pointerDown(start + windowOffset);
        // Runs one turn more than there are moves, so that a hold after the last move is reached.
        // With one move and a hold after 1, turn 0 moves the pointer and turn 1 holds, then leaves
        // the loop.
        for (qsizetype move = 0; move <= press.moves.size(); ++move) {
            // An empty optional equals no number, so a plain press gets no long press.
            if (press.heldAfter == move)
                view.longPress(point);
            if (move == press.moves.size())
                break;
            point = start + press.moves.at(move) * dragDistance;
            view.pointerMoved(point + windowOffset);
        }
        // The release is reported as a tap after swipes and long presses too; the view has to tell
        // which ones count.
        view.tap(point);
        expected += press.calls;
        QCOMPARE(calendar->calls, expected);
    }
    // When a press selects, the screen's date and the one drawn must change together; when none
    // does, each keeps its own earlier value.
    QCOMPARE(calendar->selectedDate(), selected.isValid() ? selected : selectedBefore);
    QCOMPARE(view.controller()->selectedDate(), selected.isValid() ? selected : drawnBefore);
    QCOMPARE(rig.ui().gridMenu() != nullptr, menu);
    QCOMPARE(rig.ui().openDialogCount(), 0);
}

void TestMainCalendarGestures::longPressOpensTheMenuOfWhatWasTouched_data()
{
    namespace Label = MainCalendarMenus::Label;
    QTest::addColumn<int>("tab");
    QTest::addColumn<CalendarTapDetails>("details");
    // A row without labels expects no menu; its 0 columns and invalid colour are then never
    // compared.
    QTest::addColumn<int>("columns");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QStringList>("labels");
    // The value is read as alpha, red, green and blue, so the leading FF makes the colour opaque.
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
    // Reminders are the only negative kind here with a menu of their own, in another colour and
    // three columns.
    QTest::newRow("reminder") << 4 << onItem(slot, item("-98")) << 3 << QColor::fromRgba(0xFF993299)
                              << QStringList{"Fiche animal", "Envoyer\nRappel", "Annuler\nRappel"};
    // These kinds share the menu with two entries. The kind is part of the row's name, so a
    // failure tells which one it was.
    for (const char *kind : {"-1", "-2", "-4", "-5", "-99", "-3"}) {
        QTest::addRow("other negative kind %s", kind)
            << 0 << onItem(slot, item(QString::fromLatin1(kind))) << 2 << button
            << QStringList{"Ouvrir", "Annuler"};
    }
    // A sale can be long pressed but has no menu.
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
    // Leaves a first tap pending on the other slot, so that the test can see whether the long
    // press disturbs it.
    calendar->onTapCalendar(onCell(otherSlot));
    const CalendarTapDetails pending = calendar->lastTapDetails();
    calendar->onTapPosition(QPointF(120, 340));
    calendar->onLongPressCalendar(details);
    // A long press selects the date it touched, also when no menu follows.
    QCOMPARE(calendar->selectedDate(), details.date);
    // If the long press replaced the pending tap, the next tap on the pressed slot would open an
    // editor at once.
    QCOMPARE(calendar->lastTapDetails(), pending);
    GridMenuRequest *menu = rig.ui().gridMenu();
    QCOMPARE(menu != nullptr, !labels.isEmpty());
    if (menu) {
        QCOMPARE(menu->columns(), columns);
        QCOMPARE(menu->background(), background);
        QCOMPARE(menu->labels(), labels);
        // The menu is placed at the last reported pointer position and not at a point worked out
        // from the touched slot.
        QCOMPARE(menu->anchor(), QPointF(120, 340));
        QStringList expectedIcons;
        for (const QString &label : labels)
            expectedIcons.append(iconOfEntry(label));
        // Icons are compared in the order of the labels, so two swapped icons are noticed as well.
        QCOMPARE(menu->icons(), expectedIcons);
    }
    if (details.element == Element::Item) {
        // The record is kept even for a sale, which shows no menu; the id below is set only when a
        // menu opens.
        QCOMPARE(calendar->menuCaseHoraire(), details.items.first().caseHoraire);
        if (menu)
            QCOMPARE(calendar->menuIdCaseHoraire(), details.items.first().idCaseHoraire);
    } else if (menu) {
        // Only a cell's menu sets this date. A menu opened on an item leaves the earlier one in
        // place, which itemMenuEntries relies on.
        QCOMPARE(calendar->menuDate(), details.date);
    }
    // Opening a menu runs no opener; that waits for a choice.
    QVERIFY(calendar->calls.isEmpty());
}

void TestMainCalendarGestures::noMenuWithoutAPointerPosition()
{
    CalendarRig rig;
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    // No onTapPosition call comes first, so the screen has no place to put a menu.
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
    // False makes the backend answer the settings request with an empty list, which leaves the
    // screen without application settings.
    QTest::addColumn<bool>("withSettings");
    QTest::addColumn<QStringList>("calls");
    const QString at = QStringLiteral("(2024-03-15 09:30)");
    QTest::newRow("new appointment")
        << "Nouveau\n    RDV" << false << QStringList{"appointment editor(0, 2024-03-15 09:30)"};
    QTest::newRow("unavailable") << "Non dispo." << false
                                 << QStringList{"unavailable-slot editor(0, 2024-03-15 09:30)"};
    QTest::newRow("opening hours")
        << "Ouverture\nfermeture" << true << QStringList{"opening and closing" + at};
    // Opening hours, vacation and day off need the settings: without them the choice closes the
    // menu and opens nothing.
    QTest::newRow("opening hours without settings")
        << "Ouverture\nfermeture" << false << QStringList();
    QTest::newRow("vacation") << "Vacances" << true << QStringList{"vacation" + at};
    QTest::newRow("vacation without settings") << "Vacances" << false << QStringList();
    QTest::newRow("day off") << "  Jour\nCongé" << true << QStringList{"day off" + at};
    QTest::newRow("day off without settings") << "  Jour\nCongé" << false << QStringList();
    // The schedule and the note of the day work without settings, which is why their rows leave
    // them out.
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
    // The answer has to be scripted before the screen opens, because the screen asks for its
    // settings while it opens.
    if (!withSettings)
        rig.script(Endpoint::getParam_V1, "[]");
    RecordingCalendar *calendar = rig.openAndSettle();
    QVERIFY(calendar);
    // Waits for the settings, since a choice made before their arrival would behave as if there
    // were none.
    QTRY_COMPARE(calendar->loading()->paramApp().has_value(), withSettings);
    calendar->onTapPosition(QPointF(5, 5));
    calendar->onLongPressCalendar(onCell(slot));
    GridMenuRequest *menu = rig.ui().gridMenu();
    QVERIFY(menu);
    // The entry is looked up by its label, so the rows do not depend on the order of the menu.
    menu->choose(int(menu->labels().indexOf(label)));
    // A choice closes the menu whether or not it opened something.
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
    // The second value is the status code that the entry passes on with the item's id, so "No
    // show" on item 417 logs status(417, 4).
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
    // The status is changed first and the message comes after it, an order that the expected list
    // fixes.
    QTest::newRow("confirmation sms")
        << "1"
        << "Sms conf." << cell << mail << QStringList{"status(417, 2)", "confirmation sms"} << ""
        << QStringList();
    // Without a cell number the status is not changed either: the number is checked before
    // anything is done, and the user sees a toast.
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
    // The number dialled differs from the row's cell number, so this entry does not use `telCell`.
    QTest::newRow("call") << "1"
                          << "Appeler" << cell << mail << QStringList() << ""
                          << QStringList{"tel:5145550123"};
    // The address is percent-encoded as a query value, a space as %20 and a comma as %2C; a raw
    // comma or space would not match.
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
    // An empty e-mail address stops the receipt in the same way, with a toast and no call.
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
    // The open entry of the other negative kinds leads to the unavailable-slot editor, with the
    // item's id and the date of the last cell menu.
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
    // Opens and closes a cell menu at 9:45 so that this date is kept. The item is then pressed at
    // 9:30, and an editor opened with 9:45 shows which of the two dates is used.
    calendar->showMenuCellule(otherSlot);
    rig.ui().gridMenu()->dismiss();

    // The fields are changed on the record before the conversion, so that the item is built with
    // them.
    CaseHoraire record = entry(typeCase, QStringLiteral("417"));
    record.telCell = telCell;
    record.courriel = courriel;
    const auto items = CalendarCaseHoraire::fromRecords({record}, Calendar::View::Week);
    calendar->onLongPressCalendar(onItem(slot, items->constFirst()));
    GridMenuRequest *menu = rig.ui().gridMenu();
    QVERIFY(menu);
    const int index = int(menu->labels().indexOf(label));
    // indexOf gives -1 for a label that the menu lacks; stopping here reports that rather than
    // choosing an entry that does not exist.
    QVERIFY(index >= 0);
    menu->choose(index);
    QCOMPARE(calendar->calls, calls);
    // Rows without a message expect an empty text, so a stray toast fails too.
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
    // The menu is held by a QPointer, so the check below can tell whether it outlived the screen.
    QPointer<GridMenuRequest> menu = rig.ui().gridMenu();
    rig.navigator().popPageOf(calendar);
    // Both waits are needed: the page has to leave the stack and the events posted for its
    // deletion have to be handled. The raw `calendar` pointer must not be used after this.
    QTRY_VERIFY(rig.navigator().views().isEmpty());
    QVERIFY(TestWaits::postedEventsHandled());
    // The menu has to survive the screen, otherwise there would be no late choice to test.
    QVERIFY(menu);
    menu->choose(9); // "Appeler": nothing may reach a screen that is gone
    // Gives a wrongly started call the time to be recorded before the list is found empty.
    QVERIFY(TestWaits::postedEventsHandled());
    QVERIFY(rig.launches().isEmpty());
}

void TestMainCalendarGestures::everyIconIsInTheBundledFont()
{
    QFile file(Glyphs::fontFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The font is built from the file's bytes, so an installed font of the same name cannot hide a
    // missing glyph.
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
    // One kind for each of the three item menus: appointment, reminder and other negative kinds.
    // value() throws if a kind has no menu, so a sale cannot be listed here.
    for (const char *kind : {"1", "-98", "-4"})
        entries +=
            GridMenuRequest::shownEntries(MainCalendarMenus::caseHoraire(kind).value().entries);
    for (const GridMenuEntry &entry : entries)
        icons.append(entry.icon);
    for (const QString &icon : icons) {
        // This must come first: QVERIFY2 returns on failure, and the next check takes the first
        // code point, which an empty text does not have.
        QVERIFY2(!icon.isEmpty(), "an icon with no glyph");
        // The text is turned into whole code points first, because a glyph above 0xFFFF takes two
        // QChars and the first of them alone would not be found. The failure message gives the
        // code point in hex.
        QVERIFY2(font.supportsCharacter(icon.toUcs4().first()),
                 qPrintable(QString::number(icon.toUcs4().first(), 16)));
    }
}

// The application object that this macro creates is needed here: the drag distance and the raw
// font both depend on Qt Gui being started.
QTEST_MAIN(TestMainCalendarGestures)
#include "tst_main_calendar_gestures.moc"
