#include "calendar/calendarEntriesItem.h"
#include "calendar/calendarEntryText.h"
#include "calendar/calendarViewState.h"
#include "calendarItemTesting.h"
#include "core/clock.h"
#include "quickItems.h"
#include "screenshots.h"

#include <QFontMetricsF>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using Calendar::Element;
using Calendar::View;

extern void qml_register_types_Kavirel();

using CalendarItemTesting::at;
using CalendarItemTesting::item;

namespace {

// The week of Tuesday 12 March 2024 (Sunday the 10th to Saturday the 16th); today is the 13th.
QList<CalendarCaseHoraire> seededItems()
{
    return {
        item(u"Bain Pistache"_s, u"2024-03-12 09:00"_s, u"2024-03-12 10:00"_s),
        item(u"Coupe Câline"_s, u"2024-03-12 09:30"_s, u"2024-03-12 10:30"_s),
        item(u"Griffes Noisette"_s, u"2024-03-13 14:00"_s, u"2024-03-13 14:10"_s),
        item(u"Tonte Réglisse"_s, u"2024-03-15 17:00"_s, u"2024-03-15 19:00"_s),
        item(u"Vacances"_s, u"2024-03-14 00:00"_s, u"2024-03-15 00:00"_s, true),
    };
}

// A groomer's busy week, with the texts and colours of real entries.
QList<CalendarCaseHoraire> salonWeek()
{
    struct Seed
    {
        const char16_t *name;
        const char16_t *from;
        const char16_t *to;
        QRgb colour;
        bool isAllDay = false;
    };
    static const Seed seeds[] = {
        {u"Gagnon, Élise\nPistache (Caniche)\nToilettage complet", u"2024-03-12 08:00",
         u"2024-03-12 09:30", 0xFF1E88E5},
        {u"Côté, François\nCâline (Bichon)\nBain et coupe", u"2024-03-12 09:00",
         u"2024-03-12 10:15", 0xFF43A047},
        {u"Roy, Jérôme\nRéglisse\nGriffes", u"2024-03-12 10:30", u"2024-03-12 10:40", 0xFFFB8C00},
        {u"Bouchard, Geneviève\nNoisette (Shih Tzu)", u"2024-03-12 13:00", u"2024-03-12 14:30",
         0xFF8E24AA},
        {u"Fermeture", u"2024-03-12 17:00", u"2024-03-12 18:00", 0xFF757575},
        {u"Lavoie, Marc\nMoka (Labrador)", u"2024-03-11 09:00", u"2024-03-11 10:00", 0xFF1E88E5},
        {u"Pelletier, Anne\nFlocon", u"2024-03-13 11:00", u"2024-03-13 12:30", 0xFF43A047},
        {u"Rappel: vaccin de Flocon", u"2024-03-13 08:00", u"2024-03-13 08:15", 0xFFE53935},
        {u"Morin, Luc\nBiscuit", u"2024-03-13 11:30", u"2024-03-13 12:00", 0xFF00897B},
        {u"Vacances", u"2024-03-14 00:00", u"2024-03-16 00:00", 0xFF6D4C41, true},
        {u"Note du jour: commande de shampoing", u"2024-03-11 00:00", u"2024-03-12 00:00",
         0xFF546E7A, true},
        {u"Fortin, Julie\nPrincesse (Yorkshire)", u"2024-03-16 10:00", u"2024-03-16 11:45",
         0xFFD81B60},
        {u"Girard, Paul\nRocky", u"2024-03-20 09:00", u"2024-03-20 10:00", 0xFF1E88E5},
        {u"Ouellet, Sophie\nMiel", u"2024-03-20 10:00", u"2024-03-20 11:00", 0xFF43A047},
    };
    QList<CalendarCaseHoraire> items;
    for (const Seed &seed : seeds) {
        items.append(item(QString::fromUtf16(seed.name), QString::fromUtf16(seed.from),
                          QString::fromUtf16(seed.to), seed.isAllDay,
                          QColor::fromRgba(seed.colour)));
    }
    return items;
}

// What the state reported, in order.
struct GestureLog
{
    QStringList events;
    QList<QPointF> pointerPositions;
    QList<CalendarTapDetails> details;

