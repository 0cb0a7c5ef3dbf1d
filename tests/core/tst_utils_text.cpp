#include "core/fieldText.h"
#include "core/utils.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const OptionalText absent;

// A letter that Unicode decomposes into one ASCII letter and combining marks only.
std::optional<QChar> decomposedBase(QChar letter)
{
    const QString decomposed = QString(letter).normalized(QString::NormalizationForm_D);
    if (decomposed.size() < 2 || !decomposed.front().isLetter() ||
        decomposed.front().unicode() > 0x7E)
        return std::nullopt;
    for (qsizetype i = 1; i < decomposed.size(); ++i) {
        if (decomposed.at(i).category() != QChar::Mark_NonSpacing)
            return std::nullopt;
    }
    return decomposed.front();
}

} // namespace

class TestUtilsText : public QObject
{
    Q_OBJECT

private slots:
    void validateHeures_data();
    void validateHeures();
    void validateTel_data();
    void validateTel();
    void phoneFormat_data();
    void phoneFormat();
    void findInArrayString_data();
    void findInArrayString();
    void removeAccent_data();
    void removeAccent();
    void removeAccentFoldsEveryDecomposableLatinLetter();
    void oneLineFieldText_data();
    void oneLineFieldText();
};

void TestUtilsText::validateHeures_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("expected");

    const QString incoherent = u"heures incohérentes"_s;
    QTest::newRow("same time") << u"09:00"_s << u"09:00"_s << incoherent;
    QTest::newRow("end before start") << u"10:00"_s << u"09:30"_s << incoherent;
    QTest::newRow("in order") << u"09:00"_s << u"09:30"_s << QString();
    QTest::newRow("one minute apart") << u"23:58"_s << u"23:59"_s << QString();
    QTest::newRow("unreadable start") << u"9:00"_s << u"09:30"_s << incoherent;
    QTest::newRow("unreadable end") << u"09:00"_s << u""_s << incoherent;
}

void TestUtilsText::validateHeures()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, expected);
    QCOMPARE(Utils::validateHeures(start, end), expected);
}

void TestUtilsText::validateTel_data()
{
    QTest::addColumn<OptionalText>("text");
    QTest::addColumn<QString>("expected");

    const QString empty = u"est vide"_s;
    const QString wrongLength = u"doit contenir 10 chiffres."_s;
    const QString invalid = u"a des caractères invalides"_s;
    QTest::newRow("empty") << OptionalText(u""_s) << empty;
    QTest::newRow("blanks") << OptionalText(u"   "_s) << empty;
    QTest::newRow("absent") << absent << empty;
    QTest::newRow("five digits") << OptionalText(u"12345"_s) << wrongLength;
    QTest::newRow("eleven digits") << OptionalText(u"51455512345"_s) << wrongLength;
    QTest::newRow("length before characters") << OptionalText(u"514-555-1234"_s) << wrongLength;
    QTest::newRow("hyphen") << OptionalText(u"12345-6789"_s) << invalid;
    QTest::newRow("letter") << OptionalText(u"514555123a"_s) << invalid;
    QTest::newRow("inner blank") << OptionalText(u"514 555123"_s) << invalid;
    QTest::newRow("decimal point") << OptionalText(u"51455512.3"_s) << invalid;
    QTest::newRow("Arabic-Indic digits") << OptionalText(u"٥١٤٥٥٥١٢٣٤"_s) << invalid;
    QTest::newRow("ten digits") << OptionalText(u"5145551234"_s) << QString();
    QTest::newRow("blanks around") << OptionalText(u"  5145551234 \t"_s) << QString();
    QTest::newRow("signed whole number") << OptionalText(u"+514555123"_s) << QString();
}

void TestUtilsText::validateTel()
{
    QFETCH(OptionalText, text);
    QFETCH(QString, expected);
    QCOMPARE(Utils::validateTel(text), expected);
}

void TestUtilsText::phoneFormat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");

    QTest::newRow("hyphens") << u"5145551234"_s << u"-"_s << u"514-555-1234"_s;
    QTest::newRow("blanks") << u"5145551234"_s << u" "_s << u"514 555 1234"_s;
    QTest::newRow("no separator") << u"5145551234"_s << QString() << u"5145551234"_s;
    QTest::newRow("any ten characters") << u"abcdefghij"_s << u"."_s << u"abc.def.ghij"_s;
    QTest::newRow("nine") << u"514555123"_s << u"-"_s << u"514555123"_s;
    QTest::newRow("eleven") << u"51455512345"_s << u"-"_s << u"51455512345"_s;
    QTest::newRow("already formatted") << u"514-555-1234"_s << u"-"_s << u"514-555-1234"_s;
    QTest::newRow("empty") << QString() << u"-"_s << QString();
}

void TestUtilsText::phoneFormat()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(Utils::phoneFormat(text, separator), expected);
}

void TestUtilsText::findInArrayString_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");

    const QStringList names{u"Julie"_s, u"Marc"_s, u"Julie"_s};
    QTest::newRow("first of two") << names << u"Julie"_s << 0;
    QTest::newRow("middle") << names << u"Marc"_s << 1;
    QTest::newRow("missing") << names << u"Zoé"_s << -1;
    QTest::newRow("case matters") << names << u"julie"_s << -1;
    QTest::newRow("empty list") << QStringList() << u"Julie"_s << -1;
}

