#include "core/utils.h"

#include <QLocale>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using MaybeNumber = std::optional<double>;

namespace {

const OptionalText absent;

// Exact texts, so that a number one unit in the last place off, or of the other sign, differs.
QString shown(const MaybeNumber &number)
{
    return number ? QString::number(*number, 'g', 17) : u"(none)"_s;
}

QString shown(const std::optional<qint64> &number)
{
    return number ? QString::number(*number) : u"(none)"_s;
}

} // namespace

class TestUtilsNumbers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void strToDouble_data();
    void strToDouble();
    void fixedText_data();
    void fixedText();
    void shortestText_data();
    void shortestText();
    void shortestTextReadsBack_data() { shortestText_data(); }
    void shortestTextReadsBack();
    void getMoneyFormat_data();
    void getMoneyFormat();
    void getIntFormat_data();
    void getIntFormat();
    void strHeureToMinute_data();
    void strHeureToMinute();
    void strHourToMinutes_data();
    void strHourToMinutes();
    void strMinuteToHour_data();
    void strMinuteToHour();
    void calculateApresTaxes_data();
    void calculateApresTaxes();
    void calculateAvantTaxes_data();
    void calculateAvantTaxes();
};

void TestUtilsNumbers::initTestCase()
{
    // The application runs in French Canada, where the decimal separator is ",".
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
}

void TestUtilsNumbers::strToDouble_data()
{
    QTest::addColumn<OptionalText>("text");
    QTest::addColumn<MaybeNumber>("expected");

    QTest::newRow("point") << OptionalText(u"12.5"_s) << MaybeNumber(12.5);
    QTest::newRow("comma") << OptionalText(u"12,5"_s) << MaybeNumber(12.5);
    QTest::newRow("blanks around") << OptionalText(u" \t12.5\n "_s) << MaybeNumber(12.5);
    QTest::newRow("minus") << OptionalText(u"-3"_s) << MaybeNumber(-3.0);
    QTest::newRow("plus") << OptionalText(u"+3"_s) << MaybeNumber(3.0);
    QTest::newRow("exponent") << OptionalText(u"1.5E-2"_s) << MaybeNumber(0.015);
    QTest::newRow("exponent with comma") << OptionalText(u"2,5e3"_s) << MaybeNumber(2500.0);
    QTest::newRow("no integer digits") << OptionalText(u".5"_s) << MaybeNumber(0.5);
    QTest::newRow("no fraction digits") << OptionalText(u"5."_s) << MaybeNumber(5.0);
    QTest::newRow("negative zero") << OptionalText(u"-0"_s) << MaybeNumber(-0.0);
    QTest::newRow("correctly rounded") << OptionalText(u"0.1"_s) << MaybeNumber(0.1);
    QTest::newRow("both separators") << OptionalText(u"1,234.5"_s) << MaybeNumber();
    QTest::newRow("two points") << OptionalText(u"1.234.5"_s) << MaybeNumber();
    QTest::newRow("group blank") << OptionalText(u"1 234"_s) << MaybeNumber();
    QTest::newRow("empty") << OptionalText(u""_s) << MaybeNumber();
    QTest::newRow("blanks") << OptionalText(u"   "_s) << MaybeNumber();
    QTest::newRow("absent") << absent << MaybeNumber();
    QTest::newRow("word") << OptionalText(u"abc"_s) << MaybeNumber();
    QTest::newRow("trailing letter") << OptionalText(u"12a"_s) << MaybeNumber();
    QTest::newRow("point alone") << OptionalText(u"."_s) << MaybeNumber();
    QTest::newRow("sign alone") << OptionalText(u"-"_s) << MaybeNumber();
    QTest::newRow("exponent alone") << OptionalText(u"e5"_s) << MaybeNumber();
    QTest::newRow("empty exponent") << OptionalText(u"5e"_s) << MaybeNumber();
    QTest::newRow("infinity") << OptionalText(u"inf"_s) << MaybeNumber();
    QTest::newRow("Infinity") << OptionalText(u"Infinity"_s) << MaybeNumber();
    QTest::newRow("nan") << OptionalText(u"nan"_s) << MaybeNumber();
    QTest::newRow("hexadecimal") << OptionalText(u"0x1A"_s) << MaybeNumber();
    QTest::newRow("too large") << OptionalText(u"1e400"_s) << MaybeNumber();
    QTest::newRow("too small") << OptionalText(u"1e-400"_s) << MaybeNumber();
    QTest::newRow("Arabic-Indic digits") << OptionalText(u"٣٫٥"_s) << MaybeNumber();
    QTest::newRow("full-width digits") << OptionalText(u"１２"_s) << MaybeNumber();
    // Plain texts are read by a short path; these sit at its edges.
    QTest::newRow("minus and no integer digits") << OptionalText(u"-.5"_s) << MaybeNumber(-0.5);
    QTest::newRow("minus and point alone") << OptionalText(u"-."_s) << MaybeNumber();
    QTest::newRow("two minuses") << OptionalText(u"--1"_s) << MaybeNumber();
    QTest::newRow("minus inside") << OptionalText(u"1-2"_s) << MaybeNumber();
    QTest::newRow("thirty-two digits") << OptionalText(u"12345678901234567890123456789012"_s)
                                       << MaybeNumber(12345678901234567890123456789012.0);
    QTest::newRow("more digits than the short path holds")
        << OptionalText(u"1"_s + QString(40, u'0') + u".5"_s) << MaybeNumber(1e40);
    QTest::newRow("plain digits too large")
        << OptionalText(u"1"_s + QString(400, u'0')) << MaybeNumber();
    QTest::newRow("plain digits too small")
        << OptionalText(u"0."_s + QString(400, u'0') + u"1"_s) << MaybeNumber();
    QTest::newRow("tiny but within range")
        << OptionalText(u"0.000000000000000000000000000001"_s) << MaybeNumber(1e-30);
}

