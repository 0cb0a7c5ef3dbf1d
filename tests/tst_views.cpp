#include "noteEditingScreen.h"
#include "quickItems.h"

#include <calendar/mainCalendar.h>
#include <calendar/statusLegend.h>
#include <calendarApp.h>
#include <editing/caseHorairePage.h>
#include <editing/caseNaPage.h>
#include <recordPages/animalPage.h>
#include <recordPages/clientPage.h>
#include <recordPages/racePage.h>
#include <recordPages/soinsPage.h>
#include <settings/exportPage.h>
#include <settings/horairePage.h>
#include <settings/paramAppPage.h>
#include <start/loginPage.h>
#include <start/welcomePage.h>
#include <ui/appContext.h>
#include <ui/shellLocale.h>
#include <ui/theme.h>
#include <ui/uiServices.h>

#include <QFile>
#include <QQmlApplicationEngine>
#include <QRegularExpression>
#include <QTest>

// Every page view of the module comes up, in a real window, with its state and its shell's
// locale; a view that fails to load is reported and leaves nothing on the stack; dialogs show
// their contents and the styled alert its icon.
namespace {

struct PageUnderTest
{
    QString locale;
    std::function<QObject *(AppContext &)> makeState;
};

// One entry per page view of the module: a new view must be added here to pass.
const QHash<QString, PageUnderTest> &pagesUnderTest()
{
    static const QHash<QString, PageUnderTest> pages{
        {WelcomePageState::view,
         {CalendarApp::locale, [](AppContext &app) { return new WelcomePageState(app); }}},
        {LoginPageState::view,
         {CalendarApp::locale,
          [](AppContext &app) { return new LoginPageState(app, CalendarApp::title, false); }}},
        {MainCalendarState::view,
         {CalendarApp::locale,
          [](AppContext &app) { return new MainCalendarState(app, QStringLiteral("CLE")); }}},
        {QStringLiteral("ui/EditingPage"),
         {QString(),
          [](AppContext &app) { return new NoteEditingScreen(app, EditingScreen::Options{}); }}},
        {ParamAppPageState::view,
         {QString(),
          [](AppContext &app) { return new ParamAppPageState(app, QStringLiteral("CLE")); }}},
        {ExportPageState::view,
         {QString(),
          [](AppContext &app) {
              return new ExportPageState(app, QStringLiteral("CLE"), {QStringLiteral("3")},
                                         {QStringLiteral("Marie Roy")});
          }}},
        {HorairePageState::view,
         {CalendarApp::locale,
          [](AppContext &app) {
              return new HorairePageState(app.ui(), QStringLiteral("CLE"), {QStringLiteral("3")},
                                          {QStringLiteral("Marie Roy")},
                                          QStringLiteral("Marie Roy"),
                                          QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
          }}},
        {QStringLiteral("editing/CaseNaPage"),
         {QString(),
          [](AppContext &app) {
              return new CaseNaPageState(app, QStringLiteral("0"), {QStringLiteral("Marie Roy")},
                                         {QStringLiteral("3")}, QStringLiteral("3"),
                                         QStringLiteral("3"), QStringLiteral("CLE"),
                                         QDateTime(QDate(2024, 3, 5), QTime(14, 0)));
          }}},
        {SoinsPageState::view,
         {QString(),
          [](AppContext &app) {
              return new SoinsPageState(app, QStringLiteral("0"), QStringLiteral("CLE"), QString(),
                                        QString());
          }}},
        {RacePageState::view,
         {QString(),
          [](AppContext &app) {
              return new RacePageState(app, QStringLiteral("0"), QStringLiteral("CLE"));
          }}},
        {AnimalPageState::view,
         {QString(),
          [](AppContext &app) {
              return new AnimalPageState(app, QStringLiteral("0"), QStringLiteral("3"),
                                         QStringLiteral("CLE"));
          }}},
        {ClientPageState::view,
         {QString(),
          [](AppContext &app) {
              return new ClientPageState(app, QStringLiteral("0"), QStringLiteral("CLE"),
                                         {QStringLiteral("3")}, {QStringLiteral("Marie Roy")},
                                         ParamAppInfo{});
          }}},
        {CaseHorairePageState::view,
         {QString(),
          [](AppContext &app) {
              return new CaseHorairePageState(
                  app, QStringLiteral("0"), {}, {QStringLiteral("Marie Roy")},
                  {QStringLiteral("3")}, QStringLiteral("3"), QStringLiteral("3"),
                  QStringLiteral("CLE"), QDateTime(QDate(2024, 3, 5), QTime(9, 30)),
                  ParamAppInfo{});
          }}},
        {MainCalendarState::calendarShellView,
         {CalendarApp::locale,
          [](AppContext &app) { return new MainCalendarState(app, QStringLiteral("CLE")); }}},
    };
    return pages;
}

// The module's page views, by their path in the module: the QML types of its qmldir whose root
// holds a `pageState`, and the types built on one of them (a screen's view whose root is the
// editing page).
QStringList pageViewsOfTheModule()
{
    QFile qmldir(QStringLiteral(":/Kavirel/qmldir"));
    if (!qmldir.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression typeLine(QStringLiteral(R"(^(\w+) [\d.]+ (\S+\.qml)$)"),
                                             QRegularExpression::MultilineOption);
    static const QRegularExpression statePropertyLine(
        QStringLiteral(R"(property \w+ pageState\b)"));
    static const QRegularExpression rootType(QStringLiteral(R"(^([A-Z]\w*)\s*\{)"),
                                             QRegularExpression::MultilineOption);
    QStringList views;
    QHash<QString, QString> rootTypes;
    QHash<QString, QString> paths;
    for (const QRegularExpressionMatch &type : typeLine.globalMatch(qmldir.readAll())) {
        paths.insert(type.captured(1), type.captured(2).chopped(4));
        QFile source(QStringLiteral(":/Kavirel/") + type.captured(2));
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(source.readAll());
        if (statePropertyLine.match(text).hasMatch())
            views.append(type.captured(1));
        else
            rootTypes.insert(type.captured(1), rootType.match(text).captured(1));
    }
    for (qsizetype found = -1; found != views.size();) {
        found = views.size();
        for (auto type = rootTypes.cbegin(); type != rootTypes.cend(); ++type)
            if (!views.contains(type.key()) && views.contains(type.value()))
                views.append(type.key());
    }
    QStringList viewPaths;
    for (const QString &view : views)
        viewPaths.append(paths.value(view));
    return viewPaths;
}

// An address where nothing answers: the views need a configured service, not a reply.
AppSettings loopbackSettings()
{
    AppSettings settings;
    settings.serviceBaseAddress = QUrl(QStringLiteral("http://127.0.0.1:9"));
    return settings;
}

// The application shell in a real window, on the welcome picture.
struct Shell
{
    AppContext context{loopbackSettings()};
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;

    bool start()
    {
        UiServices::setInstance(&context.ui());
        if (!CalendarApp::build(context, engine))
            return false;
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        return window && QTest::qWaitForWindowExposed(window, TestWaits::standard());
    }
    [[nodiscard]] Navigator &navigator() { return *context.ui().navigator(); }
};

class LegendContent : public DialogContent
{
    Q_OBJECT
    Q_PROPERTY(QStringList labels MEMBER m_labels CONSTANT)
    Q_PROPERTY(QList<QColor> colors MEMBER m_colors CONSTANT)
public:
    LegendContent(QStringList labels, QList<QColor> colors)
        : DialogContent(QStringLiteral("testViews/LegendContentView")), m_labels(std::move(labels)),
          m_colors(std::move(colors))
    {
    }

private:
    QStringList m_labels;
    QList<QColor> m_colors;
};

class GridMenuContent : public DialogContent
{
    Q_OBJECT
    Q_PROPERTY(QStringList labels MEMBER m_labels CONSTANT)
    Q_PROPERTY(int columns MEMBER m_columns CONSTANT)
public:
    GridMenuContent(QString view, QStringList labels, int columns, QObject *context,
                    std::function<void(int)> picked)
        : DialogContent(std::move(view)), m_labels(std::move(labels)), m_columns(columns),
          m_picked(context, std::move(picked))
    {
    }
    Q_INVOKABLE void pick(int entry)
    {
        closeDialogThen({this, [this, entry] { m_picked(entry); }});
    }

private:
    QStringList m_labels;
    int m_columns;
    ContextCallback<int> m_picked;
};

} // namespace

class TestViews : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void everyPageViewComesUpWithItsState_data();
    void everyPageViewComesUpWithItsState();
    void brokenViewIsReportedAndLeavesTheStack_data();
    void brokenViewIsReportedAndLeavesTheStack();
    void dialogShowsALegendContent();
    void statusLegendShowsEachStatus();
    void gridMenuPickClosesTheDialogThenRuns();
    void brokenContentIsReportedAndTheDialogStaysUsable();
    void richAlertShowsItsKindIcon();
};

void TestViews::everyPageViewComesUpWithItsState_data()
{
    QTest::addColumn<QString>("view");
    const QStringList views = pageViewsOfTheModule();
    QVERIFY2(views.size() >= pagesUnderTest().size(), "the module's page views were not found");
    for (const QString &view : views)
        QTest::newRow(qPrintable(view)) << view;
}

void TestViews::everyPageViewComesUpWithItsState()
{
    QFETCH(QString, view);
    const auto page = pagesUnderTest().constFind(view);
    QVERIFY2(page != pagesUnderTest().constEnd(),
             qPrintable(view + QStringLiteral(" has no state in this test: add it")));
    Shell shell;
    QVERIFY(shell.start());
    QObject *state = page->makeState(shell.context);
    QVERIFY2(shell.navigator().push(view, state, page->locale), "the view failed to load");
    QCOMPARE(shell.navigator().top()->state(), state);
    QQuickItem *item = QuickItems::viewOf(shell.window, state);
    QVERIFY(item);
    QVERIFY(item->isVisible());
    QCOMPARE(item->size(), shell.window->contentItem()->size());
    // A shell that names no locale shows English (United States).
    QCOMPARE(item->property("locale").value<QLocale>().name(),
             page->locale.isEmpty() ? ShellLocale::english : page->locale);
}

void TestViews::brokenViewIsReportedAndLeavesTheStack_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("error");
    QTest::newRow("syntax error") << QStringLiteral("testViews/BrokenSyntaxView")
                                  << QStringLiteral("BrokenSyntaxView.qml:\\d+");
    QTest::newRow("unknown type") << QStringLiteral("testViews/UnknownTypeView")
                                  << QStringLiteral("NoSuchControl");
    QTest::newRow("no such file") << QStringLiteral("testViews/NoSuchView")
                                  << QStringLiteral("NoSuchView.qml");
}

