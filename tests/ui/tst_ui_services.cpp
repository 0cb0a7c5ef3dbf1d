#include <ui/theme.h>
#include <ui/uiServices.h>

#include <QPointer>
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

    void goneContextIsNeverCalledBack_data();
    void goneContextIsNeverCalledBack();
    void buttonTextReadsOnItsFill_data();
    void buttonTextReadsOnItsFill();
    void contentDialogClosesBeforeThePickedEntryRuns();
    void gridMenuOpensAtItsAnchorWholeInside_data();
    void gridMenuOpensAtItsAnchorWholeInside();
};

namespace {

// A grid menu as a dialog content: a pick closes the dialog, then runs the entry's operation.
class PickMenu : public DialogContent
{
public:
    PickMenu(QObject *context, std::function<void(int)> picked)
        : DialogContent(QStringLiteral("PickMenu")), m_picked(context, std::move(picked))
    {
    }
    void pick(int entry)
    {
        closeDialogThen({this, [this, entry] { m_picked(entry); }});
    }

private:
    ContextCallback<int> m_picked;
};

} // namespace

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
                              QStringLiteral("Fermer"),
                              {QStringLiteral("UN"), {&ui, [&] { ++runs; }}},
                              {QStringLiteral("DEUX"), {&ui, [&] { ++runs; }}});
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
                              {QStringLiteral("UN"), {&ui, [&] { ran = QStringLiteral("un"); }}},
                              {QStringLiteral("DEUX"), {&ui, [&] {
                                                            ran = QStringLiteral("deux");
                                                            dialogOpenWhileRunning =
                                                                ui.dialog() != nullptr;
                                                        }}});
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
                         QStringLiteral("non"), QStringLiteral("SUPPRIMER"),
                         {&ui, [&] { ran = true; }});
    ui.dialog()->dismiss();
    QVERIFY(!ui.dialog());
    QVERIFY(!ran);
}

void TestUiServices::richAlertIgnoresATapOutside()
{
    UiServices ui;
    ui.showSimpleAlertRich(QStringLiteral("long pressed licence"), QString(), QStringLiteral("OK"),
                           DialogRequest::AlertKind::Information);
    QCOMPARE(ui.dialog()->alertKind(), DialogRequest::AlertKind::Information);
    QCOMPARE(ui.dialog()->alertIcon(), QString(QChar(0xE88E)));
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
                         {&ui, [&] { ran = true; }});
    QCOMPARE(ui.dialog()->buttons(),
             (QStringList{QStringLiteral("non"), QStringLiteral("SUPPRIMER")}));
    QCOMPARE(ui.dialog()->buttonColors(), (QList<QColor>{Theme::grey(), Theme::blue()}));
    ui.dialog()->choose(0);
    QVERIFY(!ran);
    ui.showConfirmDialog(QStringLiteral("T"), QStringLiteral("M"), Theme::blue(),
                         QStringLiteral("non"), QStringLiteral("SUPPRIMER"),
                         {&ui, [&] { ran = true; }});
    ui.dialog()->choose(1);
    QVERIFY(ran);
}

void TestUiServices::dialogsTakeTheIosLookOnIos()
{
    UiServices ui;
    ui.showSimpleAlert(QString(), QStringLiteral("ÉCHEC D'AUTHENTIFICATION"),
                       QStringLiteral("Fermer"));
    QVERIFY(!ui.dialog()->iosLook());
    ui.dialog()->choose(0);
    Platform::setCurrentForTesting(PlatformKind::IOS);
    ui.showSimpleAlert(QString(), QStringLiteral("ÉCHEC D'AUTHENTIFICATION"),
                       QStringLiteral("Fermer"));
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
    ui.openMultiSelectDialog(
        fourItems(), QStringList{QStringLiteral("c"), QStringLiteral("a")},
        {&ui, [&](const std::optional<QStringList> &values) { result = values; }});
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
    ui.openMultiSelectDialog(
        fourItems(), QStringList{QStringLiteral("a"), QStringLiteral("b")},
        {&ui, [&](const std::optional<QStringList> &values) { result = values; }});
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
                             {&ui, [&](const std::optional<QStringList> &values) {
                                  called = true;
                                  result = values;
                              }});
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
    ui.navigator()->push(QStringLiteral("start/WelcomePage"), new QObject);
    ui.systemBack();
    QCOMPARE(ui.navigator()->depth(), 1);
    ui.navigator()->push(QStringLiteral("start/LoginPage"), new QObject);
    ui.systemBack();
    QCOMPARE(ui.navigator()->views(), QStringList{QStringLiteral("start/WelcomePage")});
}

void TestUiServices::poppedPageDeliversItsResult()
{
    UiServices ui;
    std::optional<std::optional<PageResult>> result;
    auto *state = new QObject;
    QPointer<QObject> watch(state);
    ui.navigator()->push(QStringLiteral("Editor"), state, {},
                         {&ui, [&](std::optional<PageResult> value) { result = value; }});
    QVERIFY(ui.navigator()->popPageOf(state, PageResult::Saved));
    QCOMPARE(*result, std::optional(PageResult::Saved));
    QTRY_VERIFY(watch.isNull());

    result.reset();
    ui.navigator()->push(QStringLiteral("Editor"), new QObject, {},
                         {&ui, [&](std::optional<PageResult> value) { result = value; }});
    ui.navigator()->pop();
    QVERIFY(result.has_value());
    QVERIFY(!result->has_value());
    QVERIFY(!ui.navigator()->popPageOf(state));
}

// Every way a screen awaits the user: the screen is gone by the time the user answers.
void TestUiServices::goneContextIsNeverCalledBack_data()
{
    QTest::addColumn<QString>("opener");
    for (const char *opener : {"page result", "double action", "confirm", "multi-select OK",
                               "multi-select CANCEL", "content pick"})
        QTest::newRow(opener) << QString::fromLatin1(opener);
}