void TestUtilsNumbers::strToDouble()
{
    QFETCH(OptionalText, text);
    QFETCH(MaybeNumber, expected);
    QCOMPARE(shown(Utils::strToDouble(text)), shown(expected));
}

void TestUtilsNumbers::fixedText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("exact tie up") << 0.125 << 2 << u"0.13"_s;
    QTest::newRow("tie on an even digit") << 0.625 << 2 << u"0.63"_s;
    QTest::newRow("negative tie") << -0.625 << 2 << u"-0.63"_s;
    QTest::newRow("binary value below") << 2.675 << 2 << u"2.67"_s;
    QTest::newRow("binary value below 1.005") << 1.005 << 2 << u"1.00"_s;
    QTest::newRow("half to whole") << 2.5 << 0 << u"3"_s;
    QTest::newRow("one half") << 0.5 << 0 << u"1"_s;
    QTest::newRow("negative half") << -2.5 << 0 << u"-3"_s;
    QTest::newRow("carry into a new digit") << 99.5 << 0 << u"100"_s;
    QTest::newRow("carry across the point") << 9.9951 << 2 << u"10.00"_s;
    QTest::newRow("padded") << 100.0 << 2 << u"100.00"_s;
    QTest::newRow("zero") << 0.0 << 2 << u"0.00"_s;
    QTest::newRow("negative zero") << -0.0 << 2 << u"0.00"_s;
    QTest::newRow("negative rounded to zero") << -0.001 << 2 << u"0.00"_s;
    QTest::newRow("negative rounded to zero, no decimals") << -0.4 << 0 << u"0"_s;
    QTest::newRow("just below a tie") << 114.975 << 2 << u"114.97"_s;
    QTest::newRow("large") << 1e21 << 0 << u"1000000000000000000000"_s;
    QTest::newRow("exact expansion") << 0.1 << 20 << u"0.10000000000000000555"_s;
    QTest::newRow("smallest double") << 5e-324 << 2 << u"0.00"_s;
    QTest::newRow("negative decimals") << 2.5 << -1 << u"3"_s;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 2 << u"inf"_s;
}