void TestViews::brokenViewIsReportedAndLeavesTheStack()
{
    QFETCH(QString, view);
    QFETCH(QString, error);
    Shell shell;
    QVERIFY(shell.start());
    auto *login = new LoginPageState(shell.context, CalendarApp::title, false);
    QVERIFY(shell.navigator().push(LoginPageState::view, login, CalendarApp::locale));
    const QStringList before = shell.navigator().views();

    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(
            QStringLiteral("^Kavirel: the view %1 failed to load: .*%2").arg(view, error)));
    auto *state = new QObject;
    QPointer<QObject> watch(state);
    QVERIFY(!shell.navigator().push(view, state, CalendarApp::locale));
    QCOMPARE(shell.navigator().views(), before);
    QTRY_VERIFY(watch.isNull());
    // The page beneath is shown again, whole.
    QQuickItem *loginView = QuickItems::viewOf(shell.window, login);
    QVERIFY(loginView && loginView->isVisible());
}

void TestViews::dialogShowsALegendContent()
{
    Shell shell;
    QVERIFY(shell.start());
    const QList<QColor> colors{QColor(0xCA, 0x2C, 0x92), QColor(0x39, 0xC9, 0xBB),
                               QColor(0x21, 0x96, 0xF3)};
    shell.context.ui().showContentDialog(
        QStringLiteral("Légende"), QString(),
        new LegendContent(
            {QStringLiteral("Confirmé"), QStringLiteral("Arrivé"), QStringLiteral("Terminé")},
            colors),
        {{QStringLiteral("OK"), {}}}, Theme::blue());
    QList<QQuickItem *> circles;
    QTRY_COMPARE(
        (circles = QuickItems::allVisibleNamed(shell.window, QStringLiteral("legendCircle")))
            .size(),
        3);
    for (qsizetype row = 0; row < circles.size(); ++row)
        QCOMPARE(circles[row]->property("color").value<QColor>(), colors[row]);
    QQuickItem *ok = nullptr;
    QTRY_VERIFY((ok = QuickItems::visibleButton(shell.window, QStringLiteral("OK"))));
    QuickItems::tap(shell.window, ok);
    QTRY_COMPARE(shell.context.ui().openDialogCount(), 0);
}

