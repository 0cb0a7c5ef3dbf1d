#include "noteEditingScreen.h"
#include "openedScreen.h"
#include "shownToasts.h"

#include <ui/glyphs.h>
#include <ui/theme.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using DevService::ScriptedAnswer;
using Options = EditingScreen::Options;
using UnchangedSave = EditingScreen::UnchangedSave;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(EditingScreen::SystemBack)
Q_DECLARE_METATYPE(EditingScreen::UnchangedSave)
Q_DECLARE_METATYPE(std::optional<QString>)

extern void qml_register_types_Kavirel();

// The editing screens' shared base on a one-note test screen: the leave rule, the results it
// closes with, the save answer, a save ignored while one is pending, the back handler's life,
// and the page the screens' views stand on.
class TestEditingScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void leaveRule_data();
    void leaveRule();
    void leaveDialogChoices_data();
    void leaveDialogChoices();
    void unchangedSave_data();
    void unchangedSave();
    void saveAnswer_data();
    void saveAnswer();
    void failedCheckSendsNothing();
    void unansweredSaveIsSaidAndKeepsTheScreen_data();
    void unansweredSaveIsSaidAndKeepsTheScreen();
    void savesAreIgnoredWhileOneIsPending();
    void leavingDuringASave_data();
    void leavingDuringASave();
    void backHandlerGoesWithTheScreen();
    void leaveDialogOutlivingItsScreenDoesNothing();
    void modifiedFlagSignalsOnce();

    void pageAppBarStaysUsableOverTheLoadingBody();
    void pageBackArrowLeavesAnUnchangedScreen();
};

namespace {

// How a save gets no answer.
enum class NoAnswer { ConnectionCut, NobodyListening, TimeOut };

// The stand-in service, and the note screen pushed on the navigator above a screen whose back
// handler keeps every back action, as the main screen's does.
struct NoteScreen : OpenedScreen<NoteEditingScreen>
{
    QObject beneath;
    int beneathBacks = 0;

    explicit NoteScreen(Options options = {})
    {
        ui().backHandlers().add(&beneath, [this] {
            ++beneathBacks;
            return true;
        });
        auto *state = new NoteEditingScreen(context(), std::move(options));
        ui().navigator()->push(QStringLiteral("NoteEditing"), state, {},
                               whenClosed(state, &beneath));
        answerWith("succes");
    }

    [[nodiscard]] qsizetype saveRequests() const { return countOf(NoteEditingScreen::endpoint); }
    void answerWith(QByteArray body) { script(NoteEditingScreen::endpoint, std::move(body)); }
};

QVariant asVariant(const std::optional<QString> &result)
{
    return result ? QVariant(*result) : QVariant();
}

QQuickItem *findItem(QQuickItem *root, const QString &objectName)
{
    if (root->objectName() == objectName)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// An EditingPage with a button filling its body, shown in a window of its own.
struct ShownPage
{
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> page;

    explicit ShownPage(EditingScreen *state)
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            import Kavirel
            EditingPage {
                property int bodyTaps: 0
                title: "Essai"
                Button {
                    objectName: "bodyButton"
                    anchors.fill: parent
                    onClicked: bodyTaps++
                }
            })",
                          QUrl());
        page.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{u"pageState"_s, QVariant::fromValue(state)}})));
        if (!page)
            qFatal("%s", qPrintable(component.errorString()));
        window.resize(400, 700);
        page->setParentItem(window.contentItem());
        page->setSize(window.size());
        window.show();
    }

    [[nodiscard]] QQuickItem *item(const QString &objectName) const
    {
        return findItem(page.get(), objectName);
    }
    void tap(const QString &objectName)
    {
        QQuickItem *target = item(objectName);
        QVERIFY2(target, qPrintable(objectName));
        QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(target));
    }
};

} // namespace

Q_DECLARE_METATYPE(NoAnswer)

void TestEditingScreen::initTestCase()
{
    qml_register_types_Kavirel();
    Glyphs::loadFont();
}