    void follow(CalendarViewState &state)
    {
        QObject::connect(&state, &CalendarViewState::pointerWentDown, &state,
                         [this](QPointF position) {
                             events.append(u"down"_s);
                             pointerPositions.append(position);
                         });
        QObject::connect(&state, &CalendarViewState::tapped, &state,
                         [this](const CalendarTapDetails &tap) {
                             events.append(u"tap"_s);
                             details.append(tap);
                         });
        QObject::connect(&state, &CalendarViewState::longPressed, &state,
                         [this](const CalendarTapDetails &press) {
                             events.append(u"longPress"_s);
                             details.append(press);
                         });
    }
};

QStringList namesOf(const QList<CalendarCaseHoraire> &items)
{
    QStringList names;
    for (const CalendarCaseHoraire &item : items)
        names.append(item.eventName);
    return names;
}

// Items made by a Repeater are not QObject children of the view: walk the item tree.
void collect(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == objectName)
            found.append(child);
        collect(child, objectName, found);
    }
}

QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> found;
    collect(root, objectName, found);
    return found;
}

QQuickItem *itemNamed(QQuickItem *root, const QString &objectName)
{
    const QList<QQuickItem *> found = itemsNamed(root, objectName);
    return found.size() == 1 ? found.first() : nullptr;
}

// The rectangle of an item in the calendar's coordinates.
QRectF rectIn(QQuickItem *calendar, QQuickItem *item)
{
    return QRectF(item->mapToItem(calendar, QPointF(0, 0)), item->size());
}

// The entries that an area's item draws, in the calendar's coordinates, once the item has taken
// the area's rows.
QList<QRectF> entryRectsIn(QQuickItem *calendar, CalendarEntriesItem *entries)
{
    QList<QRectF> rects;
    for (const QRectF &rect : entries->entryRects())
        rects.append(entries->mapRectToItem(calendar, rect));
    return rects;
}

// Whether a picture of the window shows an entry at `rect` (in the window's pixels): its colour
// inside its left edge, and glyphs of the white text in its text box.
bool showsEntry(const QImage &picture, const QRectF &rect, const QColor &colour)
{
    const QRect pixels = rect.toAlignedRect();
    if (picture.pixelColor(pixels.left() + 1, pixels.center().y()) != colour)
        return false;
    const QRect textBox = pixels.adjusted(3, 3, -3, -3) & picture.rect();
    for (int y = textBox.top(); y <= textBox.bottom(); ++y) {
        for (int x = textBox.left(); x <= textBox.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.red() > 220 && pixel.green() > 220 && pixel.blue() > 220)
                return true;
        }
    }
    return false;
}

// The calendar view loaded offscreen over a state, in a window of the given size.
class LoadedCalendar
{
public:
    LoadedCalendar(View view, const QList<CalendarCaseHoraire> &items, QSizeF size)
    {
        state.controller()->setView(view);
        state.controller()->setDisplayDate(QDate(2024, 3, 12));
        state.setDataSource(CalendarCaseHoraireDataSource(items));
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine, QUrl(u"qrc:/Kavirel/calendar/CalendarView.qml"_s));
        calendar.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{u"state"_s, QVariant::fromValue(&state)}})));
        if (!calendar) {
            qWarning().noquote() << component.errorString();
            return;
        }
        window.resize(size.toSize());
        calendar->setParentItem(window.contentItem());
        calendar->setSize(size);
        window.show();
    }

    [[nodiscard]] bool ready()
    {
        return calendar && QTest::qWaitForWindowExposed(&window, TestWaits::standard());
    }

    [[nodiscard]] QPoint windowPoint(QPointF inCalendar) const
    {
        return calendar->mapToScene(inCalendar).toPoint();
    }

    // Drags the pointer up by `distance` from `from`, in several moves as a finger would.
    void dragUp(QPointF from, int distance)
    {
        const QPoint start = windowPoint(from);
        QTest::mousePress(&window, Qt::LeftButton, {}, start);
        constexpr int steps = 10;
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(&window, start - QPoint(0, distance * step / steps), 16);
        // Held still before the release, so that the grid stops where the finger left it.
        QTest::mouseRelease(&window, Qt::LeftButton, {}, start - QPoint(0, distance), 500);
    }

    QQmlEngine engine;
    CalendarViewState state;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> calendar;
};

