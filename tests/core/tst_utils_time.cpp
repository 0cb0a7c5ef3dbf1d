#include "core/utils.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const OptionalText absent;

QDateTime localTime(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

} // namespace

class TestUtilsTime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void floatToTimeFormat_data();
    void floatToTimeFormat();
    void timeAndDateParts();
    void getDatePartOfText_data();
    void getDatePartOfText();
    void timeFloatFormat();
    void strTimeFloatFormat_data();
    void strTimeFloatFormat();
    void getDateTimeFromStrings_data();
    void getDateTimeFromStrings();
    void wallClockOnClockChangeDays_data();
    void wallClockOnClockChangeDays();
};

void TestUtilsTime::initTestCase()
{
    QVERIFY2(localTime(2026, 1, 15, 12, 0).offsetFromUtc() == -5 * 3600 &&
                 localTime(2026, 7, 15, 12, 0).offsetFromUtc() == -4 * 3600,
             "run with TZ=America/Montreal");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
}

void TestUtilsTime::floatToTimeFormat_data()
{
    QTest::addColumn<OptionalText>("hours");
    QTest::addColumn<QString>("expected");

    QTest::newRow("half past nine") << OptionalText(u"9.5"_s) << u"09:30"_s;
    QTest::newRow("comma") << OptionalText(u"9,5"_s) << u"09:30"_s;
    QTest::newRow("midnight") << OptionalText(u"0"_s) << u"00:00"_s;
    QTest::newRow("one minute to midnight") << OptionalText(u"23.99"_s) << u"23:59"_s;
    QTest::newRow("last minute, shortest text")
        << OptionalText(u"23.983333333333334"_s) << u"23:59"_s;
    // A time of day alone belongs to no day, so the clocks never skip it.
    QTest::newRow("hour the clocks skip in spring") << OptionalText(u"2.5"_s) << u"02:30"_s;
    QTest::newRow("rounded up to the hour") << OptionalText(u"0.999"_s) << u"01:00"_s;
    QTest::newRow("half minute up") << OptionalText(u"0.125"_s) << u"00:08"_s;
    QTest::newRow("negative half minute") << OptionalText(u"-0.125"_s) << u"23:52"_s;
    QTest::newRow("24 wraps") << OptionalText(u"24"_s) << u"00:00"_s;
    QTest::newRow("25 wraps") << OptionalText(u"25"_s) << u"01:00"_s;
    QTest::newRow("negative counts back") << OptionalText(u"-0.5"_s) << u"23:30"_s;
    QTest::newRow("empty") << OptionalText(u""_s) << u"00:00"_s;
    QTest::newRow("absent") << absent << u"00:00"_s;
    QTest::newRow("not a number") << OptionalText(u"neuf"_s) << u"00:00"_s;
    QTest::newRow("beyond any date") << OptionalText(u"1e15"_s) << u"00:00"_s;
}

void TestUtilsTime::floatToTimeFormat()
{
    QFETCH(OptionalText, hours);
    QFETCH(QString, expected);
    QCOMPARE(Utils::floatToTimeFormat(hours), expected);
}

void TestUtilsTime::timeAndDateParts()
{
    const QDateTime morning = localTime(2026, 3, 8, 4, 5);
    QCOMPARE(Utils::getTimePart(morning), u"04:05"_s);
    QCOMPARE(Utils::getDatePart(morning), u"2026-03-08"_s);
    QCOMPARE(Utils::getTimePart(localTime(2026, 12, 31, 23, 59)), u"23:59"_s);
    QCOMPARE(Utils::getTimePart(QDateTime()), QString());
    QCOMPARE(Utils::getDatePart(QDateTime()), QString());
}

void TestUtilsTime::getDatePartOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptionalText>("expected");

    QTest::newRow("date and time") << u"2026-03-08 10:00:00"_s << OptionalText(u"2026-03-08"_s);
    QTest::newRow("date only") << u"2026-03-08"_s << OptionalText(u"2026-03-08"_s);
    QTest::newRow("too short") << u"2026-03-8"_s << absent;
    QTest::newRow("empty") << QString() << absent;
}

void TestUtilsTime::getDatePartOfText()
{
    QFETCH(QString, text);
    QFETCH(OptionalText, expected);
    QCOMPARE(Utils::getDatePart(text), expected);
}