void TestUtilsNumbers::fixedText()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(Utils::fixedText(value, decimals), expected);
}

void TestUtilsNumbers::shortestText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << 1.0 << u"1.0"_s;
    QTest::newRow("nine") << 9.0 << u"9.0"_s;
    QTest::newRow("half") << 1.5 << u"1.5"_s;
    QTest::newRow("quarter") << 14.25 << u"14.25"_s;
    QTest::newRow("sixth") << 1.0 / 6 << u"0.16666666666666666"_s;
    QTest::newRow("third") << 1.0 / 3 << u"0.3333333333333333"_s;
    QTest::newRow("one minute to midnight") << 1439.0 / 60 << u"23.983333333333334"_s;
    QTest::newRow("tenth") << 0.1 << u"0.1"_s;
    QTest::newRow("zero") << 0.0 << u"0.0"_s;
    QTest::newRow("negative zero") << -0.0 << u"-0.0"_s;
    QTest::newRow("negative") << -2.5 << u"-2.5"_s;
    QTest::newRow("hundred") << 100.0 << u"100.0"_s;
    QTest::newRow("just below 10^21") << 1e20 << u"100000000000000000000.0"_s;
    QTest::newRow("long integer") << 123456789012345680000.0 << u"123456789012345680000.0"_s;
    QTest::newRow("10^21") << 1e21 << u"1.0e+21"_s;
    QTest::newRow("above 10^21") << 1.5e21 << u"1.5e+21"_s;
    QTest::newRow("largest double")
        << std::numeric_limits<double>::max() << u"1.7976931348623157e+308"_s;
    QTest::newRow("10^-6") << 1e-6 << u"0.000001"_s;
    QTest::newRow("above 10^-6") << 1.5e-6 << u"0.0000015"_s;
    QTest::newRow("below 10^-6") << 9.99e-7 << u"9.99e-7"_s;
    QTest::newRow("10^-7") << 1e-7 << u"1.0e-7"_s;
    QTest::newRow("negative small") << -1e-7 << u"-1.0e-7"_s;
    QTest::newRow("smallest double") << 5e-324 << u"5.0e-324"_s;
}

void TestUtilsNumbers::shortestText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(Utils::shortestText(value), expected);
}

void TestUtilsNumbers::shortestTextReadsBack()
{
    QFETCH(double, value);
    QCOMPARE(shown(Utils::strToDouble(Utils::shortestText(value))), shown(MaybeNumber(value)));
}

void TestUtilsNumbers::getMoneyFormat_data()
{
    QTest::addColumn<OptionalText>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("comma") << OptionalText(u"12,5"_s) << u"12.50"_s;
    QTest::newRow("tie") << OptionalText(u"0.125"_s) << u"0.13"_s;
    QTest::newRow("below a tie") << OptionalText(u"2.675"_s) << u"2.67"_s;
    QTest::newRow("blanks around") << OptionalText(u" 7 "_s) << u"7.00"_s;
    QTest::newRow("negative") << OptionalText(u"-3.5"_s) << u"-3.50"_s;
    QTest::newRow("both separators") << OptionalText(u"1,234.5"_s) << u"0.00"_s;
    QTest::newRow("not a number") << OptionalText(u"abc"_s) << u"0.00"_s;
    QTest::newRow("empty") << OptionalText(u""_s) << u"0.00"_s;
    QTest::newRow("absent") << absent << u"0.00"_s;
}

void TestUtilsNumbers::getMoneyFormat()
{
    QFETCH(OptionalText, text);
    QFETCH(QString, expected);
    QCOMPARE(Utils::getMoneyFormat(text), expected);
}