constexpr QSizeF windowSize(740, 700);

} // namespace

class TestCalendarView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qml_register_types_Kavirel();
        QLocale::setDefault(QLocale(u"fr_CA"_s));
        Clock::setForTesting(at(u"2024-03-13 10:00"_s));
        QuickItems::holdLongPressesAsOnAPhone();
    }
    void cleanupTestCase() { Clock::setForTesting({}); }
    // A binding that fails in the view only warns: here it fails the test.
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void sizeFeedsTheState()
    {
        LoadedCalendar loaded(View::Week, seededItems(), windowSize);
        QVERIFY(loaded.ready());
        QCOMPARE(loaded.state.width(), windowSize.width());
        QCOMPARE(loaded.state.height(), windowSize.height());
        loaded.calendar->setWidth(600);
        QCOMPARE(loaded.state.width(), 600.0);
        // 560 pixels for seven days: the first item of Tuesday starts in its third column.
        auto *timed =
            qobject_cast<CalendarEntriesItem *>(itemNamed(loaded.calendar.get(), u"timedItems"_s));
        QVERIFY(timed);
        QTRY_COMPARE(entryRectsIn(loaded.calendar.get(), timed).first().x(), 40 + 2 * 80.0);
    }

    void delegatesSitWhereTheLayoutSays_data()
    {
        using Area = std::function<CalendarAreaModel *(CalendarViewState &)>;
        QTest::addColumn<View>("view");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<Area>("area");
        QTest::addColumn<bool>("inGrid");
        QTest::addColumn<int>("expectedCount");

        const Area headers = &CalendarViewState::dayHeaders;
        const Area ruler = &CalendarViewState::rulerLabels;
        const Area cells = &CalendarViewState::monthCells;
        QTest::newRow("week: day headers") << View::Week << u"dayHeader"_s << headers << false << 7;
        QTest::newRow("week: ruler") << View::Week << u"rulerLabel"_s << ruler << true << 18;
        QTest::newRow("day: day header") << View::Day << u"dayHeader"_s << headers << false << 1;
        QTest::newRow("month: day names") << View::Month << u"dayHeader"_s << headers << false << 7;
        QTest::newRow("month: cells") << View::Month << u"monthCell"_s << cells << false << 42;
    }

    void delegatesSitWhereTheLayoutSays()
    {
        QFETCH(View, view);
        QFETCH(QString, objectName);
        QFETCH(std::function<CalendarAreaModel *(CalendarViewState &)>, area);
        QFETCH(bool, inGrid);
        QFETCH(int, expectedCount);

        LoadedCalendar loaded(view, seededItems(), windowSize);
        loaded.state.controller()->setSelectedDate(at(u"2024-03-12 09:00"_s));
        QVERIFY(loaded.ready());
        const QList<CalendarRow> &rows = area(loaded.state)->rows();
        const QList<QQuickItem *> delegates = itemsNamed(loaded.calendar.get(), objectName);
        QCOMPARE(rows.size(), expectedCount);
        QCOMPARE(delegates.size(), rows.size());

        const double top = inGrid ? loaded.state.gridTop() : 0.0;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(rectIn(loaded.calendar.get(), delegates.at(i)),
                     rows.at(i).rect.translated(0, top));
            QVERIFY(delegates.at(i)->isVisible());
        }
    }

    // The entries of an area are drawn by one item: each where the layout says, less a pixel at
    // its right and bottom, in its colour and with its text.
    void entriesAreDrawnWhereTheLayoutSays_data()
    {
        using Area = std::function<CalendarAreaModel *(CalendarViewState &)>;
        enum Origin { Calendar, Grid, Agenda };
        QTest::addColumn<View>("view");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<Area>("area");
        QTest::addColumn<int>("origin");
        QTest::addColumn<int>("expectedCount");

        const Area timed = &CalendarViewState::timedItems;
        const Area allDay = &CalendarViewState::allDayItems;
        const Area agenda = &CalendarViewState::agenda;
        QTest::newRow("week: timed items")
            << View::Week << u"timedItems"_s << timed << int(Grid) << 4;
        QTest::newRow("week: all-day items")
            << View::Week << u"allDayItems"_s << allDay << int(Calendar) << 1;
        QTest::newRow("day: overlapping items side by side")
            << View::Day << u"timedItems"_s << timed << int(Grid) << 2;
        QTest::newRow("month: agenda of the selected day")
            << View::Month << u"agendaRows"_s << agenda << int(Agenda) << 2;
    }

    void entriesAreDrawnWhereTheLayoutSays()
    {
        QFETCH(View, view);
        QFETCH(QString, objectName);
        QFETCH(std::function<CalendarAreaModel *(CalendarViewState &)>, area);
        QFETCH(int, origin);
        QFETCH(int, expectedCount);

        LoadedCalendar loaded(view, seededItems(), windowSize);
        loaded.state.controller()->setSelectedDate(at(u"2024-03-12 09:00"_s));
        QVERIFY(loaded.ready());
        auto *entries =
            qobject_cast<CalendarEntriesItem *>(itemNamed(loaded.calendar.get(), objectName));
        QVERIFY(entries);
        QVERIFY(entries->isVisible());
        const QList<CalendarRow> &rows = area(loaded.state)->rows();
        QCOMPARE(rows.size(), expectedCount);
        QTRY_COMPARE(entries->entryRects().size(), rows.size());

        const double top = origin == 1   ? loaded.state.gridTop()
                           : origin == 2 ? loaded.state.agendaTop()
                                         : 0.0;
        const QList<QRectF> drawn = entryRectsIn(loaded.calendar.get(), entries);
        const QImage picture = loaded.window.grabWindow();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QRectF expected = rows.at(i).rect.translated(0, top).adjusted(0, 0, -1, -1);
            QCOMPARE(drawn.at(i), expected);
            // Those below the window are checked once scrolled into view.
            if (QRectF(picture.rect()).contains(expected)) {
                QVERIFY2(showsEntry(picture, expected, rows.at(i).color),
                         qPrintable(rows.at(i).text));
            }
        }
    }

    // Only what the grid shows is laid out and drawn: an item below the first screen appears
    // with its text once the grid scrolls to it.
    void entriesScrolledIntoViewAreDrawn()
    {
        LoadedCalendar loaded(View::Week, seededItems(), windowSize);
        QVERIFY(loaded.ready());
        QQuickItem *grid = itemNamed(loaded.calendar.get(), u"timeGrid"_s);
        QVERIFY(grid);
        const QList<CalendarRow> &rows = loaded.state.timedItems()->rows();
        const auto tonte = std::ranges::find(rows, u"Tonte Réglisse"_s, &CalendarRow::text);
        QVERIFY(tonte != rows.end());
        const QRectF inGrid = tonte->rect.adjusted(0, 0, -1, -1);
        QVERIFY(inGrid.top() > grid->height());

        const double scrolled = inGrid.top() - 100;
        grid->setProperty("contentY", scrolled);
        const QRectF shown = inGrid.translated(0, loaded.state.gridTop() - scrolled);
        QTRY_VERIFY(showsEntry(loaded.window.grabWindow(), shown, tonte->color));
    }

    // An entry's text: its line breaks kept, wrapped to the box, and when it is lower than the
    // text, the last line that fits closed by an ellipsis.
    void entryTextFitsItsBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<QStringList>("lines");

        const QString roy = u"Roy, Jérôme\nRéglisse\nGriffes"_s;
        QTest::newRow("one line") << u"Bain Pistache"_s << QSizeF(200, 18)
                                  << QStringList{u"Bain Pistache"_s};
        QTest::newRow("line breaks, all shown")
            << roy << QSizeF(200, 200)
            << QStringList{u"Roy, Jérôme"_s, u"Réglisse"_s, u"Griffes"_s};
        QTest::newRow("line breaks, one line high: its break becomes the ellipsis")
            << roy << QSizeF(200, 18) << QStringList{u"Roy, Jérôme…"_s};
        QTest::newRow("lower than a line: the first line still shows")
            << u"Bain Pistache"_s << QSizeF(200, 4) << QStringList{u"Bain Pistache"_s};
        QTest::newRow("no width") << roy << QSizeF(0, 200) << QStringList{};
        QTest::newRow("no height") << roy << QSizeF(200, -1) << QStringList{};
        QTest::newRow("no text") << QString() << QSizeF(200, 200) << QStringList{};
    }

    void entryTextFitsItsBox()
    {
        QFETCH(QString, text);
        QFETCH(QSizeF, box);
        QFETCH(QStringList, lines);
        const CalendarEntryFont font;
        QCOMPARE(CalendarEntryText(text, font, box).lines(), lines);
    }

    // Where the words do not fit the width, the text wraps between words, and what does not fit
    // the height gives way to an ellipsis that stays inside the box.
    void entryTextWrapsAndElides_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<bool>("cut");

        QTest::newRow("words wrapped")
            << u"Gagnon, Élise Pistache (Caniche) Toilettage complet"_s << QSizeF(70, 400) << false;
        QTest::newRow("a word wider than the box") << u"Toilettage"_s << QSizeF(20, 400) << true;
        QTest::newRow("cut inside a paragraph")
            << u"Rappel: vaccin de Flocon"_s << QSizeF(94, 18) << true;
        QTest::newRow("cut after wrapped lines")
            << u"Gagnon, Élise\nPistache (Caniche)\nToilettage complet"_s << QSizeF(70, 40) << true;
        QTest::newRow("one glyph wider than the box") << u"W"_s << QSizeF(2, 400) << true;
    }

    void entryTextWrapsAndElides()
    {
        QFETCH(QString, text);
        QFETCH(QSizeF, box);
        QFETCH(bool, cut);
        const CalendarEntryFont font;
        const CalendarEntryText laidOut(text, font, box);
        const QStringList lines = laidOut.lines();
        QVERIFY(!lines.isEmpty());
        QVERIFY2(laidOut.boundingRect().width() <= box.width() ||
                     lines == QStringList{font.ellipsis},
                 qPrintable(lines.join(u'|')));
        const QString shown = lines.join(QString());
        const QString whole = QString(text).remove(u'\n').remove(u' ');
        if (!cut) {
            QVERIFY(lines.size() > 1);
            QCOMPARE(QString(shown).remove(u' '), whole);
            return;
        }
        QVERIFY(lines.last().endsWith(font.ellipsis));
        QVERIFY(laidOut.boundingRect().height() <= std::max(box.height(), 18.0));
        QVERIFY(whole.startsWith(QString(shown).chopped(font.ellipsis.size()).remove(u' ')));
    }

    // A narrow column (a week at a phone's width) never shows a word a piece a line: lines break
    // between words only; a word wider than the column is cut short with an ellipsis, and one
    // that fits a line of its own is never cut, unless the height runs out on its line.
    void entryTextBreaksOnlyBetweenWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");

        const QString appointment = u"11:15\nÉclair [CM]\nPistache (Bichon Maltais)\n"
                                    u"Toilettage complet"_s;
        for (const double width : {24.0, 36.0, 48.0, 60.0}) {
            QTest::addRow("appointment, %g wide", width) << appointment << width;
            QTest::addRow("breed, %g wide", width) << u"Bichon Maltais Bouvier Bernois"_s << width;
        }
    }

    void entryTextBreaksOnlyBetweenWords()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        const CalendarEntryFont font;
        const QFontMetricsF metrics(font.font);
        const QStringList words = text.split(QRegularExpression(u"\\s+"_s));
        const QStringList lines = CalendarEntryText(text, font, QSizeF(width, 400)).lines();
        QVERIFY(!lines.isEmpty());
        QStringList shownWords;
        for (const QString &line : lines) {
            const bool cut = line.endsWith(font.ellipsis);
            QStringList inLine = QString(line)
                                     .chopped(cut ? font.ellipsis.size() : 0)
                                     .split(u' ', Qt::SkipEmptyParts);
            if (cut) {
                // The word cut short is wider than the column on its own.
                const QString word =
                    words.value(shownWords.size() + std::max<qsizetype>(inLine.size(), 1) - 1);
                QVERIFY2(inLine.isEmpty() || word.startsWith(inLine.last()), qPrintable(line));
                QVERIFY2(metrics.horizontalAdvance(word) > width, qPrintable(word));
                if (inLine.isEmpty())
                    inLine.append(word);
                else
                    inLine.last() = word;
            }
            shownWords.append(inLine);
        }
        // All of the text, a whole word at a time, in its order.
        QCOMPARE(shownWords, words);
    }

    void selectionAndTodayAreDrawn()
    {
        LoadedCalendar loaded(View::Week, seededItems(), windowSize);
        loaded.state.controller()->setSelectedDate(at(u"2024-03-15 11:20"_s));
        QVERIFY(loaded.ready());
        QQuickItem *slot = itemNamed(loaded.calendar.get(), u"selectedSlot"_s);
        QVERIFY(slot);
        QVERIFY(slot->isVisible());
        // Friday's column, 11:15 to 11:30.
        QCOMPARE(rectIn(loaded.calendar.get(), slot),
                 QRectF(40 + 5 * 100, loaded.state.gridTop() + 21 * 25, 100, 25));

        const QList<QQuickItem *> marks = itemsNamed(loaded.calendar.get(), u"todayMark"_s);
        QStringList markedDates;
        for (QQuickItem *mark : marks) {
            if (mark->isVisible())
                markedDates.append(mark->parentItem()->property("text").toString());
        }
        QCOMPARE(markedDates, QStringList{u"13"_s});

        loaded.state.controller()->setView(View::Month);
        QVERIFY(!slot->isVisible());
        QList<QRectF> selectedRows;
        for (const CalendarRow &row : loaded.state.monthCells()->rows()) {
            if (row.isSelected)
                selectedRows.append(row.rect);
        }
        QCOMPARE(selectedRows.size(), 1);
        QList<QRectF> selectedCells;
        for (QQuickItem *cell : itemsNamed(loaded.calendar.get(), u"monthCell"_s)) {
            if (itemNamed(cell, u"selectedCell"_s)->isVisible())
                selectedCells.append(rectIn(loaded.calendar.get(), cell));
        }
        QCOMPARE(selectedCells, selectedRows);
    }

    void monthCellShowsDotsAndTheRest()
    {
        QList<CalendarCaseHoraire> busy;
        for (int i = 0; i < 7; ++i) {
            const QString from = u"2024-03-20 %1:00"_s.arg(8 + i, 2, 10, QChar(u'0'));
            const QString to = u"2024-03-20 %1:30"_s.arg(8 + i, 2, 10, QChar(u'0'));
            busy.append(item(u"RDV %1"_s.arg(i), from, to));
        }
        LoadedCalendar loaded(View::Month, busy, windowSize);
        QVERIFY(loaded.ready());
        const CalendarRow *busyRow = nullptr;
        for (const CalendarRow &row : loaded.state.monthCells()->rows()) {
            if (row.day == QDate(2024, 3, 20))
                busyRow = &row;
        }
        QVERIFY(busyRow);
        QVERIFY(busyRow->moreCount > 0);
        QQuickItem *busyCell = nullptr;
        for (QQuickItem *cell : itemsNamed(loaded.calendar.get(), u"monthCell"_s)) {
            if (rectIn(loaded.calendar.get(), cell) == busyRow->rect)
                busyCell = cell;
        }
        QVERIFY(busyCell);
        QCOMPARE(itemsNamed(busyCell, u"indicatorDot"_s).size(), busyRow->dots.size());
        QQuickItem *more = itemNamed(busyCell, u"moreEntries"_s);
        QVERIFY(more && more->isVisible());
        QCOMPARE(more->property("text").toString(), u"+%1"_s.arg(busyRow->moreCount));
    }

    void gesturesReachTheState_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("longPress");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<Element>("element");
        QTest::addColumn<QStringList>("items");

        // Week columns are 100 wide from x 40; the grid starts under the all-day line.
        const double gridTop = 24 + 48 + 20;
        const QPointF onBain(40 + 2 * 100 + 10, gridTop + 12 * 25 + 5);
        const QPointF emptySlot(40 + 4 * 100 + 50, gridTop + 8 * 25 + 30);
        for (const bool longPress : {false, true}) {
            const char *gesture = longPress ? "long press" : "tap";
            QTest::addRow("week, %s on an item", gesture)
                << View::Week << onBain << longPress << at(u"2024-03-12 09:00"_s) << Element::Item
                << QStringList{u"Bain Pistache"_s};
            QTest::addRow("week, %s on an empty slot", gesture)
                << View::Week << emptySlot << longPress << at(u"2024-03-14 08:15"_s)
                << Element::TimeSlot << QStringList{};
            QTest::addRow("week, %s on the all-day item", gesture)
                << View::Week << QPointF(40 + 4 * 100 + 50, 24 + 48 + 5) << longPress
                << at(u"2024-03-14 00:00"_s) << Element::Item << QStringList{u"Vacances"_s};
            QTest::addRow("week, %s on the title", gesture)
                << View::Week << QPointF(300, 10) << longPress << at(u"2024-03-12 00:00"_s)
                << Element::Header << QStringList{};
            QTest::addRow("month, %s on a day with two items", gesture)
                << View::Month << QPointF(2 * 740.0 / 7 + 5, 72 + 2 * (700 - 72) * 0.7 / 6 + 5)
                << longPress << at(u"2024-03-12 00:00"_s) << Element::MonthCell
                << QStringList{u"Bain Pistache"_s, u"Coupe Câline"_s};
        }
        // The agenda lists the selected day: the 12th until another is chosen.
        QTest::addRow("month, tap on the agenda's second line")
            << View::Month << QPointF(300, 72 + (700 - 72) * 0.7 + 48 + 10) << false
            << at(u"2024-03-12 00:00"_s) << Element::Item << QStringList{u"Coupe Câline"_s};
    }

    void gesturesReachTheState()
    {
        QFETCH(View, view);
        QFETCH(QPointF, point);
        QFETCH(bool, longPress);
        QFETCH(QDateTime, date);
        QFETCH(Element, element);
        QFETCH(QStringList, items);

        LoadedCalendar loaded(view, seededItems(), windowSize);
        QVERIFY(loaded.ready());
        GestureLog log;
        log.follow(loaded.state);
        const QPoint windowPoint = loaded.windowPoint(point);
        if (longPress) {
            QTest::mousePress(&loaded.window, Qt::LeftButton, {}, windowPoint);
            QTRY_COMPARE(log.events.size(), 2);
            QTest::mouseRelease(&loaded.window, Qt::LeftButton, {}, windowPoint);
        } else {
            QTest::mouseClick(&loaded.window, Qt::LeftButton, {}, windowPoint);
        }

        QCOMPARE(log.events, (QStringList{u"down"_s, longPress ? u"longPress"_s : u"tap"_s}));
        // The window's point, which anchors the menus, wherever the window stands.
        QCOMPARE(log.pointerPositions.first(), QPointF(windowPoint));
        const CalendarTapDetails &details = log.details.first();
        QCOMPARE(details.date, date);
        QCOMPARE(details.element, element);
        QCOMPARE(namesOf(details.items), items);
        QCOMPARE(loaded.state.controller()->selectedDate(), date);
    }

    void scrollingFeedsScrollYAndTheCalendarStillScrolls()
    {
        LoadedCalendar loaded(View::Day, seededItems(), windowSize);
        QVERIFY(loaded.ready());
        GestureLog log;
        log.follow(loaded.state);
        QQuickItem *grid = itemNamed(loaded.calendar.get(), u"timeGrid"_s);
        QVERIFY(grid);

        loaded.dragUp(QPointF(300, 500), 300);
        QTRY_VERIFY(!grid->property("moving").toBool());
        const double scrolled = loaded.state.scrollY();
        QVERIFY2(scrolled > 100, qPrintable(QString::number(scrolled)));
        QCOMPARE(scrolled, grid->property("contentY").toDouble());
        // A drag is no tap and no long press.
        QCOMPARE(log.events, QStringList{u"down"_s});

        // The items moved with the grid, and a tap finds the slot under the finger.
        const CalendarRow &bain = loaded.state.timedItems()->rows().first();
        auto *timed =
            qobject_cast<CalendarEntriesItem *>(itemNamed(loaded.calendar.get(), u"timedItems"_s));
        QVERIFY(timed);
        QCOMPARE(entryRectsIn(loaded.calendar.get(), timed).first().topLeft(),
                 bain.rect.topLeft() + QPointF(0, loaded.state.gridTop() - scrolled));
        const QPointF onBain =
            bain.rect.topLeft() + QPointF(5, loaded.state.gridTop() - scrolled + 30);
        QTest::mouseClick(&loaded.window, Qt::LeftButton, {}, loaded.windowPoint(onBain));
        QCOMPARE(log.events.last(), u"tap"_s);
        QCOMPARE(log.details.last().date, at(u"2024-03-12 09:15"_s));
        QCOMPARE(namesOf(log.details.last().items), QStringList{u"Bain Pistache"_s});
    }

    void theMonthAgendaScrollsOnItsOwn()
    {
        QList<CalendarCaseHoraire> many;
        for (int i = 0; i < 12; ++i) {
            const QString hour = u"%1"_s.arg(8 + i, 2, 10, QChar(u'0'));
            many.append(item(u"RDV %1"_s.arg(i), u"2024-03-12 "_s + hour + u":00"_s,
                             u"2024-03-12 "_s + hour + u":45"_s));
        }
        LoadedCalendar loaded(View::Month, many, windowSize);
        QVERIFY(loaded.ready());
        QQuickItem *agenda = itemNamed(loaded.calendar.get(), u"agendaList"_s);
        QVERIFY(agenda);
        loaded.dragUp(QPointF(300, 690), 150);
        QTRY_VERIFY(!agenda->property("moving").toBool());
        QVERIFY(loaded.state.scrollY() > 50);
        QCOMPARE(loaded.state.scrollY(), agenda->property("contentY").toDouble());

        // Back in the week view the grid's own position counts again.
        loaded.state.controller()->setView(View::Week);
        QCOMPARE(loaded.state.scrollY(), 0.0);
    }

    // Pictures of the three views of a salon's week, to look at. Under a virtual display
    // (QT_QPA_PLATFORM=xcb xvfb-run ...) they have the real look.
    void writesScreenshots_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<QString>("file");
        QTest::newRow("week") << View::Week << u"calendar-week.png"_s;
        QTest::newRow("day") << View::Day << u"calendar-day.png"_s;
        QTest::newRow("month") << View::Month << u"calendar-month.png"_s;
    }

    void writesScreenshots()
    {
        QFETCH(View, view);
        QFETCH(QString, file);
        LoadedCalendar loaded(view, salonWeek(), QSizeF(760, 900));
        loaded.state.controller()->setSelectedDate(at(u"2024-03-12 11:00"_s));
        QVERIFY(loaded.ready());
        QQuickItem *grid = itemNamed(loaded.calendar.get(), u"timeGrid"_s);
        QVERIFY(grid);
        // From 07:00, where the salon's day begins.
        grid->setProperty("contentY", 4 * 25.0);
        QVERIFY(Screenshots::save(&loaded.window, file));
    }
};

QTEST_MAIN(TestCalendarView)
#include "tst_calendar_view.moc"
