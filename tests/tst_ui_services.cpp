#include <theme.h>
#include <uiServices.h>

#include <QSignalSpy>
#include <QTest>
#include <platformKind.h>

class TestUiServices : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Platform::setCurrentForTesting(PlatformKind::Other); }

    void doubleActionWithEmptyPlainTextShowsExactlyTwoButtons();
    void doubleActionWithPlainTextPutsItFirstAndRunsNothing();
    void actionRunsOnlyAfterTheDialogHasClosed();
    void tapOutsideClosesWithoutRunning();
    void richAlertIgnoresATapOutside();
    void confirmDialogButtonsAndColours();
    void dialogsTakeTheIosLookOnIos();
    void toastReplacesTheOneShownAndGoesAfterASecond();

    void multiSelectReturnsInitialValuesThenCheckedOnes();
    void multiSelectUncheckedThenCheckedMovesToTheEnd();
    void multiSelectCancelReturnsNothing();

    void latestBackHandlerIsAskedFirst();
    void backWithoutHandlerPopsOnlyWhenAPageLiesBeneath();
    void poppedPageDeliversItsResult();
};

void TestUiServices::doubleActionWithEmptyPlainTextShowsExactlyTwoButtons()
{
    UiServices ui;
    ui.showDoubleActionDialog(QStringLiteral("Titre"), QStringLiteral("Message"), Theme::blue(),
                              QString(), {QStringLiteral("UN"), {}}, {QStringLiteral("DEUX"), {}});
    QVERIFY(ui.dialog());
    QCOMPARE(ui.dialog()->buttons(), (QStringList{QStringLiteral("UN"), QStringLiteral("DEUX")}));
    QCOMPARE(ui.dialog()->buttonColors(), (QList<QColor>{Theme::blue(), Theme::blue()}));
    QCOMPARE(ui.dialog()->kind(), DialogRequest::Kind::DoubleAction);
}

void TestUiServices::doubleActionWithPlainTextPutsItFirstAndRunsNothing()
{
    UiServices ui;
    int runs = 0;
    ui.showDoubleActionDialog(QStringLiteral("T"), QStringLiteral("M"), Theme::blue(),
                              QStringLiteral("Fermer"), {QStringLiteral("UN"), [&] { ++runs; }},
                              {QStringLiteral("DEUX"), [&] { ++runs; }});
    QCOMPARE(ui.dialog()->buttons().first(), QStringLiteral("Fermer"));
    QCOMPARE(ui.dialog()->buttonColors().first(), Theme::grey());
    ui.dialog()->choose(0);
    QVERIFY(!ui.dialog());
    QCOMPARE(runs, 0);
}

void TestUiServices::actionRunsOnlyAfterTheDialogHasClosed()
{
    UiServices ui;
    bool dialogOpenWhileRunning = true;
    QString ran;
    ui.showDoubleActionDialog(QStringLiteral("T"), QStringLiteral("M"), Theme::blue(), QString(),
                              {QStringLiteral("UN"), [&] { ran = QStringLiteral("un"); }},
                              {QStringLiteral("DEUX"), [&] {
                                   ran = QStringLiteral("deux");
                                   dialogOpenWhileRunning = ui.dialog() != nullptr;
                               }});
    QVERIFY(ran.isEmpty());
    ui.dialog()->choose(1);
    QCOMPARE(ran, QStringLiteral("deux"));
    QVERIFY(!dialogOpenWhileRunning);
}

void TestUiServices::tapOutsideClosesWithoutRunning()
{
    UiServices ui;
    bool ran = false;
    ui.showConfirmDialog(QStringLiteral("T"), QStringLiteral("M"), Theme::blue(),
                         QStringLiteral("non"), QStringLiteral("SUPPRIMER"), [&] { ran = true; });
    ui.dialog()->dismiss();
    QVERIFY(!ui.dialog());
    QVERIFY(!ran);
}

void TestUiServices::richAlertIgnoresATapOutside()
{
    UiServices ui;
    ui.showSimpleAlertRich(QStringLiteral("long pressed licence"), QString(), QStringLiteral("OK"));
    ui.dialog()->dismiss();
    QVERIFY(ui.dialog());
    QVERIFY(!ui.dialog()->closesOnOutsideTap());
    ui.dialog()->choose(0);
    QVERIFY(!ui.dialog());
}

void TestUiServices::confirmDialogButtonsAndColours()
{
    UiServices ui;
    bool ran = false;
    ui.showConfirmDialog(QStringLiteral("Suppression du RDV"),
                         QStringLiteral("Êtes-vous sûr(e) de vouloir supprimer ce RDV?"),
                         Theme::blue(), QStringLiteral("non"), QStringLiteral("SUPPRIMER"),
                         [&] { ran = true; });
    QCOMPARE(ui.dialog()->buttons(),
             (QStringList{QStringLiteral("non"), QStringLiteral("SUPPRIMER")}));
    QCOMPARE(ui.dialog()->buttonColors(), (QList<QColor>{Theme::grey(), Theme::blue()}));
    ui.dialog()->choose(0);
    QVERIFY(!ran);
    ui.showConfirmDialog(QStringLiteral("T"), QStringLiteral("M"), Theme::blue(),
                         QStringLiteral("non"), QStringLiteral("SUPPRIMER"), [&] { ran = true; });
    ui.dialog()->choose(1);
    QVERIFY(ran);
}