void TestUtilsNumbers::getIntFormat_data()
{
    QTest::addColumn<OptionalText>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("blanks") << OptionalText(u"   "_s) << u"0"_s;
    QTest::newRow("empty") << OptionalText(u""_s) << u"0"_s;
    QTest::newRow("absent") << absent << u"0"_s;
    QTest::newRow("half up") << OptionalText(u"12.5"_s) << u"13"_s;
    QTest::newRow("comma down") << OptionalText(u"12,4"_s) << u"12"_s;
    QTest::newRow("negative half") << OptionalText(u"-2.5"_s) << u"-3"_s;
    QTest::newRow("negative to zero") << OptionalText(u"-0.4"_s) << u"0"_s;
    QTest::newRow("exponent") << OptionalText(u"1e3"_s) << u"1000"_s;
    QTest::newRow("not a number") << OptionalText(u"douze"_s) << u"0"_s;
}

void TestUtilsNumbers::getIntFormat()
{
    QFETCH(OptionalText, text);
    QFETCH(QString, expected);
    QCOMPARE(Utils::getIntFormat(text), expected);
}

void TestUtilsNumbers::strHeureToMinute_data()
{
    QTest::addColumn<OptionalText>("text");
    QTest::addColumn<std::optional<qint64>>("expected");
    using Minutes = std::optional<qint64>;

    QTest::newRow("hour and a half") << OptionalText(u"1.5"_s) << Minutes(90);
    QTest::newRow("half past nine") << OptionalText(u"9.5"_s) << Minutes(570);
    QTest::newRow("half minute up") << OptionalText(u"0.125"_s) << Minutes(8);
    QTest::newRow("negative half minute") << OptionalText(u"-0.125"_s) << Minutes(-8);
    QTest::newRow("below half a minute") << OptionalText(u"0.0083"_s) << Minutes(0);
    QTest::newRow("blanks around") << OptionalText(u" 2 "_s) << Minutes(120);
    QTest::newRow("comma") << OptionalText(u"1,5"_s) << Minutes(90);
    QTest::newRow("both separators") << OptionalText(u"1,234.5"_s) << Minutes();
    QTest::newRow("empty") << OptionalText(u""_s) << Minutes();
    QTest::newRow("absent") << absent << Minutes();
    QTest::newRow("largest") << OptionalText(u"1e17"_s) << Minutes(6'000'000'000'000'000'000);
    QTest::newRow("past a whole number") << OptionalText(u"1e18"_s) << Minutes();
}

void TestUtilsNumbers::strHeureToMinute()
{
    QFETCH(OptionalText, text);
    QFETCH(std::optional<qint64>, expected);
    QCOMPARE(shown(Utils::strHeureToMinute(text)), shown(expected));
}

void TestUtilsNumbers::strHourToMinutes_data()
{
    QTest::addColumn<OptionalText>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("point") << OptionalText(u"1.5"_s) << u"90"_s;
    QTest::newRow("comma") << OptionalText(u"1,5"_s) << u"90"_s;
    QTest::newRow("half minute up") << OptionalText(u"0.125"_s) << u"8"_s;
    QTest::newRow("exponent form on the way")
        << OptionalText(u"1e20"_s) << u"6000000000000000000000"_s;
    QTest::newRow("overflows to infinity") << OptionalText(u"1e307"_s) << u"0"_s;
    QTest::newRow("not a number") << OptionalText(u"abc"_s) << u"0"_s;
    QTest::newRow("absent") << absent << u"0"_s;
}

void TestUtilsNumbers::strHourToMinutes()
{
    QFETCH(OptionalText, text);
    QFETCH(QString, expected);
    QCOMPARE(Utils::strHourToMinutes(text), expected);
}

void TestUtilsNumbers::strMinuteToHour_data()
{
    QTest::addColumn<OptionalText>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ninety") << OptionalText(u"90"_s) << u"1.5"_s;
    QTest::newRow("sixty") << OptionalText(u"60"_s) << u"1.0"_s;
    QTest::newRow("ten") << OptionalText(u"10"_s) << u"0.16666666666666666"_s;
    QTest::newRow("one minute to midnight") << OptionalText(u"1439"_s) << u"23.983333333333334"_s;
    QTest::newRow("comma") << OptionalText(u"90,0"_s) << u"1.5"_s;
    QTest::newRow("negative") << OptionalText(u"-30"_s) << u"-0.5"_s;
    QTest::newRow("not a number") << OptionalText(u"abc"_s) << u"0"_s;
    QTest::newRow("absent") << absent << u"0"_s;
}