void TestUtilsText::findInArrayString()
{
    QFETCH(QStringList, list);
    QFETCH(QString, value);
    QFETCH(int, expected);
    QCOMPARE(Utils::findInArrayString(list, value), expected);
}

void TestUtilsText::removeAccent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("French") << u"Épagneul français"_s << u"Epagneul francais"_s;
    QTest::newRow("capital ligature") << u"Œuvre"_s << u"OEuvre"_s;
    QTest::newRow("small ligature") << u"bœuf"_s << u"boeuf"_s;
    QTest::newRow("ligature from Windows-1252") << u"\u008Cuvre b\u009Cuf"_s << u"OEuvre boeuf"_s;
    QTest::newRow("sharp s") << u"Straße"_s << u"Strase"_s;
    QTest::newRow("long s") << u"ſ"_s << u"s"_s;
    QTest::newRow("euro sign kept") << u"10 €"_s << u"10 €"_s;
    QTest::newRow("ASCII kept") << u"Caniche ~ Royal! 42"_s << u"Caniche ~ Royal! 42"_s;
    QTest::newRow("delete kept") << u"a\u007Fb"_s << u"a\u007Fb"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("A row") << u"ÀÂÄÁÃÅ àâäáãå"_s << u"AAAAAA aaaaaa"_s;
    QTest::newRow("E row") << u"ÉÈÊË éèêë"_s << u"EEEE eeee"_s;
    QTest::newRow("I row") << u"ÎÏÍÌ îïíì"_s << u"IIII iiii"_s;
    QTest::newRow("O row") << u"ÔÖÓÒÕØ ôöóòõø"_s << u"OOOOOO oooooo"_s;
    QTest::newRow("U row") << u"ÙÛÜÚ ùûüú"_s << u"UUUU uuuu"_s;
    QTest::newRow("Y, N and C") << u"ŸÝ ÿý Ññ Çç"_s << u"YY yy Nn Cc"_s;
    QTest::newRow("AE") << u"Æsop æther"_s << u"AEsop aether"_s;
    QTest::newRow("digraphs keep their case") << u"Ǳ ǲ ǳ Ǉ ǈ ǉ"_s << u"DZ Dz dz LJ Lj lj"_s;
    QTest::newRow("circled and full-width") << u"Ⓐⓩ Ｋｉ"_s << u"Az Ki"_s;
    QTest::newRow("stroked") << u"Łódź Đ"_s << u"Lodz D"_s;
    QTest::newRow("dotless i") << u"ı"_s << u"i"_s;
    QTest::newRow("not in the table") << u"Ĳ ŋ Þ"_s << u"Ĳ ŋ Þ"_s;
    QTest::newRow("outside the Basic Multilingual Plane") << u"🐶 chien"_s << u"🐶 chien"_s;
}

void TestUtilsText::removeAccent()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Utils::removeAccent(text), expected);
}

void TestUtilsText::removeAccentFoldsEveryDecomposableLatinLetter()
{
    const std::pair<char16_t, char16_t> latinBlocks[] = {{0x00C0, 0x024F}, {0x1E00, 0x1EFF}};
    for (const auto &[first, last] : latinBlocks) {
        for (char16_t code = first; code <= last; ++code) {
            const QChar letter(code);
            const std::optional<QChar> base = decomposedBase(letter);
            if (base)
                QCOMPARE(Utils::removeAccent(letter), QString(*base));
        }
    }
}

// A one-line field's text, typed or pasted: each run of tabs and line breaks becomes one blank,
// the cursor staying after what was typed before it.
void TestUtilsText::oneLineFieldText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("keptCursor");

    QTest::newRow("plain") << u"Gilles"_s << 6 << u"Gilles"_s << 6;
    QTest::newRow("a tab") << u"Gilles\tZY"_s << 9 << u"Gilles ZY"_s << 9;
    QTest::newRow("pasted lines") << u"514\r\n555\n0000"_s << 13 << u"514 555 0000"_s << 12;
    QTest::newRow("line and paragraph separators") << u"a\u2028b\u2029c"_s << 1 << u"a b c"_s << 1;
    QTest::newRow("other controls") << u"x\u0007\u0085y"_s << 4 << u"x y"_s << 3;
    QTest::newRow("accents and blanks kept")
        << u"Éloïse  Lévesque "_s << 3 << u"Éloïse  Lévesque "_s << 3;
}

void TestUtilsText::oneLineFieldText()
{
    QFETCH(QString, typed);
    QFETCH(int, cursor);
    QFETCH(QString, kept);
    QFETCH(int, keptCursor);
    QCOMPARE(FieldText::singleLine(typed), kept);
    const OneLineValidator validator;
    QString input = typed;
    int position = cursor;
    QCOMPARE(validator.validate(input, position), QValidator::Acceptable);
    QCOMPARE(input, kept);
    QCOMPARE(position, keptCursor);
}

QTEST_GUILESS_MAIN(TestUtilsText)
#include "tst_utils_text.moc"
