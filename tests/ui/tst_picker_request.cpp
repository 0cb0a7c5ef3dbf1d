#include <ui/uiServices.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;
using Mode = PickerRequest::Mode;
using Wheel = PickerRequest::Wheel;

// The one picker every screen opens: what its wheels hold and what a confirmation reports,
// whatever the wheels were turned to.
class TestPickerRequest : public QObject
{
    Q_OBJECT

private slots:
    void confirmationReports_data();
    void confirmationReports();
    void wheelsFollowTheMode_data();
    void wheelsFollowTheMode();
    void dayWheelIsAsLongAsItsMonth_data();
    void dayWheelIsAsLongAsItsMonth();
    void opensWithinItsLimits();
    void wheelsConfirmByTheirIndexes();
    void monthCalendarTurnsItsPages();
    void closesOnceAndReportsOnlyToALiveScreen();
    void aNewPickerTakesThePlaceOfTheOneShown();
};

namespace {

struct Chosen
{
    QDate date;
    QTime time;
};

// A picker of `mode` between 1900-01-01 and `maximum`, opened on 2024-03-05 14:30; what it
// reported, if anything, lands in `chosen`.
PickerRequest *openPicker(Mode mode, std::optional<Chosen> &chosen, QObject *context,
                          QDate maximum = QDate(3000, 12, 31))
{
    PickerRequest::Options options;
    options.mode = mode;
    options.maximum = maximum;
    return new PickerRequest(options, QDate(2024, 3, 5), QTime(14, 30),
                             {context,
                              [&chosen](const QDate &date, const QTime &time) {
                                  chosen = Chosen{date, time};
                              }},
                             context);
}

} // namespace

void TestPickerRequest::confirmationReports_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QList<int>>("confirmed");
    // Invalid when nothing is reported.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");

    const QTime opening(14, 30);
    const QDate opened(2024, 3, 5);
    QTest::newRow("a date") << Mode::Date << QList{2024, 12, 3, 8, 5} << QDate(2024, 12, 3)
                            << opening;
    QTest::newRow("February 31 of a common year")
        << Mode::Date << QList{2023, 2, 31, 0, 0} << QDate(2023, 2, 28) << opening;
    QTest::newRow("February 30 of a leap year")
        << Mode::Date << QList{2024, 2, 30, 0, 0} << QDate(2024, 2, 29) << opening;
    QTest::newRow("1900 is no leap year")
        << Mode::Date << QList{1900, 2, 29, 0, 0} << QDate(1900, 2, 28) << opening;
    QTest::newRow("2000 is one") << Mode::Date << QList{2000, 2, 30, 0, 0} << QDate(2000, 2, 29)
                                 << opening;
    QTest::newRow("day 0 is the first")
        << Mode::Date << QList{2024, 4, 0, 0, 0} << QDate(2024, 4, 1) << opening;
    QTest::newRow("before the first day allowed")
        << Mode::Date << QList{1850, 6, 1, 0, 0} << QDate(1900, 1, 1) << opening;
    QTest::newRow("after the last day allowed")
        << Mode::Date << QList{3024, 4, 1, 0, 0} << QDate(3000, 12, 31) << opening;
    QTest::newRow("month 13") << Mode::Date << QList{2024, 13, 1, 0, 0} << QDate() << QTime();
    QTest::newRow("month 0") << Mode::Date << QList{2024, 0, 1, 0, 0} << QDate() << QTime();
    QTest::newRow("a date ignores the time")
        << Mode::Date << QList{2024, 1, 2, 24, 0} << QDate(2024, 1, 2) << opening;

    QTest::newRow("a time") << Mode::Time << QList{0, 0, 0, 8, 5} << opened << QTime(8, 5);
    QTest::newRow("the last minute")
        << Mode::Time << QList{0, 0, 0, 23, 59} << opened << QTime(23, 59);
    QTest::newRow("hour 24") << Mode::Time << QList{0, 0, 0, 24, 0} << QDate() << QTime();
    QTest::newRow("minute 60") << Mode::Time << QList{0, 0, 0, 8, 60} << QDate() << QTime();

    QTest::newRow("a date and time")
        << Mode::DateTime << QList{2024, 12, 3, 8, 5} << QDate(2024, 12, 3) << QTime(8, 5);
    // The clock moved from 2:00 to 3:00 that night: the hour chosen is kept all the same.
    QTest::newRow("an hour the clock skips")
        << Mode::DateTime << QList{2024, 3, 10, 2, 30} << QDate(2024, 3, 10) << QTime(2, 30);
    QTest::newRow("a date and no time")
        << Mode::DateTime << QList{2024, 3, 10, -1, 30} << QDate() << QTime();
}