void TestViews::statusLegendShowsEachStatus()
{
    Shell shell;
    QVERIFY(shell.start());
    StatutInfo confirmed;
    confirmed.statut = QStringLiteral("Confirmé");
    confirmed.couleur = QStringLiteral("#3366cc");
    StatutInfo cancelled;
    cancelled.statut = QStringLiteral("Annulé");
    cancelled.couleur = QStringLiteral("FF0000");
    shell.context.ui().showRichContentAlert(QStringLiteral("Légende"),
                                            StatusLegend::getLegendeList({confirmed, cancelled}),
                                            QStringLiteral("fermer"));
    QList<QQuickItem *> circles;
    QTRY_COMPARE(
        (circles = QuickItems::allVisibleNamed(shell.window, QStringLiteral("legendCircle")))
            .size(),
        2);
    QCOMPARE(circles[0]->property("color").value<QColor>(), QColor(0x33, 0x66, 0xcc));
    QCOMPARE(circles[1]->property("color").value<QColor>(), QColor(0xff, 0, 0));
    QQuickItem *close = nullptr;
    QTRY_VERIFY((close = QuickItems::visibleButton(shell.window, QStringLiteral("fermer"))));
    QuickItems::tap(shell.window, close);
    QTRY_COMPARE(shell.context.ui().openDialogCount(), 0);
}