void TestEditingScreen::leaveRule_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<EditingScreen::SystemBack>("systemBack");
    QTest::addColumn<bool>("bySystemBack");
    QTest::addColumn<bool>("asks");

    using enum EditingScreen::SystemBack;
    QTest::newRow("back arrow, unchanged: closes") << false << LeaveRule << false << false;
    QTest::newRow("back arrow, edited: asks") << true << LeaveRule << false << true;
    QTest::newRow("system back, unchanged: closes") << false << LeaveRule << true << false;
    QTest::newRow("system back, edited: asks") << true << LeaveRule << true << true;
    QTest::newRow("system back left alone, edited: closes") << true << CloseAtOnce << true << false;
    QTest::newRow("system back left alone, back arrow, edited: asks")
        << true << CloseAtOnce << false << true;
}

void TestEditingScreen::leaveRule()
{
    QFETCH(bool, modified);
    QFETCH(EditingScreen::SystemBack, systemBack);
    QFETCH(bool, bySystemBack);
    QFETCH(bool, asks);

    NoteScreen opened({.systemBack = systemBack});
    if (modified)
        opened.screen->setNote(u"chien nerveux"_s);
    if (bySystemBack)
        opened.ui().systemBack();
    else
        opened.screen->onLeavePage();

    QCOMPARE(opened.beneathBacks, 0);
    QCOMPARE(opened.saveRequests(), 0);
    if (!asks) {
        QVERIFY(!opened.ui().dialog());
        QVERIFY(opened.closed);
        QCOMPARE(asVariant(opened.result), QVariant());
        QCOMPARE(opened.ui().navigator()->depth(), 0);
        return;
    }
    QVERIFY(!opened.closed);
    DialogRequest *dialog = opened.ui().dialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->kind(), DialogRequest::Kind::DoubleAction);
    QCOMPARE(dialog->title(), u"Voulez-vous enregistrer avant de quitter?"_s);
    QCOMPARE(dialog->message(), QString());
    QCOMPARE(dialog->buttons(), (QStringList{u"Ne pas enregistrer"_s, u"ENREGISTRER"_s}));
    QCOMPARE(dialog->buttonColors(), (QList<QColor>{Theme::blue(), Theme::blue()}));
}

void TestEditingScreen::leaveDialogChoices_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<qsizetype>("requests");
    QTest::addColumn<QVariant>("result");

    QTest::newRow("Ne pas enregistrer: cancel, nothing sent")
        << u"Ne pas enregistrer"_s << qsizetype(0) << QVariant(u"cancel"_s);
    QTest::newRow("ENREGISTRER: sent, then saved")
        << u"ENREGISTRER"_s << qsizetype(1) << QVariant(u"saved"_s);
}

void TestEditingScreen::leaveDialogChoices()
{
    QFETCH(QString, button);
    QFETCH(qsizetype, requests);
    QFETCH(QVariant, result);

    NoteScreen opened;
    opened.screen->setNote(u"allergique"_s);
    opened.screen->onLeavePage();
    QVERIFY(opened.choose(button));
    QTRY_VERIFY(opened.closed);
    QCOMPARE(asVariant(opened.result), result);
    QCOMPARE(opened.saveRequests(), requests);
    QVERIFY(!opened.ui().dialog());
}

void TestEditingScreen::unchangedSave_data()
{
    QTest::addColumn<EditingScreen::UnchangedSave>("unchangedSave");
    QTest::addColumn<qsizetype>("requests");
    QTest::addColumn<QVariant>("result");

    QTest::newRow("closes with cancel, nothing sent")
        << EditingScreen::UnchangedSave::ClosesWithCancel << qsizetype(0) << QVariant(u"cancel"_s);
    QTest::newRow("sent all the same")
        << EditingScreen::UnchangedSave::Sends << qsizetype(1) << QVariant(u"saved"_s);
}

void TestEditingScreen::unchangedSave()
{
    QFETCH(EditingScreen::UnchangedSave, unchangedSave);
    QFETCH(qsizetype, requests);
    QFETCH(QVariant, result);

    NoteScreen opened({.unchangedSave = unchangedSave});
    opened.screen->saveFiche();
    QTRY_VERIFY(opened.closed);
    QCOMPARE(asVariant(opened.result), result);
    QCOMPARE(opened.saveRequests(), requests);
    QCOMPARE(opened.screen ? opened.screen->saveCalls : requests, requests);
}