void TestPickerRequest::confirmationReports()
{
    QFETCH(Mode, mode);
    QFETCH(QList<int>, confirmed);
    QFETCH(QDate, date);
    QFETCH(QTime, time);

    QObject screen;
    std::optional<Chosen> chosen;
    PickerRequest *picker = openPicker(mode, chosen, &screen);
    QSignalSpy closed(picker, &PickerRequest::closed);
    picker->confirmDateTime(confirmed[0], confirmed[1], confirmed[2], confirmed[3], confirmed[4]);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(chosen.has_value(), date.isValid());
    if (chosen) {
        QCOMPARE(chosen->date, date);
        QCOMPARE(chosen->time, time);
    }
}

void TestPickerRequest::wheelsFollowTheMode_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<PickerRequest::Look>("look");
    QTest::addColumn<bool>("yearFirst");
    QTest::addColumn<QList<int>>("wheels");
    // The labels of the wheels' first values and of their 10th (the 3rd for the months).
    QTest::addColumn<QStringList>("labels");

    const auto ints = [](std::initializer_list<Wheel> wheels) {
        QList<int> values;
        for (const Wheel wheel : wheels)
            values.append(static_cast<int>(wheel));
        return values;
    };
    QTest::newRow("date wheels") << Mode::Date << PickerRequest::Look::Wheels << false
                                 << ints({Wheel::Day, Wheel::Month, Wheel::Year})
                                 << QStringList{u"01"_s,   u"10"_s,   u"janvier"_s,
                                                u"mars"_s, u"1900"_s, u"1909"_s};
    QTest::newRow("the sheet says its days")
        << Mode::Date << PickerRequest::Look::Sheet << false
        << ints({Wheel::Day, Wheel::Month, Wheel::Year})
        << QStringList{u"1"_s, u"10"_s, u"janvier"_s, u"mars"_s, u"1900"_s, u"1909"_s};
    QTest::newRow("time") << Mode::Time << PickerRequest::Look::Wheels << false
                          << ints({Wheel::Hour, Wheel::Minute})
                          << QStringList{u"00"_s, u"09"_s, u"00"_s, u"09"_s};
    QTest::newRow("date and time, year first")
        << Mode::DateTime << PickerRequest::Look::Wheels << true
        << ints({Wheel::Year, Wheel::Month, Wheel::Day, Wheel::Hour, Wheel::Minute})
        << QStringList{u"1900"_s, u"1909"_s, u"01"_s, u"03"_s, u"01"_s,
                       u"10"_s,   u"00"_s,   u"09"_s, u"00"_s, u"09"_s};
}

void TestPickerRequest::wheelsFollowTheMode()
{
    QFETCH(Mode, mode);
    QFETCH(PickerRequest::Look, look);
    QFETCH(bool, yearFirst);
    QFETCH(QList<int>, wheels);
    QFETCH(QStringList, labels);

    PickerRequest::Options options;
    options.mode = mode;
    options.look = look;
    options.yearFirst = yearFirst;
    const PickerRequest picker(options, QDate(2024, 3, 5), QTime(14, 30), {});
    QCOMPARE(picker.wheels(), wheels);
    QStringList shown;
    for (const int value : wheels) {
        const auto wheel = static_cast<Wheel>(value);
        shown << picker.label(wheel, 0) << picker.label(wheel, wheel == Wheel::Month ? 2 : 9);
    }
    QCOMPARE(shown, labels);
}

void TestPickerRequest::dayWheelIsAsLongAsItsMonth_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");

    QTest::newRow("January") << 2023 << 1 << 31;
    QTest::newRow("April") << 2023 << 4 << 30;
    QTest::newRow("February of a common year") << 2023 << 2 << 28;
    QTest::newRow("February of a leap year") << 2024 << 2 << 29;
    QTest::newRow("February 1900") << 1900 << 2 << 28;
    QTest::newRow("February 2000") << 2000 << 2 << 29;
    QTest::newRow("December 3000") << 3000 << 12 << 31;
}

void TestPickerRequest::dayWheelIsAsLongAsItsMonth()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);

    const PickerRequest picker({}, QDate(2024, 3, 5), {}, {});
    QCOMPARE(picker.count(Wheel::Day, year - 1900, month - 1), days);
    QCOMPARE(picker.count(Wheel::Year, 0, 0), 1101);
    QCOMPARE(picker.count(Wheel::Minute, 0, 0), 60);
}

