#include <calendarApp.h>
#include <ui/navigator.h>
#include <ui/shellLocale.h>

#include <QCoreApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

// The toolkit's translations and default locale follow the shell of the page on top: French
// with the French control texts for a shell that names "fr_CA", English (United States) for a
// shell that names none, and back again when such a page leaves.
namespace {

QString cancelText()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

} // namespace

class TestShellLocale : public QObject
{
    Q_OBJECT

private slots:
    void followsTheShellOnTop_data();
    void followsTheShellOnTop();
    void viewsTakeTheirTextsAnew();
};

void TestShellLocale::followsTheShellOnTop_data()
{
    QTest::addColumn<QStringList>("shells");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("no page: the application shell") << QStringList{} << "fr_CA"
                                                    << "Annuler";
    QTest::newRow("French page") << QStringList{"fr_CA"} << "fr_CA"
                                 << "Annuler";
    QTest::newRow("page naming no locale") << QStringList{"fr_CA", ""} << "en_US"
                                           << "Cancel";
    QTest::newRow("French page above an English one")
        << QStringList{"fr_CA", "", "fr_CA"} << "fr_CA"
        << "Annuler";
}

void TestShellLocale::followsTheShellOnTop()
{
    QFETCH(QStringList, shells);
    QFETCH(QString, shown);
    QFETCH(QString, cancel);
    Navigator navigator;
    ShellLocale locale(navigator, CalendarApp::locale);
    for (const QString &shell : shells)
        navigator.push(QStringLiteral("Page"), new QObject, shell);
    QCOMPARE(locale.current(), shown);
    QCOMPARE(QLocale().name(), shown);
    QCOMPARE(cancelText(), cancel);

    // Back to the page beneath, whatever it was.
    if (shells.size() > 1) {
        navigator.pop();
        const QString beneath = shells[shells.size() - 2];
        QCOMPARE(locale.current(), beneath.isEmpty() ? ShellLocale::english : beneath);
    }
}

// A control's standard texts are taken when it is made, which happens while its own page is on
// top; texts a view translates in its bindings are taken anew whenever the shell on top changes.
void TestShellLocale::viewsTakeTheirTextsAnew()
{
    QQmlEngine engine;
    Navigator navigator;
    ShellLocale locale(navigator, CalendarApp::locale, &engine);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        DialogButtonBox {
            standardButtons: DialogButtonBox.Cancel
            property string translated: qsTranslate("QPlatformTheme", "Cancel")
        }
    )",
                      QUrl());
    const auto make = [&component] { return std::unique_ptr<QObject>(component.create()); };
    const auto buttonText = [](const std::unique_ptr<QObject> &box) {
        for (QQuickItem *item : box->findChildren<QQuickItem *>()) {
            if (item->inherits("QQuickAbstractButton"))
                return item->property("text").toString();
        }
        return QString();
    };

    navigator.push(QStringLiteral("Login"), new QObject, CalendarApp::locale);
    const std::unique_ptr<QObject> frenchBox = make();
    QVERIFY2(frenchBox, qPrintable(component.errorString()));
    QCOMPARE(buttonText(frenchBox), QStringLiteral("Annuler"));
    QCOMPARE(frenchBox->property("translated").toString(), QStringLiteral("Annuler"));

    navigator.push(QStringLiteral("Editor"), new QObject, QString());
    const std::unique_ptr<QObject> englishBox = make();
    QCOMPARE(buttonText(englishBox), QStringLiteral("Cancel"));
    QCOMPARE(buttonText(frenchBox), QStringLiteral("Annuler"));
    QCOMPARE(englishBox->property("translated").toString(), QStringLiteral("Cancel"));

    navigator.pop();
    QCOMPARE(frenchBox->property("translated").toString(), QStringLiteral("Annuler"));
    QCOMPARE(buttonText(frenchBox), QStringLiteral("Annuler"));
}

QTEST_MAIN(TestShellLocale)
#include "tst_shell_locale.moc"