void TestUtilsTime::timeFloatFormat()
{
    QCOMPARE(Utils::timeFloatFormat(QDateTime(QDate(2026, 6, 1), QTime(9, 30, 45))), 9.5);
    QCOMPARE(Utils::shortestText(Utils::timeFloatFormat(localTime(2026, 6, 1, 23, 59))),
             u"23.983333333333334"_s);
    QCOMPARE(Utils::timeFloatFormat(localTime(2026, 6, 1, 0, 0)), 0.0);
}

void TestUtilsTime::strTimeFloatFormat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("expected");
    using Hours = std::optional<double>;

    QTest::newRow("half past nine") << u"09:30"_s << Hours(9.5);
    QTest::newRow("midnight") << u"00:00"_s << Hours(0.0);
    QTest::newRow("last minute") << u"23:59"_s << Hours(23 + 59 / 60.0);
    QTest::newRow("one-digit hour") << u"9:30"_s << Hours();
    QTest::newRow("one-digit minute") << u"09:3"_s << Hours();
    QTest::newRow("hour 24") << u"24:00"_s << Hours();
    QTest::newRow("minute 60") << u"09:60"_s << Hours();
    QTest::newRow("seconds") << u"09:30:00"_s << Hours();
    QTest::newRow("blank before") << u" 09:30"_s << Hours();
    QTest::newRow("decimal hours") << u"9.5"_s << Hours();
    QTest::newRow("empty") << QString() << Hours();
}

void TestUtilsTime::strTimeFloatFormat()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, expected);
    QCOMPARE(Utils::strTimeFloatFormat(text), expected);
}

void TestUtilsTime::getDateTimeFromStrings_data()
{
    QTest::addColumn<OptionalText>("date");
    QTest::addColumn<OptionalText>("hours");
    QTest::addColumn<QDateTime>("expected");

    const OptionalText june(u"2026-06-15"_s);
    QTest::newRow("half past nine")
        << june << OptionalText(u"9.5"_s) << localTime(2026, 6, 15, 9, 30);
    QTest::newRow("midnight") << june << OptionalText(u"0"_s) << localTime(2026, 6, 15, 0, 0);
    QTest::newRow("half minute up")
        << june << OptionalText(u"0.125"_s) << localTime(2026, 6, 15, 0, 8);
    QTest::newRow("into the next day")
        << june << OptionalText(u"25"_s) << localTime(2026, 6, 16, 1, 0);
    QTest::newRow("back into the day before")
        << june << OptionalText(u"-0.5"_s) << localTime(2026, 6, 14, 23, 30);
    QTest::newRow("comma") << june << OptionalText(u"9,5"_s) << localTime(2026, 6, 15, 9, 30);
    QTest::newRow("not a number") << june << OptionalText(u"9h30"_s) << QDateTime();
    QTest::newRow("empty hours") << june << OptionalText(u""_s) << QDateTime();
    QTest::newRow("absent hours") << june << absent << QDateTime();
    QTest::newRow("absent date") << absent << OptionalText(u"9.5"_s) << QDateTime();
    QTest::newRow("one-digit month")
        << OptionalText(u"2026-6-15"_s) << OptionalText(u"9.5"_s) << QDateTime();
    QTest::newRow("no such day") << OptionalText(u"2026-02-30"_s) << OptionalText(u"9.5"_s)
                                 << QDateTime();
    QTest::newRow("date with a time")
        << OptionalText(u"2026-06-15 08:00"_s) << OptionalText(u"9.5"_s) << QDateTime();
    QTest::newRow("beyond any date") << june << OptionalText(u"1e15"_s) << QDateTime();

    // Dates are read by a short path first; every text it refuses gets the general reading.
    const OptionalText nine(u"9"_s);
    QTest::newRow("leap day") << OptionalText(u"2024-02-29"_s) << nine
                              << localTime(2024, 2, 29, 9, 0);
    QTest::newRow("last day of the year")
        << OptionalText(u"2026-12-31"_s) << nine << localTime(2026, 12, 31, 9, 0);
    QTest::newRow("no leap day") << OptionalText(u"2026-02-29"_s) << nine << QDateTime();
    QTest::newRow("letter among the digits")
        << OptionalText(u"2026-O6-15"_s) << nine << QDateTime();
    QTest::newRow("month 13") << OptionalText(u"2026-13-15"_s) << nine << QDateTime();
    QTest::newRow("month 00") << OptionalText(u"2026-00-15"_s) << nine << QDateTime();
    QTest::newRow("day 31 in April") << OptionalText(u"2026-04-31"_s) << nine << QDateTime();
    QTest::newRow("day 00") << OptionalText(u"2026-06-00"_s) << nine << QDateTime();
    QTest::newRow("year 0000") << OptionalText(u"0000-06-15"_s) << nine << QDateTime();
    QTest::newRow("slashes") << OptionalText(u"2026/06/15"_s) << nine << QDateTime();
    QTest::newRow("blank before") << OptionalText(u" 2026-06-15"_s) << nine << QDateTime();
    QTest::newRow("blank after") << OptionalText(u"2026-06-15 "_s) << nine << QDateTime();
    QTest::newRow("one more digit") << OptionalText(u"2026-06-150"_s) << nine << QDateTime();
    QTest::newRow("five-digit year") << OptionalText(u"12026-06-15"_s) << nine << QDateTime();
    QTest::newRow("empty date") << OptionalText(u""_s) << nine << QDateTime();
}