void TestUiServices::goneContextIsNeverCalledBack()
{
    QFETCH(QString, opener);
    UiServices ui;
    bool called = false;
    auto *screen = new QObject;
    const auto callBack = [&called] { called = true; };
    const auto answer = [&]() -> std::function<void()> {
        if (opener == QLatin1String("page result")) {
            auto *editor = new QObject;
            ui.navigator()->push(QStringLiteral("Editor"), editor, {},
                                 {screen, [&](std::optional<PageResult>) { callBack(); }});
            return [&ui, editor] { ui.navigator()->popPageOf(editor, PageResult::Saved); };
        }
        if (opener == QLatin1String("double action")) {
            ui.showDoubleActionDialog(QStringLiteral("T"), QStringLiteral("M"), Theme::blue(),
                                      QString(), {QStringLiteral("UN"), {screen, callBack}},
                                      {QStringLiteral("DEUX"), {screen, callBack}});
            return [&ui] { ui.dialog()->choose(1); };
        }
        if (opener == QLatin1String("confirm")) {
            ui.showConfirmDialog(QStringLiteral("T"), QStringLiteral("M"), Theme::blue(),
                                 QStringLiteral("non"), QStringLiteral("SUPPRIMER"),
                                 {screen, callBack});
            return [&ui] { ui.dialog()->choose(1); };
        }
        if (opener.startsWith(QLatin1String("multi-select"))) {
            ui.openMultiSelectDialog(
                fourItems(), std::nullopt,
                {screen, [&](const std::optional<QStringList> &) { callBack(); }});
            if (opener.endsWith(QLatin1String("OK")))
                return [&ui] { ui.multiSelect()->onSubmitTap(); };
            return [&ui] { ui.multiSelect()->onCancelTap(); };
        }
        auto *menu = new PickMenu(screen, [&](int) { callBack(); });
        ui.showContentDialog(QString(), QString(), menu, {}, Theme::blue());
        return [menu] { menu->pick(0); };
    }();

    delete screen;
    answer();
    QVERIFY(!called);
    // The dialogs and the page still go away.
    QCOMPARE(ui.openDialogCount(), 0);
    QVERIFY(!ui.multiSelect());
    QCOMPARE(ui.navigator()->depth(), 0);
}

void TestUiServices::buttonTextReadsOnItsFill_data()
{
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    QTest::newRow("grey") << Theme::grey() << QColor(Qt::black);
    QTest::newRow("blue") << Theme::blue() << QColor(Qt::black);
    QTest::newRow("purple") << QColor::fromRgba(0xFF800080) << QColor(Qt::white);
    QTest::newRow("wine") << QColor::fromRgba(0xFF94004A) << QColor(Qt::white);
    QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
}

void TestUiServices::buttonTextReadsOnItsFill()
{
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    QCOMPARE(DialogRequest::textColorOn(fill), text);
}

void TestUiServices::contentDialogClosesBeforeThePickedEntryRuns()
{
    UiServices ui;
    QObject screen;
    std::optional<int> picked;
    bool dialogOpenWhileRunning = true;
    auto *menu = new PickMenu(&screen, [&](int entry) {
        picked = entry;
        dialogOpenWhileRunning = ui.dialog() != nullptr;
    });
    ui.showContentDialog(QStringLiteral("Légende"), QString(), menu, {{QStringLiteral("OK"), {}}},
                         Theme::blue());
    QCOMPARE(ui.dialog()->kind(), DialogRequest::Kind::Content);
    QCOMPARE(ui.dialog()->content(), menu);
    QCOMPARE(ui.dialog()->buttons(), QStringList{QStringLiteral("OK")});
    QPointer<DialogContent> watch(menu);
    menu->pick(2);
    QCOMPARE(picked, std::optional<int>(2));
    QVERIFY(!dialogOpenWhileRunning);
    QTRY_VERIFY(watch.isNull());
}

// The appointment menu (4 columns, 322 x 250) in a phone-like and a desktop-like window: a
// corner on the finger, flipped to the finger's left or top at the right and bottom edges, moved
// inside only when neither side has the room.
void TestUiServices::gridMenuOpensAtItsAnchorWholeInside_data()
{
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<QPointF>("anchor");
    QTest::addColumn<QPointF>("topLeft");

    const QSizeF phone(427, 740);
    const QSizeF desktop(1280, 800);
    QTest::newRow("room right and below") << phone << QPointF(60, 200) << QPointF(60, 200);
    QTest::newRow("at the right edge") << phone << QPointF(400, 200) << QPointF(78, 200);
    QTest::newRow("at the bottom edge") << phone << QPointF(60, 700) << QPointF(60, 450);
    QTest::newRow("bottom right corner") << phone << QPointF(420, 730) << QPointF(98, 480);
    QTest::newRow("no room on either side")
        << phone << QPointF(213, 200) << QPointF(427 - 4 - 322, 200);
    QTest::newRow("desktop, right edge") << desktop << QPointF(1270, 790) << QPointF(948, 540);
    QTest::newRow("larger than the window")
        << QSizeF(300, 200) << QPointF(150, 100) << QPointF(0, 0);
}

void TestUiServices::gridMenuOpensAtItsAnchorWholeInside()
{
    QFETCH(QSizeF, window);
    QFETCH(QPointF, anchor);
    QFETCH(QPointF, topLeft);
    const QSizeF menu(322, 250);
    const GridMenuRequest request(4, Theme::primary(), {}, anchor, nullptr, {});
    QCOMPARE(request.placement(menu, window), topLeft);
}

QTEST_GUILESS_MAIN(TestUiServices)
#include "tst_ui_services.moc"
