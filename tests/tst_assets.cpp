#include <glyphs.h>
#include <materialIcons.h>

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QMetaProperty>
#include <QRawFont>
#include <QTest>

// The pictures and the icon font that the App module bundles, and the icon glyphs' mapping.
class TestAssets : public QObject
{
    Q_OBJECT

private slots:
    void picturesAreBundled_data();
    void picturesAreBundled();
    void iconFontIsBundledUnderItsFamily();
    void everyIconGlyphIsDrawnByTheIconFont_data();
    void everyIconGlyphIsDrawnByTheIconFont();
    void unmappedGlyphShowsNothing();
    void everyNamedIconIsOneGlyphOfTheIconFont();
};

void TestAssets::picturesAreBundled_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::newRow("background") << QStringLiteral(":/Kavirel/assets/images/backgroundKavirel.png")
                                << QSize(1080, 1920);
    QTest::newRow("drawer picture")
        << QStringLiteral(":/Kavirel/assets/images/icon.png") << QSize(512, 512);
}

void TestAssets::picturesAreBundled()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    const QImage picture(resource);
    QVERIFY2(!picture.isNull(), qPrintable(resource));
    QCOMPARE(picture.size(), size);
}

void TestAssets::iconFontIsBundledUnderItsFamily()
{
    QVERIFY(QFile::exists(Glyphs::fontFile));
    QVERIFY(Glyphs::loadFont());
    const int id = QFontDatabase::addApplicationFont(Glyphs::fontFile);
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{Glyphs::family()});
    QCOMPARE(Glyphs::family(), QStringLiteral("Material Icons"));
}

void TestAssets::everyIconGlyphIsDrawnByTheIconFont_data()
{
    QTest::addColumn<uint>("myGlyph");
    QTest::addColumn<uint>("material");
    QTest::newRow("client arrived: how_to_reg") << uint(0xF11E) << uint(0xE174);
    QTest::newRow("breed or animal: category") << uint(0xE800) << uint(0xE574);
    QTest::newRow("service: content_cut") << uint(0xE801) << uint(0xE14E);
    QTest::newRow("dog: pets") << uint(0xF6D3) << uint(0xE91D);
    QTest::newRow("cat: cruelty_free") << uint(0xF6BE) << uint(0xE799);
}

void TestAssets::everyIconGlyphIsDrawnByTheIconFont()
{
    QFETCH(uint, myGlyph);
    QFETCH(uint, material);
    QCOMPARE(uint(Glyphs::materialCodePoint(myGlyph)), material);
    const QString text = Glyphs().text(int(myGlyph));
    QCOMPARE(text.toUcs4(), QList<uint>{material});
    QFile file(Glyphs::fontFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QRawFont font(file.readAll(), 24);
    QVERIFY(font.isValid());
    QVERIFY(font.supportsCharacter(char32_t(material)));
}

void TestAssets::unmappedGlyphShowsNothing()
{
    QCOMPARE(Glyphs::materialCodePoint(0x41), char32_t(0));
    QCOMPARE(Glyphs().text(0x41), QString());
}

// The views draw these names: a code point the font lacks would show as an empty box.
void TestAssets::everyNamedIconIsOneGlyphOfTheIconFont()
{
    QFile file(Glyphs::fontFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QRawFont font(file.readAll(), 24);
    QVERIFY(font.isValid());
    MaterialIcons icons;
    const QMetaObject &meta = MaterialIcons::staticMetaObject;
    QVERIFY(meta.propertyCount() > meta.propertyOffset());
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const char *name = meta.property(i).name();
        const QList<uint> codePoints = meta.property(i).read(&icons).toString().toUcs4();
        QVERIFY2(codePoints.size() == 1, name);
        QVERIFY2(font.supportsCharacter(char32_t(codePoints.first())), name);
    }
}

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