void TestUtilsTime::getDateTimeFromStrings()
{
    QFETCH(OptionalText, date);
    QFETCH(OptionalText, hours);
    QFETCH(QDateTime, expected);
    const std::optional<QDateTime> actual = Utils::getDateTimeFromStrings(date, hours);
    QCOMPARE(actual.value_or(QDateTime()), expected);
    QCOMPARE(actual.has_value(), expected.isValid());
}

// The hours are the time a wall clock shows, also on the days the clocks change. A time the
// clocks skip moves forward by the skipped hour; on the day they go back, a time that occurs
// twice is its first occurrence.
void TestUtilsTime::wallClockOnClockChangeDays_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("offsetHours");

    const QString forward = u"2026-03-08"_s;
    QTest::newRow("forward: midnight") << forward << u"0"_s << u"2026-03-08 00:00"_s << -5;
    QTest::newRow("forward: before 2:00") << forward << u"1.5"_s << u"2026-03-08 01:30"_s << -5;
    QTest::newRow("forward: last minute before the gap")
        << forward << u"1.9833333333333334"_s << u"2026-03-08 01:59"_s << -5;
    QTest::newRow("forward: 2:00 is skipped") << forward << u"2"_s << u"2026-03-08 03:00"_s << -4;
    QTest::newRow("forward: 2:30 is skipped") << forward << u"2.5"_s << u"2026-03-08 03:30"_s << -4;
    QTest::newRow("forward: 3:00") << forward << u"3"_s << u"2026-03-08 03:00"_s << -4;
    QTest::newRow("forward: half past nine") << forward << u"9.5"_s << u"2026-03-08 09:30"_s << -4;
    QTest::newRow("forward: last minute")
        << forward << u"23.983333333333334"_s << u"2026-03-08 23:59"_s << -4;
    QTest::newRow("forward: into the next day")
        << forward << u"26.5"_s << u"2026-03-09 02:30"_s << -4;
    QTest::newRow("forward: from the day before")
        << u"2026-03-07"_s << u"26.5"_s << u"2026-03-08 03:30"_s << -4;

    const QString back = u"2026-11-01"_s;
    QTest::newRow("back: before 1:00") << back << u"0.5"_s << u"2026-11-01 00:30"_s << -4;
    QTest::newRow("back: 1:30, first time") << back << u"1.5"_s << u"2026-11-01 01:30"_s << -4;
    QTest::newRow("back: 2:00") << back << u"2"_s << u"2026-11-01 02:00"_s << -5;
    QTest::newRow("back: 2:30") << back << u"2.5"_s << u"2026-11-01 02:30"_s << -5;
    QTest::newRow("back: half past nine") << back << u"9.5"_s << u"2026-11-01 09:30"_s << -5;
    QTest::newRow("back: last minute")
        << back << u"23.983333333333334"_s << u"2026-11-01 23:59"_s << -5;
    QTest::newRow("back: back into the day before")
        << back << u"-0.5"_s << u"2026-10-31 23:30"_s << -4;
}

void TestUtilsTime::wallClockOnClockChangeDays()
{
    QFETCH(QString, date);
    QFETCH(QString, hours);
    QFETCH(QString, expected);
    QFETCH(int, offsetHours);

    const std::optional<QDateTime> start = Utils::getDateTimeFromStrings(date, hours);
    QVERIFY(start);
    QCOMPARE(start->toString(u"yyyy-MM-dd HH:mm"_s), expected);
    QCOMPARE(start->offsetFromUtc(), offsetHours * 3600);
}

QTEST_GUILESS_MAIN(TestUtilsTime)
#include "tst_utils_time.moc"