void TestEditingScreen::saveAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<std::optional<QString>>("duplicateToast");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("toast"); // empty: the screen closed with "saved"

    const std::optional<QString> phone = u"doublon de téléphone"_s;
    const std::optional<QString> none;
    QTest::newRow("succes anywhere saves")
        << QByteArray("ok: succes.") << phone << QString() << QString();
    QTest::newRow("doublon with a duplicate toast")
        << QByteArray("doublon") << phone << QString() << u"doublon de téléphone"_s;
    QTest::newRow("doublon without one is an error")
        << QByteArray("doublon") << none << QString() << u"Erreur de sauvegardedoublon"_s;
    QTest::newRow("error, nothing between")
        << QByteArray("refus") << phone << QString() << u"Erreur de sauvegarderefus"_s;
    QTest::newRow("error, a blank between")
        << QByteArray("refus") << phone << u" "_s << u"Erreur de sauvegarde refus"_s;
    QTest::newRow("error, a word between")
        << QByteArray("refus") << phone << u" hey "_s << u"Erreur de sauvegarde hey refus"_s;
}

void TestEditingScreen::saveAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(std::optional<QString>, duplicateToast);
    QFETCH(QString, separator);
    QFETCH(QString, toast);

    NoteScreen opened({.duplicateToast = duplicateToast, .errorSeparator = separator});
    opened.answerWith(answer);
    opened.screen->setNote(u"tique"_s);
    opened.screen->saveFiche();
    QVERIFY(opened.screen->isLoading());
    if (toast.isEmpty()) {
        QTRY_VERIFY(opened.closed);
        QCOMPARE(asVariant(opened.result), QVariant(u"saved"_s));
        return;
    }
    QTRY_COMPARE(opened.ui().toast(), toast);
    QVERIFY(!opened.closed);
    QVERIFY(!opened.screen->isLoading());
    QVERIFY(opened.screen->isModified());
    QCOMPARE(opened.screen->note(), u"tique"_s);
}

void TestEditingScreen::failedCheckSendsNothing()
{
    NoteScreen opened;
    opened.screen->setNote(u"x"_s);
    opened.screen->checkFails = true;
    opened.screen->saveFiche();
    QCOMPARE(opened.screen->saveCalls, 1);
    QVERIFY(!opened.screen->isLoading());
    QVERIFY(!opened.screen->isSavePending());
    opened.screen->checkFails = false;
    opened.screen->saveFiche();
    QTRY_VERIFY(opened.closed);
    QCOMPARE(opened.saveRequests(), 1);
}

void TestEditingScreen::unansweredSaveIsSaidAndKeepsTheScreen_data()
{
    QTest::addColumn<NoAnswer>("noAnswer");
    QTest::newRow("connection cut") << NoAnswer::ConnectionCut;
    QTest::newRow("nobody listening") << NoAnswer::NobodyListening;
    QTest::newRow("no answer in time") << NoAnswer::TimeOut;
}

// Said once, in the login's words; the screen stays open with its edits, and saving again goes
// out as the first save did.
void TestEditingScreen::unansweredSaveIsSaidAndKeepsTheScreen()
{
    QFETCH(NoAnswer, noAnswer);

    NoteScreen opened;
    std::unique_ptr<AppContext> unreachable;
    AppContext *context = &opened.context();
    QPointer<NoteEditingScreen> screen = opened.screen;
    switch (noAnswer) {
    case NoAnswer::ConnectionCut: {
        ScriptedAnswer cut;
        cut.body = "succes succes succes";
        cut.dropConnection = true;
        opened.backend.server.script(NoteEditingScreen::endpoint, cut);
        break;
    }
    case NoAnswer::TimeOut: {
        ScriptedAnswer held;
        held.body = "succes";
        held.held = true;
        opened.backend.server.script(NoteEditingScreen::endpoint, held);
        opened.context().webService().setSilenceTimeout(std::chrono::milliseconds(200));
        break;
    }
    case NoAnswer::NobodyListening: {
        AppSettings settings;
        settings.serviceBaseAddress = unreachableServiceAddress();
        unreachable = std::make_unique<AppContext>(settings);
        context = unreachable.get();
        screen = new NoteEditingScreen(*unreachable, {});
        unreachable->ui().navigator()->push(u"NoteEditing"_s, screen, {});
        break;
    }
    }
    const ShownToasts toasts(context->ui());
    const qsizetype depth = context->ui().navigator()->depth();

    for (int attempt = 1; attempt <= 2; ++attempt) {
        screen->setNote(u"tique"_s);
        screen->saveFiche();
        QVERIFY(screen->isLoading());
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(toasts.list(), QStringList(attempt, UiServices::connectionFailedToast));
        QVERIFY(screen);
        QCOMPARE(context->ui().navigator()->depth(), depth);
        QVERIFY(!opened.closed);
        QVERIFY(screen->isModified());
        QCOMPARE(screen->note(), u"tique"_s);
        QVERIFY(!screen->isSavePending());
    }
}