void TestUtilsNumbers::strMinuteToHour()
{
    QFETCH(OptionalText, text);
    QFETCH(QString, expected);
    QCOMPARE(Utils::strMinuteToHour(text), expected);
}

void TestUtilsNumbers::calculateApresTaxes_data()
{
    QTest::addColumn<OptionalText>("amount");
    QTest::addColumn<OptionalText>("tps");
    QTest::addColumn<OptionalText>("tvq");
    QTest::addColumn<MaybeNumber>("expected");

    const OptionalText tps(u"0.05"_s);
    const OptionalText tvq(u"0.09975"_s);
    QTest::newRow("sum just below a half cent")
        << OptionalText(u"100"_s) << tps << tvq << MaybeNumber(114.97);
    // A fused multiply-add would give 436.91 here.
    QTest::newRow("each product rounded")
        << OptionalText(u"380"_s) << tps << tvq << MaybeNumber(436.90);
    QTest::newRow("commas") << OptionalText(u"100,00"_s) << OptionalText(u"0,05"_s)
                            << OptionalText(u"0,09975"_s) << MaybeNumber(114.97);
    QTest::newRow("no taxes") << OptionalText(u"12.345"_s) << OptionalText(u"0"_s)
                              << OptionalText(u"0"_s) << MaybeNumber(12.35);
    QTest::newRow("unreadable amount") << OptionalText(u"abc"_s) << tps << tvq << MaybeNumber();
    QTest::newRow("absent rate") << OptionalText(u"100"_s) << absent << tvq << MaybeNumber();
    QTest::newRow("overflow") << OptionalText(u"1e308"_s) << OptionalText(u"1"_s)
                              << OptionalText(u"1"_s) << MaybeNumber();
}

void TestUtilsNumbers::calculateApresTaxes()
{
    QFETCH(OptionalText, amount);
    QFETCH(OptionalText, tps);
    QFETCH(OptionalText, tvq);
    QFETCH(MaybeNumber, expected);
    QCOMPARE(shown(Utils::calculateApresTaxes(amount, tps, tvq)), shown(expected));
}

void TestUtilsNumbers::calculateAvantTaxes_data()
{
    QTest::addColumn<OptionalText>("amount");
    QTest::addColumn<OptionalText>("tps");
    QTest::addColumn<OptionalText>("tvq");
    QTest::addColumn<MaybeNumber>("expected");

    const OptionalText tps(u"0.05"_s);
    const OptionalText tvq(u"0.09975"_s);
    QTest::newRow("back to the price")
        << OptionalText(u"114.97"_s) << tps << tvq << MaybeNumber(100.0);
    QTest::newRow("rounded to the cent")
        << OptionalText(u"10"_s) << tps << tvq << MaybeNumber(8.70);
    QTest::newRow("commas") << OptionalText(u"114,97"_s) << OptionalText(u"0,05"_s)
                            << OptionalText(u"0,09975"_s) << MaybeNumber(100.0);
    QTest::newRow("unreadable rate")
        << OptionalText(u"100"_s) << OptionalText(u"5 %"_s) << tvq << MaybeNumber();
    QTest::newRow("absent amount") << absent << tps << tvq << MaybeNumber();
    QTest::newRow("zero denominator") << OptionalText(u"100"_s) << OptionalText(u"-0.5"_s)
                                      << OptionalText(u"-0.5"_s) << MaybeNumber();
}

void TestUtilsNumbers::calculateAvantTaxes()
{
    QFETCH(OptionalText, amount);
    QFETCH(OptionalText, tps);
    QFETCH(OptionalText, tvq);
    QFETCH(MaybeNumber, expected);
    QCOMPARE(shown(Utils::calculateAvantTaxes(amount, tps, tvq)), shown(expected));
}

QTEST_GUILESS_MAIN(TestUtilsNumbers)
#include "tst_utils_numbers.moc"
