#include "mainCalendarTesting.h"

using namespace Qt::StringLiterals;
using namespace MainCalendarTesting;

// The calendar's status, reminder and SMS requests count as done only on a real answer: an
// error page, a captive portal's page or an empty body neither reloads the calendar nor shows
// "Message envoyé".
namespace {

enum class Action { Status, Reminder, Sms };

ScriptedAnswer page(int status, QByteArray body, QByteArray contentType = "text/html")
{
    ScriptedAnswer scripted = answer(std::move(body));
    scripted.status = status;
    scripted.contentType = std::move(contentType);
    return scripted;
}

QString endpointOf(Action action)
{
    switch (action) {
    case Action::Status:
        return Endpoint::updateCaseStatut;
    case Action::Reminder:
        return Endpoint::updateAnimalRappel;
    case Action::Sms:
        break;
    }
    return Endpoint::insertSendSms;
}

} // namespace

Q_DECLARE_METATYPE(Action)

class TestActionAnswers : public QObject
{
    Q_OBJECT

private slots:
    void answerThatIsNotAnAnswerChangesNothing_data();
    void answerThatIsNotAnAnswerChangesNothing();
};

void TestActionAnswers::answerThatIsNotAnAnswerChangesNothing_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<ScriptedAnswer>("notAnAnswer");
    const QByteArray portal = "<html><body>Connectez-vous au Wi-Fi du café</body></html>";
    const QList<std::pair<const char *, ScriptedAnswer>> answers{
        {"502 page", page(502, "<html><body>Bad Gateway</body></html>")},
        {"empty body", page(200, "", "text/plain; charset=utf-8")},
        {"captive portal's redirect", page(302, portal)},
        {"captive portal's 511", page(511, portal)},
    };
    for (const auto &[name, notAnAnswer] : answers) {
        QTest::addRow("status, %s", name) << Action::Status << notAnAnswer;
        QTest::addRow("reminder, %s", name) << Action::Reminder << notAnAnswer;
        QTest::addRow("SMS, %s", name) << Action::Sms << notAnAnswer;
    }
}

// The same action twice: first answered by what is not an answer, then by an error whose toast
// shows that the second answer has come. The first, which left first, reloads nothing and shows
// nothing.
void TestActionAnswers::answerThatIsNotAnAnswerChangesNothing()
{
    QFETCH(Action, action);
    QFETCH(ScriptedAnswer, notAnAnswer);
    CalendarRig rig;
    rig.script(Endpoint::getParam_V1,
               R"([{"nomSalon":"Salon Kavirel","msgConfirmation":"vNomAnimal: vRDV"}])");
    auto *calendar = new MainCalendarState(*rig.backend.context, openingKey);
    rig.navigator().push(MainCalendarState::view, calendar, u"fr_CA"_s);
    QTRY_VERIFY(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4) == 1 &&
                !calendar->loading()->isLoading() && calendar->loading()->paramApp());
    QStringList toasts;
    connect(&rig.ui(), &UiServices::toastChanged, this, [&] {
        if (!rig.ui().toast().isEmpty())
            toasts.append(rig.ui().toast());
    });
    const CaseHoraire record = entry(action == Action::Reminder ? u"-98"_s : u"1"_s, u"417"_s);
    calendar->setMenuIdCaseHoraire(record.idCaseHoraire);
    calendar->setMenuCaseHoraire(record);
    const auto act = [&] {
        switch (action) {
        case Action::Status:
            calendar->onClickMenuCaseHoraire(entryAction(u"Confirmer"_s));
            break;
        case Action::Reminder:
            calendar->onClickMenuCaseHoraire(entryAction(u"Annuler\nRappel"_s));
            break;
        case Action::Sms:
            calendar->sendSms(SmsText::Kind::Confirmation, record);
            break;
        }
    };
    const QString endpoint = endpointOf(action);

    rig.backend.server.script(endpoint, notAnAnswer);
    act();
    QTRY_COMPARE(rig.requestCount(endpoint), 1);
    rig.script(endpoint, "error: second answer");
    act();
    QTRY_VERIFY(toasts.contains(u"error: second answer"_s));

    QCOMPARE(toasts, QStringList{u"error: second answer"_s});
    QCOMPARE(rig.requestCount(Endpoint::getCaseHoraireByToiletteurV4), 1);
}

QTEST_MAIN(TestActionAnswers)
#include "tst_action_answers.moc"
