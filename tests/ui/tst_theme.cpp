#include <ui/theme.h>

#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

extern void qml_register_types_Kavirel();

// The salon's colours live in the theme alone: views read them from it and write none.
class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qml_register_types_Kavirel(); }

    void viewsReadTheSameColoursAsCpp_data();
    void viewsReadTheSameColoursAsCpp();
    void noViewWritesAColourOfItsOwn();
};

void TestTheme::viewsReadTheSameColoursAsCpp_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("primary") << u"primary"_s << QColor::fromRgba(0xFF800080);
    QTest::newRow("accent") << u"accent"_s << QColor::fromRgba(0xFF39C9BB);
    QTest::newRow("strip") << u"strip"_s << QColor::fromRgba(0xFF993299);
    QTest::newRow("button") << u"button"_s << QColor::fromRgba(0xFF94004A);
    QTest::newRow("grey") << u"grey"_s << QColor::fromRgba(0xFF9E9E9E);
    QTest::newRow("blue") << u"blue"_s << QColor::fromRgba(0xFF2196F3);
    QTest::newRow("editing scrim: 0xFF212121 at 40 %")
        << u"editingScrim"_s << QColor::fromRgba(0x66212121);
}

void TestTheme::viewsReadTheSameColoursAsCpp()
{
    QFETCH(QString, name);
    QFETCH(QColor, expected);
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/"_s);
    QQmlComponent component(&engine);
    component.setData(
        u"import QtQuick\nimport Kavirel\nQtObject { property color c: Theme.%1 }"_s.arg(name)
            .toUtf8(),
        QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("c").value<QColor>(), expected);

    const int index = Theme::staticMetaObject.indexOfProperty(name.toLatin1());
    QVERIFY(index >= 0);
    Theme theme;
    QCOMPARE(Theme::staticMetaObject.property(index).read(&theme).value<QColor>(), expected);
}

void TestTheme::noViewWritesAColourOfItsOwn()
{
    static const QRegularExpression hexColour(u"[\"']#[0-9A-Fa-f]{3,8}[\"']|Qt\\.rgba\\("_s);
    QDirIterator files(u":/Kavirel"_s, {u"*.qml"_s}, QDir::Files, QDirIterator::Subdirectories);
    int checked = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const QRegularExpressionMatch match = hexColour.match(text);
        QVERIFY2(!match.hasMatch(),
                 qPrintable(file.fileName() + u" writes the colour "_s + match.captured()));
        ++checked;
    }
    QVERIFY2(checked > 0, "the module's QML files were not found in the resources");
}

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
