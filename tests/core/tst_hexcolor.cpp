#include "core/hexColor.h"

#include <QTest>

using namespace Qt::StringLiterals;
using MaybeValue = std::optional<quint32>;

namespace {

QString shown(const MaybeValue &value)
{
    return value ? u"0x"_s + QString::number(*value, 16).toUpper() : u"(none)"_s;
}

} // namespace

class TestHexColor : public QObject
{
    Q_OBJECT

private slots:
    void getColorFromHex_data();
    void getColorFromHex();
    void opaqueColour();
    void halfTransparentColour();
    void noColourFromBadText();
};

void TestHexColor::getColorFromHex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<MaybeValue>("expected");

    const MaybeValue purple(0xFFCA2C92);
    QTest::newRow("hash and lower case") << u"#ca2c92"_s << purple;
    QTest::newRow("no hash") << u"ca2c92"_s << purple;
    QTest::newRow("upper case") << u"CA2C92"_s << purple;
    QTest::newRow("every hash removed") << u"##ca#2c92"_s << purple;
    QTest::newRow("own alpha") << u"80ca2c92"_s << MaybeValue(0x80CA2C92);
    QTest::newRow("own alpha with hash") << u"#80CA2C92"_s << MaybeValue(0x80CA2C92);
    QTest::newRow("transparent") << u"00000000"_s << MaybeValue(0x00000000);
    QTest::newRow("white") << u"FFFFFFFF"_s << MaybeValue(0xFFFFFFFF);
    QTest::newRow("three digits read as a number") << u"fff"_s << MaybeValue(0x00000FFF);
    QTest::newRow("seven digits read as a number") << u"1234567"_s << MaybeValue(0x01234567);
    QTest::newRow("leading zeros that fit") << u"00FFCA2C92"_s << purple;
    QTest::newRow("past 32 bits") << u"1FFCA2C92"_s << MaybeValue();
    QTest::newRow("far past 32 bits") << u"FFFFFFFFFFFFFFFFFF"_s << MaybeValue();
    QTest::newRow("empty") << QString() << MaybeValue();
    QTest::newRow("hash only") << u"#"_s << MaybeValue();
    QTest::newRow("not hexadecimal") << u"#ca2c9g"_s << MaybeValue();
    QTest::newRow("colour name") << u"purple"_s << MaybeValue();
    QTest::newRow("blank before") << u" ca2c92"_s << MaybeValue();
    QTest::newRow("0x prefix") << u"0xca2c92"_s << MaybeValue();
    QTest::newRow("sign") << u"-1"_s << MaybeValue();
    QTest::newRow("plus sign") << u"+ca2c92"_s << MaybeValue();
    QTest::newRow("full-width digits") << u"ＣＡ２Ｃ９２"_s << MaybeValue();
    QTest::newRow("ligature that upper-cases to FF") << u"#ﬀca2c92"_s << MaybeValue();
    QTest::newRow("trailing line feed") << u"#ca2c92\n"_s << MaybeValue();
    QTest::newRow("trailing CRLF") << u"#ca2c92\r\n"_s << MaybeValue();
    QTest::newRow("eight digits and a line feed") << u"80ca2c92\n"_s << MaybeValue();
    QTest::newRow("leading line feed") << u"\n#ca2c92"_s << MaybeValue();
    QTest::newRow("line feed inside") << u"ca2c\n92"_s << MaybeValue();
    QTest::newRow("trailing blank") << u"#ca2c92 "_s << MaybeValue();
    QTest::newRow("tab inside") << u"ca\t2c92"_s << MaybeValue();
    QTest::newRow("trailing NUL") << u"ca2c92"_s + QChar(u'\0') << MaybeValue();
    QTest::newRow("NUL inside") << u"ca2"_s + QChar(u'\0') + u"c92"_s << MaybeValue();
    QTest::newRow("trailing junk") << u"#ca2c92;"_s << MaybeValue();
}

void TestHexColor::getColorFromHex()
{
    QFETCH(QString, text);
    QFETCH(MaybeValue, expected);
    QCOMPARE(shown(HexColor::getColorFromHex(text)), shown(expected));
}

void TestHexColor::opaqueColour()
{
    const std::optional<QColor> colour = HexColor::fromText(u"#ca2c92"_s);
    QVERIFY(colour);
    QCOMPARE(*colour, QColor(0xCA, 0x2C, 0x92));
    QCOMPARE(colour->alpha(), 255);
}

void TestHexColor::halfTransparentColour()
{
    const std::optional<QColor> colour = HexColor::fromText(u"80ca2c92"_s);
    QVERIFY(colour);
    QCOMPARE(colour->alpha(), 0x80);
    QCOMPARE(colour->rgb(), QColor(0xCA, 0x2C, 0x92).rgb());
}

void TestHexColor::noColourFromBadText()
{
    QVERIFY(!HexColor::fromText(u"#zzzzzz"_s));
}

QTEST_GUILESS_MAIN(TestHexColor)
#include "tst_hexcolor.moc"