void TestViews::gridMenuPickClosesTheDialogThenRuns()
{
    Shell shell;
    QVERIFY(shell.start());
    QObject screen;
    std::optional<int> picked;
    bool dialogOpenWhileRunning = true;
    shell.context.ui().showContentDialog(
        QString(), QString(),
        new GridMenuContent(
            QStringLiteral("testViews/GridMenuContentView"),
            {QStringLiteral("Confirmer"), QStringLiteral("Annuler"), QStringLiteral("SMS")}, 2,
            &screen,
            [&](int entry) {
                picked = entry;
                dialogOpenWhileRunning = shell.context.ui().dialog() != nullptr;
            }),
        {}, Theme::blue());
    QQuickItem *sms = nullptr;
    QTRY_VERIFY((sms = QuickItems::visibleButton(shell.window, QStringLiteral("SMS"))));
    QQuickItem *confirmer = QuickItems::visibleButton(shell.window, QStringLiteral("Confirmer"));
    // Two columns: the third entry starts the second row.
    QCOMPARE(sms->x(), confirmer->x());
    QVERIFY(sms->y() > confirmer->y());
    QuickItems::tap(shell.window, sms);
    QTRY_COMPARE(picked, std::optional<int>(2));
    QVERIFY(!dialogOpenWhileRunning);
}

void TestViews::brokenContentIsReportedAndTheDialogStaysUsable()
{
    Shell shell;
    QVERIFY(shell.start());
    QObject screen;
    bool ran = false;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(
                             "^Kavirel: the view testViews/UnknownTypeView failed to load")));
    shell.context.ui().showContentDialog(
        QStringLiteral("Menu"), QString(),
        new GridMenuContent(QStringLiteral("testViews/UnknownTypeView"), {}, 1, &screen,
                            [](int) {}),
        {{QStringLiteral("Fermer"), {&screen, [&] { ran = true; }}}}, Theme::grey());
    QQuickItem *fermer = nullptr;
    QTRY_VERIFY((fermer = QuickItems::visibleButton(shell.window, QStringLiteral("Fermer"))));
    QuickItems::tap(shell.window, fermer);
    QTRY_VERIFY(ran);
    QCOMPARE(shell.context.ui().openDialogCount(), 0);
}

void TestViews::richAlertShowsItsKindIcon()
{
    Shell shell;
    QVERIFY(shell.start());
    shell.context.ui().showSimpleAlertRich(QStringLiteral("long pressed licence"), QString(),
                                           QStringLiteral("OK"),
                                           DialogRequest::AlertKind::Information);
    QQuickItem *icon = nullptr;
    QTRY_VERIFY((icon = QuickItems::named(shell.window, QStringLiteral("alertIcon"))) &&
                icon->isVisible());
    QCOMPARE(icon->property("text").toString(), QString(QChar(0xE88E)));
    QCOMPARE(icon->property("font").value<QFont>().family(), QStringLiteral("Material Icons"));
    QVERIFY(QuickItems::visibleButton(shell.window, QStringLiteral("OK")));
}

QTEST_MAIN(TestViews)
#include "tst_views.moc"