void TestEditingScreen::savesAreIgnoredWhileOneIsPending()
{
    NoteScreen opened;
    opened.answerWith("refus");
    opened.screen->setNote(u"x"_s);
    opened.screen->saveFiche();
    QVERIFY(opened.screen->isSavePending());
    // "enreg." again, the save icon, and "ENREGISTRER" of the leave dialog: all while pending.
    opened.screen->saveFiche();
    opened.screen->onLeavePage();
    QVERIFY(opened.choose(u"ENREGISTRER"_s));
    QCOMPARE(opened.screen->saveCalls, 1);
    QTRY_COMPARE(opened.ui().toast(), u"Erreur de sauvegarderefus"_s);
    QCOMPARE(opened.saveRequests(), 1);

    // Answered: the next save goes out.
    opened.answerWith("succes");
    opened.screen->saveFiche();
    QTRY_VERIFY(opened.closed);
    QCOMPARE(opened.saveRequests(), 2);
    QCOMPARE(asVariant(opened.result), QVariant(u"saved"_s));
}

void TestEditingScreen::leavingDuringASave_data()
{
    QTest::addColumn<EditingScreen::SystemBack>("systemBack");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("bySystemBack");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QString>("toast");

    using enum EditingScreen::SystemBack;
    const QVariant cancel(u"cancel"_s);
    const QVariant saved(u"saved"_s);
    QTest::newRow("Ne pas enregistrer, the save lands: saved")
        << LeaveRule << true << false << true << QByteArray("succes") << saved << QString();
    QTest::newRow("Ne pas enregistrer, the save is refused: cancel")
        << LeaveRule << true << false << true << QByteArray("refus") << cancel << QString();
    QTest::newRow("Ne pas enregistrer, the request fails: cancel")
        << LeaveRule << true << true << false << QByteArray("succes") << cancel
        << UiServices::connectionFailedToast;
    QTest::newRow("unchanged, back arrow, the save lands: saved")
        << LeaveRule << false << false << true << QByteArray("succes") << saved << QString();
    QTest::newRow("unchanged, back arrow, the save is refused: no result")
        << LeaveRule << false << false << true << QByteArray("refus") << QVariant() << QString();
    QTest::newRow("system back left alone, the save lands: saved")
        << CloseAtOnce << true << true << true << QByteArray("succes") << saved << QString();
    QTest::newRow("system back left alone, the save is refused: no result")
        << CloseAtOnce << true << true << true << QByteArray("refus") << QVariant() << QString();
}

void TestEditingScreen::leavingDuringASave()
{
    QFETCH(EditingScreen::SystemBack, systemBack);
    QFETCH(bool, modified);
    QFETCH(bool, bySystemBack);
    QFETCH(bool, answered);
    QFETCH(QByteArray, answer);
    QFETCH(QVariant, result);
    QFETCH(QString, toast);

    NoteScreen opened({.systemBack = systemBack, .unchangedSave = UnchangedSave::Sends});
    ScriptedAnswer scripted;
    scripted.body = answer;
    scripted.dropConnection = !answered;
    opened.backend.server.script(NoteEditingScreen::endpoint, scripted);
    if (modified)
        opened.screen->setNote(u"x"_s);
    opened.screen->saveFiche();
    if (bySystemBack)
        opened.ui().systemBack();
    else
        opened.screen->onLeavePage();
    if (opened.ui().dialog())
        QVERIFY(opened.choose(u"Ne pas enregistrer"_s));
    // The screen stays, overlay up, until the answer says how it closes; leaving again while it
    // waits changes nothing.
    QVERIFY(!opened.closed);
    QVERIFY(opened.screen->isLoading());
    opened.screen->onLeavePage();
    QVERIFY(!opened.ui().dialog());
    QTRY_VERIFY(opened.closed);
    QCOMPARE(asVariant(opened.result), result);
    // Nobody knows whether a save without an answer landed: that is said, a refusal is not.
    QCOMPARE(opened.ui().toast(), toast);
    QCOMPARE(opened.saveRequests(), 1);
    QCOMPARE(opened.beneathBacks, 0);
}