void TestUiServices::dialogsTakeTheIosLookOnIos()
{
    UiServices ui;
    ui.showSimpleAlert(QString(), QStringLiteral("ÉCHEC D'AUTHENTIFICATION"), QStringLiteral("Fermer"));
    QVERIFY(!ui.dialog()->iosLook());
    ui.dialog()->choose(0);
    Platform::setCurrentForTesting(PlatformKind::IOS);
    ui.showSimpleAlert(QString(), QStringLiteral("ÉCHEC D'AUTHENTIFICATION"), QStringLiteral("Fermer"));
    QVERIFY(ui.dialog()->iosLook());
    QCOMPARE(ui.dialog()->buttons(), QStringList{QStringLiteral("Fermer")});
}

void TestUiServices::toastReplacesTheOneShownAndGoesAfterASecond()
{
    UiServices ui;
    ui.textToast(QStringLiteral("premier"));
    ui.textToast(QStringLiteral("sauvegardé"));
    QCOMPARE(ui.toast(), QStringLiteral("sauvegardé"));
    QTRY_VERIFY_WITH_TIMEOUT(ui.toast().isEmpty(), 3000);
}

namespace {
QList<MultiSelectDialogItem> fourItems()
{
    return {{QStringLiteral("a"), QStringLiteral("A")},
            {QStringLiteral("b"), QStringLiteral("B")},
            {QStringLiteral("c"), QStringLiteral("C")},
            {QStringLiteral("d"), QStringLiteral("D")}};
}
} // namespace

void TestUiServices::multiSelectReturnsInitialValuesThenCheckedOnes()
{
    UiServices ui;
    std::optional<std::optional<QStringList>> result;
    ui.openMultiSelectDialog(fourItems(), QStringList{QStringLiteral("c"), QStringLiteral("a")},
                             [&](const std::optional<QStringList> &values) { result = values; });
    MultiSelectDialog *dialog = ui.multiSelect();
    QVERIFY(dialog);
    QVERIFY(dialog->isChecked(0));
    QVERIFY(!dialog->isChecked(1));
    dialog->onItemCheckedChange(3, true);
    dialog->onItemCheckedChange(1, true);
    dialog->onSubmitTap();
    QVERIFY(result.has_value());
    QCOMPARE(**result, (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("d"),
                                    QStringLiteral("b")}));
    QVERIFY(!ui.multiSelect());
}

void TestUiServices::multiSelectUncheckedThenCheckedMovesToTheEnd()
{
    UiServices ui;
    std::optional<QStringList> result;
    ui.openMultiSelectDialog(fourItems(), QStringList{QStringLiteral("a"), QStringLiteral("b")},
                             [&](const std::optional<QStringList> &values) { result = values; });
    ui.multiSelect()->onItemCheckedChange(0, false);
    ui.multiSelect()->onItemCheckedChange(2, true);
    ui.multiSelect()->onItemCheckedChange(0, true);
    ui.multiSelect()->onSubmitTap();
    QCOMPARE(*result, (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
}

void TestUiServices::multiSelectCancelReturnsNothing()
{
    UiServices ui;
    bool called = false;
    std::optional<QStringList> result = QStringList{QStringLiteral("sentinel")};
    ui.openMultiSelectDialog(fourItems(), std::nullopt,
                             [&](const std::optional<QStringList> &values) {
                                 called = true;
                                 result = values;
                             });
    ui.multiSelect()->onItemCheckedChange(1, true);
    ui.multiSelect()->onCancelTap();
    QVERIFY(called);
    QVERIFY(!result.has_value());
}

void TestUiServices::latestBackHandlerIsAskedFirst()
{
    UiServices ui;
    QObject older;
    QObject newer;
    QStringList asked;
    bool newerConsumes = true;
    ui.backHandlers().add(&older, [&] {
        asked << QStringLiteral("older");
        return true;
    });
    ui.backHandlers().add(&newer, [&] {
        asked << QStringLiteral("newer");
        return newerConsumes;
    });
    ui.systemBack();
    QCOMPARE(asked, QStringList{QStringLiteral("newer")});
    newerConsumes = false;
    asked.clear();
    ui.systemBack();
    QCOMPARE(asked, (QStringList{QStringLiteral("newer"), QStringLiteral("older")}));
    ui.backHandlers().remove(&older);
    asked.clear();
    ui.systemBack();
    QCOMPARE(asked, QStringList{QStringLiteral("newer")});
}

void TestUiServices::backWithoutHandlerPopsOnlyWhenAPageLiesBeneath()
{
    UiServices ui;
    ui.navigator()->push(QStringLiteral("WelcomePage"), new QObject);
    ui.systemBack();
    QCOMPARE(ui.navigator()->depth(), 1);
    ui.navigator()->push(QStringLiteral("LoginPage"), new QObject);
    ui.systemBack();
    QCOMPARE(ui.navigator()->views(), QStringList{QStringLiteral("WelcomePage")});
}

void TestUiServices::poppedPageDeliversItsResult()
{
    UiServices ui;
    std::optional<std::optional<QString>> result;
    auto *state = new QObject;
    QPointer<QObject> watch(state);
    ui.navigator()->push(QStringLiteral("Editor"), state, {},
                         [&](const std::optional<QString> &value) { result = value; });
    ui.navigator()->popPageOf(state, QStringLiteral("saved"));
    QCOMPARE(*result, std::optional<QString>(QStringLiteral("saved")));
    QTRY_VERIFY(watch.isNull());

    result.reset();
    ui.navigator()->push(QStringLiteral("Editor"), new QObject, {},
                         [&](const std::optional<QString> &value) { result = value; });
    ui.navigator()->pop();
    QVERIFY(result.has_value());
    QVERIFY(!result->has_value());
}

QTEST_GUILESS_MAIN(TestUiServices)
#include "tst_ui_services.moc"
