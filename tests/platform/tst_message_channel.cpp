#include "recordingPlugin.h"

#include <QTest>
#include <messageChannel.h>

class TestMessageChannel : public QObject
{
    Q_OBJECT

private slots:
    void callReachesThePluginAndAnswersLater();
    void channelWithoutPluginFailsCleanly();
    void answerToAContextThatIsGoneIsDropped();
    void pluginThatDetachesItselfWhileRunningStillAnswers();
};

void TestMessageChannel::callReachesThePluginAndAnswersLater()
{
    RecordingPlugin plugin(QStringLiteral("test/channel"));
    plugin.answerWith([](const QString &, const QVariant &args) {
        return ChannelResult::success(args.toString().toUpper());
    });
    std::optional<ChannelResult> result;
    QObject context;
    MessageChannel(QStringLiteral("test/channel"))
        .invoke(QStringLiteral("shout"), QStringLiteral("allo"), &context,
                [&](const ChannelResult &answer) { result = answer; });
    QVERIFY2(!result.has_value(), "the answer must not arrive before the call returns");
    QTRY_VERIFY(result.has_value());
    QVERIFY(result->ok);
    QCOMPARE(result->value.toString(), QStringLiteral("ALLO"));
    QCOMPARE(plugin.calls().size(), 1);
    QCOMPARE(plugin.calls().first().method, QStringLiteral("shout"));
}

void TestMessageChannel::channelWithoutPluginFailsCleanly()
{
    std::optional<ChannelResult> result;
    QObject context;
    MessageChannel(QStringLiteral("test/nobody"))
        .invoke(QStringLiteral("anything"), {}, &context,
                [&](const ChannelResult &answer) { result = answer; });
    QTRY_VERIFY(result.has_value());
    QVERIFY(!result->ok);
    QVERIFY(!result->error.isEmpty());
}

void TestMessageChannel::answerToAContextThatIsGoneIsDropped()
{
    RecordingPlugin plugin(QStringLiteral("test/channel"));
    bool called = false;
    TestWaits::CallbackWatch reply;
    auto *context = new QObject;
    MessageChannel(QStringLiteral("test/channel"))
        .invoke(QStringLiteral("m"), {}, context,
                [&, token = reply.token()](const ChannelResult &) { called = true; });
    reply.release();
    delete context;
    QTRY_COMPARE(plugin.calls().size(), 1);
    QTRY_VERIFY(reply.released());
    QVERIFY(!called);
}

void TestMessageChannel::pluginThatDetachesItselfWhileRunningStillAnswers()
{
    const QString name = QStringLiteral("test/once");
    // The handler's captures live in the table entry that detaching destroys.
    const QString answer = QStringLiteral("une seule fois");
    MessageChannel::setHandler(
        name, [name, answer](const QString &, const QVariant &, const ChannelReply &reply) {
            MessageChannel::setHandler(name, {});
            reply(ChannelResult::success(answer));
        });
    std::optional<ChannelResult> result;
    QObject context;
    MessageChannel(name).invoke(QStringLiteral("m"), {}, &context,
                                [&](const ChannelResult &reply) { result = reply; });
    QTRY_VERIFY(result.has_value());
    QCOMPARE(result->value.toString(), answer);
    QVERIFY(!MessageChannel::hasHandler(name));
}

QTEST_GUILESS_MAIN(TestMessageChannel)
#include "tst_message_channel.moc"