void TestEditingScreen::backHandlerGoesWithTheScreen()
{
    NoteScreen opened;
    opened.screen->setNote(u"x"_s);
    opened.ui().systemBack();
    QVERIFY(opened.choose(u"Ne pas enregistrer"_s));
    QVERIFY(opened.closed);
    QTRY_VERIFY(!opened.screen);
    QCOMPARE(opened.beneathBacks, 0);

    opened.ui().systemBack();
    QCOMPARE(opened.beneathBacks, 1);
    QVERIFY(!opened.ui().dialog());
}

void TestEditingScreen::leaveDialogOutlivingItsScreenDoesNothing()
{
    NoteScreen opened;
    opened.screen->setNote(u"x"_s);
    opened.screen->onLeavePage();
    // The screen goes while its dialog is still up (the main screen's key re-check can do that).
    opened.ui().navigator()->popPageOf(opened.screen);
    QTRY_VERIFY(!opened.screen);
    opened.closed = false;
    QVERIFY(opened.choose(u"ENREGISTRER"_s));
    QCoreApplication::processEvents();
    QVERIFY(!opened.closed);
    QCOMPARE(opened.saveRequests(), 0);
}

void TestEditingScreen::modifiedFlagSignalsOnce()
{
    NoteScreen opened;
    QSignalSpy modified(opened.screen.data(), &EditingScreen::isModifiedChanged);
    opened.screen->setNote(u"a"_s);
    opened.screen->setNote(u"ab"_s);
    QCOMPARE(modified.count(), 1);
    QVERIFY(opened.screen->isModified());
}

void TestEditingScreen::pageAppBarStaysUsableOverTheLoadingBody()
{
    NoteScreen opened;
    opened.answerWith("refus");
    ShownPage shown(opened.screen);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window, TestWaits::standard()));

    QCOMPARE(shown.item(u"editingTitle"_s)->property("text").toString(), u"Essai"_s);
    QCOMPARE(shown.item(u"saveText"_s)->property("text").toString(), u"enreg."_s);
    QQuickItem *saveIcon = shown.item(u"saveIcon"_s);
    QQmlExpression toolTip(qmlContext(saveIcon), saveIcon, u"ToolTip.text"_s);
    QCOMPARE(toolTip.evaluate().toString(), u"ENREGISTRER"_s);

    opened.screen->setNote(u"x"_s);
    shown.tap(u"saveText"_s);
    QCOMPARE(opened.screen->saveCalls, 1);
    QVERIFY(opened.screen->isLoading());

    // The overlay lies over the body, exactly, and under the app bar.
    QQuickItem *overlay = shown.item(u"editingLoading"_s);
    QQuickItem *body = shown.item(u"editingBody"_s);
    QVERIFY(overlay->isVisible());
    QCOMPARE(overlay->mapRectToScene(overlay->boundingRect()),
             body->mapRectToScene(body->boundingRect()));
    QVERIFY(body->mapToScene(QPointF(0, 0)).y() > 0);

    shown.tap(u"bodyButton"_s);
    QCOMPARE(shown.page->property("bodyTaps").toInt(), 0);

    shown.tap(u"saveIcon"_s);
    QCOMPARE(opened.screen->saveCalls, 1);

    // Leaving without saving waits, overlay up, for the save on its way to be refused.
    shown.tap(u"backArrow"_s);
    QVERIFY(opened.ui().dialog());
    QVERIFY(opened.choose(u"Ne pas enregistrer"_s));
    QVERIFY(!opened.closed);
    QVERIFY(overlay->isVisible());
    QTRY_VERIFY(opened.closed);
    QCOMPARE(asVariant(opened.result), QVariant(u"cancel"_s));
}

void TestEditingScreen::pageBackArrowLeavesAnUnchangedScreen()
{
    NoteScreen opened;
    ShownPage shown(opened.screen);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window, TestWaits::standard()));
    QVERIFY(!shown.item(u"editingLoading"_s)->isVisible());

    shown.tap(u"bodyButton"_s);
    QCOMPARE(shown.page->property("bodyTaps").toInt(), 1);

    shown.tap(u"backArrow"_s);
    QVERIFY(opened.closed);
    QCOMPARE(asVariant(opened.result), QVariant());
    QVERIFY(!opened.ui().dialog());
}

QTEST_MAIN(TestEditingScreen)
#include "tst_editing_screen.moc"