void TestPickerRequest::opensWithinItsLimits()
{
    PickerRequest::Options options;
    options.minimum = QDate(2000, 1, 1);
    options.maximum = QDate(2101, 1, 1);
    const PickerRequest late(options, QDate(2200, 6, 15), QTime(9, 5, 30), {});
    QCOMPARE(late.date(), QDate(2101, 1, 1));
    QCOMPARE(late.time(), QTime(9, 5));
    QCOMPARE(late.shownIndex(Wheel::Year), 101);
    QCOMPARE(late.shownIndex(Wheel::Month), 0);
    QCOMPARE(late.shownIndex(Wheel::Minute), 5);
    const PickerRequest early(options, QDate(1999, 12, 31), {}, {});
    QCOMPARE(early.date(), QDate(2000, 1, 1));
}

void TestPickerRequest::wheelsConfirmByTheirIndexes()
{
    QObject screen;
    std::optional<Chosen> chosen;
    PickerRequest *picker = openPicker(Mode::DateTime, chosen, &screen, QDate(2101, 1, 1));
    QList<int> indexes(5);
    indexes[int(Wheel::Day)] = 30;
    indexes[int(Wheel::Month)] = 1;
    indexes[int(Wheel::Year)] = 124;
    indexes[int(Wheel::Hour)] = 7;
    indexes[int(Wheel::Minute)] = 45;
    picker->confirmWheels(indexes);
    QVERIFY(chosen);
    QCOMPARE(chosen->date, QDate(2024, 2, 29));
    QCOMPARE(chosen->time, QTime(7, 45));
}

void TestPickerRequest::monthCalendarTurnsItsPages()
{
    QObject screen;
    std::optional<Chosen> chosen;
    PickerRequest *picker = openPicker(Mode::Date, chosen, &screen);
    QCOMPARE(picker->pageTitle(), u"mars 2024"_s);
    picker->turnPage(-3);
    QCOMPARE(picker->pageTitle(), u"décembre 2023"_s);
    picker->turnPage(14);
    QCOMPARE(picker->pageYear(), 2025);
    QCOMPARE(picker->pageMonth(), 2);
    // Choosing a day marks it; only the confirmation reports it.
    picker->choose(2025, 2, 29);
    QCOMPARE(picker->date(), QDate(2024, 3, 5));
    picker->choose(2025, 2, 28);
    QCOMPARE(picker->date(), QDate(2025, 2, 28));
    QVERIFY(!chosen);
    picker->confirmDate(picker->year(), picker->month(), picker->day());
    QCOMPARE(chosen->date, QDate(2025, 2, 28));
}

void TestPickerRequest::closesOnceAndReportsOnlyToALiveScreen()
{
    auto screen = std::make_unique<QObject>();
    QObject holder;
    std::optional<Chosen> chosen;
    PickerRequest *picker = openPicker(Mode::Date, chosen, screen.get());
    picker->setParent(&holder);
    QSignalSpy closed(picker, &PickerRequest::closed);
    picker->cancel();
    picker->confirmDate(2024, 1, 1);
    picker->cancel();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!chosen);

    PickerRequest *orphan = openPicker(Mode::Date, chosen, screen.get());
    orphan->setParent(&holder);
    QSignalSpy orphanClosed(orphan, &PickerRequest::closed);
    screen.reset();
    orphan->confirmDate(2024, 1, 1);
    QCOMPARE(orphanClosed.count(), 1);
    QVERIFY(!chosen);
}

void TestPickerRequest::aNewPickerTakesThePlaceOfTheOneShown()
{
    UiServices ui;
    QObject screen;
    std::optional<Chosen> first;
    std::optional<Chosen> second;
    const auto recordInto = [&screen](std::optional<Chosen> &into) {
        return PickerRequest::Chosen(&screen, [&into](const QDate &date, const QTime &time) {
            into = Chosen{date, time};
        });
    };
    ui.openPicker(PickerRequest::wheelSheet(), QDate(2024, 3, 5), {}, recordInto(first));
    QPointer<PickerRequest> replaced = ui.picker();
    QSignalSpy changed(&ui, &UiServices::pickerChanged);
    ui.openPicker({}, QDate(2024, 4, 1), {}, recordInto(second));
    QVERIFY(ui.picker() != replaced);
    QCOMPARE(ui.picker()->confirmText(), u"OK"_s);
    QTRY_VERIFY(!replaced);
    ui.picker()->confirmDate(2024, 4, 2);
    QCOMPARE(ui.picker(), nullptr);
    QVERIFY(!first);
    QCOMPARE(second->date, QDate(2024, 4, 2));
    QCOMPARE(changed.count(), 3);
}

QTEST_GUILESS_MAIN(TestPickerRequest)
#include "tst_picker_request.moc"
