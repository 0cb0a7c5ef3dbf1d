#include <ui/startWarmUp.h>

#include <QLibrary>
#include <QTest>

class TestStartWarmUp : public QObject
{
    Q_OBJECT

private slots:
    void pluginNameIsReadFromTheQmldir_data();
    void pluginNameIsReadFromTheQmldir();
    void everyModuleHasAPluginThatLoads();
};

void TestStartWarmUp::pluginNameIsReadFromTheQmldir_data()
{
    QTest::addColumn<QString>("qmldir");
    QTest::addColumn<QString>("plugin");
    QTest::newRow("plugin") << "module QtQuick.Controls\nlinktarget Qt6::qtquickcontrols2plugin\n"
                               "plugin qtquickcontrols2plugin\nclassname QtQuickControls2Plugin\n"
                            << "qtquickcontrols2plugin";
    QTest::newRow("optional plugin") << "module QtQuick.Layouts\noptional plugin "
                                        "qquicklayoutsplugin\ntypeinfo plugins.qmltypes\n"
                                     << "qquicklayoutsplugin";
    QTest::newRow("plugin with its folder")
        << "module QtQuick.Window\n  plugin\tquickwindowplugin ../lib\n"
        << "quickwindowplugin";
    QTest::newRow("no plugin")
        << "module Kavirel\ntypeinfo App.qmltypes\nPageStack 1.0 ui/PageStack.qml\n"
        << "";
    QTest::newRow("a type named like the keyword") << "module Shop\npluginView 1.0 PluginView.qml\n"
                                                   << "";
}

void TestStartWarmUp::pluginNameIsReadFromTheQmldir()
{
    QFETCH(QString, qmldir);
    QFETCH(QString, plugin);
    QCOMPARE(StartWarmUp::pluginName(qmldir), plugin);
}

// A module named wrongly, or a plugin that Qt moved, would only leave the start slower: each
// module must lead to a plugin that loads.
void TestStartWarmUp::everyModuleHasAPluginThatLoads()
{
    const QStringList paths = StartWarmUp::pluginPaths();
    QCOMPARE(paths.size(), StartWarmUp::modules().size());
    for (const QString &path : paths) {
        QLibrary plugin(path);
        QVERIFY2(plugin.load(), qPrintable(plugin.errorString()));
    }
}

QTEST_GUILESS_MAIN(TestStartWarmUp)
#include "tst_start_warm_up.moc"
