/*
 * Checks how the web service client sends a form and what it makes of the answer: field order and
 * encoding, charsets, status rules, record lists, lost connections and the lifetime of callbacks.
 * A test typically scripts an answer for one endpoint on a local server, posts through the client,
 * then checks the result or the request the server recorded. The script must be in place before
 * the post. Two tests build a client of their own on an address where no request can succeed, and
 * the last one checks the answer parser on plain text without a network.
 */
#include "tst_request_layer.h"

#include "testBackend.h"

#include <net/answerForms.h>
#include <net/endpoints.h>
#include <net/webService.h>
#include <records/statutInfo.h>

#include <QSignalSpy>
#include <QTest>

using DevService::ScriptedAnswer;

namespace {

// Posts and waits for the answer on the event loop, as a screen would.
TextResult postAndWait(TestBackend &backend, const QString &endpoint, const QString &license,
                       const FormFields &fields, StatusRule rule = StatusRule::Any)
{
    // The callback writes into this local by reference. The context is declared after it and so is
    // destroyed first; an answer that comes after a timeout finds its context gone and is dropped,
    // instead of writing to a dead variable.
    std::optional<TextResult> result;
    QObject context;
    backend.context->webService().postText(endpoint, license, fields, rule, &context,
                                           [&](const TextResult &answer) { result = answer; });
    // The wait has to run the event loop, since the answer is delivered through it. A timeout is
    // returned as an error with its own text, so a caller can unwrap the result without a separate
    // check for silence.
    if (!TestWaits::waitFor([&] { return result.has_value(); }, 10000))
        return std::unexpected(QStringLiteral("no answer in time"));
    return *result;
}

// The typed counterpart of postAndWait: the same wait, but the answer is parsed into records, so a
// malformed list shows up here as a result without a value.
RecordsResult<StatutInfo> readStatuts(TestBackend &backend, StatusRule rule = StatusRule::Any)
{
    std::optional<RecordsResult<StatutInfo>> result;
    QObject context;
    backend.context->webService().readRecords<StatutInfo>(
        Endpoint::getStatut, QStringLiteral("key"), {}, rule, &context,
        [&](const RecordsResult<StatutInfo> &records) { result = records; });
    if (!TestWaits::waitFor([&] { return result.has_value(); }, 10000))
        return std::unexpected(QStringLiteral("no answer in time"));
    return *result;
}

// The default content type names utf-8 because an answer that names no charset is read as
// iso-8859-1, which would garble accents in a body written as UTF-8.
ScriptedAnswer answer(QByteArray body, QByteArray contentType = "text/plain; charset=utf-8",
                      int status = 200)
{
    ScriptedAnswer scripted;
    scripted.body = std::move(body);
    scripted.contentType = std::move(contentType);
    scripted.status = status;
    return scripted;
}

} // namespace

void TestRequestLayer::postsLicenseFirstThenFieldsInOrder()
{
    TestBackend backend;
    backend.server.script(Endpoint::updateCaseStatut, answer("ok"));
    const auto result = postAndWait(backend, Endpoint::updateCaseStatut, QStringLiteral("K1"),
                                    {{QStringLiteral("idCaseHoraire"), QStringLiteral("42")},
                                     {QStringLiteral("idStatut"), QStringLiteral("3")}});
    QVERIFY(result.has_value());
    // Exactly one request: the post is neither repeated nor split, and first() below has something
    // to return.
    QCOMPARE(backend.server.requests().size(), 1);
    const auto &request = backend.server.requests().first();
    QCOMPARE(request.endpoint, Endpoint::updateCaseStatut);
    QCOMPARE(request.contentType, QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    const DevService::FormFields expected{{QStringLiteral("license"), QStringLiteral("K1")},
                                          {QStringLiteral("idCaseHoraire"), QStringLiteral("42")},
                                          {QStringLiteral("idStatut"), QStringLiteral("3")}};
    // Compares the whole list, so an extra field, a missing one or a changed order fails. The
    // license was passed apart from the fields and must still come out ahead of them.
    QCOMPARE(request.fields, expected);
}

void TestRequestLayer::encodesAwkwardCharacters_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("accents") << QStringLiteral("Épagneul français, Noël");
    QTest::newRow("blanks") << QStringLiteral("  deux  blancs ");
    // In a form body a bare plus means a blank, so unless it is escaped "1+1 = 2" would arrive as
    // "1 1 = 2".
    QTest::newRow("plus") << QStringLiteral("1+1 = 2");
    QTest::newRow("ampersand and equals") << QStringLiteral("a&b=c&d");
    QTest::newRow("tilde") << QStringLiteral("champ~séparé~");
    QTest::newRow("line breaks") << QStringLiteral("ligne 1\nligne 2\r\nfin");
    // An unescaped percent would make the server decode "%41" as "A"; the text must arrive as
    // typed.
    QTest::newRow("percent") << QStringLiteral("100% %41");
    QTest::newRow("empty") << QString();
}

void TestRequestLayer::encodesAwkwardCharacters()
{
    QFETCH(QString, value);
    TestBackend backend;
    backend.server.script(Endpoint::updateClient, answer("succes"));
    // The value travels as the license, as a field's value and beside a field name that itself
    // holds blanks, an ampersand and an accent, so names must be escaped as well as values.
    const auto result =
        postAndWait(backend, Endpoint::updateClient, value,
                    {{QStringLiteral("note"), value}, {QStringLiteral("nom & prénom"), value}});
    QVERIFY(result.has_value());
    const auto &fields = backend.server.requests().first().fields;
    // License plus two fields. An ampersand left unescaped would cut a field in two and raise this
    // count.
    QCOMPARE(fields.size(), 3);
    QCOMPARE(fields[0].second, value);
    QCOMPARE(fields[1].second, value);
    QCOMPARE(fields[2].first, QStringLiteral("nom & prénom"));
    QCOMPARE(fields[2].second, value);
}

void TestRequestLayer::sendsAnEmptyLicenseAsAnEmptyField()
{
    TestBackend backend;
    backend.server.script(Endpoint::validateLicenseKeyAndOptions, answer("error"));
    const auto result = postAndWait(backend, Endpoint::validateLicenseKeyAndOptions, QString(),
                                    {{QStringLiteral("username"), QStringLiteral("a@b.ca")}});
    // The answer "error" still gives a value: the request layer hands over the text and leaves its
    // meaning to AnswerForm.
    QVERIFY(result.has_value());
    const auto &fields = backend.server.requests().first().fields;
    QCOMPARE(fields.first().first, QStringLiteral("license"));
    QCOMPARE(fields.first().second, QString());
}

void TestRequestLayer::decodesByDeclaredCharset_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("expected");
    const QString accents = QStringLiteral("Élodie Bérubé");
    QTest::newRow("declared utf-8")
        << accents.toUtf8() << QByteArray("text/html; charset=UTF-8") << accents;
    QTest::newRow("declared quoted utf-8")
        << accents.toUtf8() << QByteArray("text/html; charset=\"utf-8\"") << accents;
    QTest::newRow("declared iso-8859-1")
        << accents.toLatin1() << QByteArray("text/html; charset=ISO-8859-1") << accents;
    QTest::newRow("none is iso-8859-1: latin-1 bytes")
        << accents.toLatin1() << QByteArray("text/html") << accents;
    // In UTF-8 "é" is the two bytes C3 A9; read as iso-8859-1 they become "Ã©". The expected text
    // is built the same way, so the garbled form is the required one and the charset must not be
    // guessed from the bytes.
    QTest::newRow("none is iso-8859-1: utf-8 bytes read as latin-1")
        << accents.toUtf8() << QByteArray("text/html") << QString::fromLatin1(accents.toUtf8());
    QTest::newRow("no content type at all") << accents.toLatin1() << QByteArray() << accents;
    QTest::newRow("unknown charset is iso-8859-1")
        << accents.toUtf8() << QByteArray("text/html; charset=x-kavirel-unknown")
        << QString::fromLatin1(accents.toUtf8());
}

void TestRequestLayer::decodesByDeclaredCharset()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, expected);
    TestBackend backend;
    backend.server.script(Endpoint::insertSendSms, answer(body, contentType));
    const auto result = postAndWait(backend, Endpoint::insertSendSms, QStringLiteral("K"), {});
    QVERIFY2(result.has_value(), qPrintable(result.error()));
    QCOMPARE(*result, expected);
}

void TestRequestLayer::failsOnBodyInvalidInItsCharset()
{
    // A sequence cut off at the very end, and a byte that never starts one.
    for (const QByteArray &body : {QByteArray("caf\xc3"), QByteArray("caf\xe9 noir")}) {
        TestBackend backend;
        // In UTF-8, C3 needs one more byte and E9 needs two, but the first body ends there and the
        // second goes on with a blank. The first case is only caught if the decoder is also
        // checked for an unfinished sequence once the input ends.
        backend.server.script(Endpoint::insertSendSms, answer(body, "text/plain; charset=utf-8"));
        const auto result = postAndWait(backend, Endpoint::insertSendSms, QStringLiteral("K"), {});
        QVERIFY2(!result.has_value(), body.constData());
    }
}

void TestRequestLayer::recordListFailsWholeOnANonTextValue()
{
    TestBackend backend;
    backend.server.script(
        Endpoint::getStatut,
        answer(R"([{"idStatut":"1","statut":"Inscrit"},{"idStatut":3,"statut":"Confirmé"}])",
               "application/json; charset=utf-8"));
    // The second idStatut is the number 3, not the text "3". That one value refuses the whole
    // list, so a caller never gets a shortened list that looks complete.
    QVERIFY(!readStatuts(backend).has_value());
}

void TestRequestLayer::recordListLeavesNullAndMissingKeysAbsent()
{
    TestBackend backend;
    backend.server.script(
        Endpoint::getStatut,
        answer(R"([{"idStatut":"1","statut":"Inscrit","couleur":null,"descCouleur":""}])",
               "application/json; charset=utf-8"));
    const auto statuts = readStatuts(backend);
    QVERIFY(statuts.has_value());
    QCOMPARE(statuts->size(), 1);
    const StatutInfo &statut = statuts->first();
    QCOMPARE(statut.idStatut, OptionalText(QStringLiteral("1")));
    QCOMPARE(statut.statut, OptionalText(QStringLiteral("Inscrit")));
    QVERIFY(!statut.couleur.has_value());
    // An empty text in the JSON is present and empty, unlike the null couleur and the missing
    // ordre, which hold no value. Code that reads these records can rely on that difference.
    QCOMPARE(statut.descCouleur, OptionalText(QString()));
    QVERIFY(!statut.ordre.has_value());
}

void TestRequestLayer::saveWithErrorStatusStillCountsWhenItSaysSucces()
{
    TestBackend backend;
    backend.server.script(Endpoint::updateClient, answer("succes", "text/plain", 500));
    const auto result = postAndWait(backend, Endpoint::updateClient, QStringLiteral("K"), {});
    // Under StatusRule::Any a 500 is not an error by itself; the body decides whether the save
    // went through.
    QVERIFY(result.has_value());
    QVERIFY(AnswerForm::saveSucceeded(*result));
}

void TestRequestLayer::readerOfStatus200AloneFailsOn404()
{
    TestBackend backend;
    backend.server.script(Endpoint::getStatut,
                          answer(R"([{"idStatut":"1"}])", "application/json", 404));
    const auto strict = readStatuts(backend, StatusRule::Only200);
    QVERIFY(!strict.has_value());
    // The body is a valid list, so this error can only come from the status, and it is the fixed
    // failedToLoadInternet text.
    QCOMPARE(strict.error(), failedToLoadInternet);
    // The same answer read by a reader that takes any status is judged by its text alone.
    const auto lenient = readStatuts(backend, StatusRule::Any);
    QVERIFY(lenient.has_value());
    QCOMPARE(lenient->size(), 1);
}

void TestRequestLayer::connectionRefusedEndsWithAnError()
{
    AppSettings settings;
    settings.serviceBaseAddress = unreachableServiceAddress();
    // Built directly on the unreachable address, with no test server behind it. The callback must
    // still be called, with an error, or a screen would wait forever.
    WebService service(settings);
    std::optional<TextResult> result;
    QObject context;
    service.postText(Endpoint::getStatut, QStringLiteral("K"), {}, StatusRule::Any, &context,
                     [&](const TextResult &answer) { result = answer; });
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 10000);
    QVERIFY(!result->has_value());
}

void TestRequestLayer::droppedConnectionEndsWithAnError()
{
    TestBackend backend;
    ScriptedAnswer dropped = answer(QByteArray(4000, 'x'));
    dropped.dropConnection = true;
    backend.server.script(Endpoint::getStatut, dropped);
    // Whatever part of the 4000 bytes arrived before the drop must not be passed on as a complete
    // answer.
    QVERIFY(!postAndWait(backend, Endpoint::getStatut, QStringLiteral("K"), {}).has_value());
}

void TestRequestLayer::answersInReverseOrderReachTheirOwnCallers()
{
    TestBackend backend;
    ScriptedAnswer slow = answer("lent");
    // Held until the test releases it, so the order of arrival is fixed by the test rather than by
    // timing.
    slow.held = true;
    backend.server.script(Endpoint::getParam_V1, slow);
    backend.server.script(Endpoint::getStatut, answer("rapide"));

    QStringList arrivals;
    QObject context;
    auto &service = backend.context->webService();
    service.postText(Endpoint::getParam_V1, QStringLiteral("K"), {}, StatusRule::Any, &context,
                     [&](const TextResult &text) { arrivals << QStringLiteral("first:") + *text; });
    service.postText(
        Endpoint::getStatut, QStringLiteral("K"), {}, StatusRule::Any, &context,
        [&](const TextResult &text) { arrivals << QStringLiteral("second:") + *text; });
    // Only the second request can have been answered at this point. Waiting for it before the
    // release is what guarantees the reversed order.
    QTRY_COMPARE_WITH_TIMEOUT(arrivals.size(), 1, 10000);
    QVERIFY(releaseHeldAnswers(backend.server));
    QTRY_COMPARE_WITH_TIMEOUT(arrivals.size(), 2, 10000);
    QCOMPARE(arrivals,
             (QStringList{QStringLiteral("second:rapide"), QStringLiteral("first:lent")}));
}

void TestRequestLayer::answerForAScreenThatIsGoneIsDropped()
{
    TestBackend backend;
    ScriptedAnswer slow = answer("succes");
    slow.delayMs = 100;
    backend.server.script(Endpoint::updateClient, slow);
    bool called = false;
    TestWaits::CallbackWatch answer;
    auto *screen = new QObject;
    // The callback owns a copy of the token, so the watch can tell when the callback itself has
    // been destroyed.
    backend.context->webService().postText(
        Endpoint::updateClient, QStringLiteral("K"), {}, StatusRule::Any, screen,
        [&, token = answer.token()](const TextResult &) { called = true; });
    // The test gives up its own hold first; from here only the callback's copy keeps the token
    // alive.
    answer.release();
    // Deleted before the event loop runs again, so the answer cannot have been delivered yet.
    delete screen;
    // The request still reaches the server: losing the screen drops the answer, not the save.
    QTRY_COMPARE_WITH_TIMEOUT(backend.server.requests().size(), 1, 10000);
    // Once the callback is destroyed it can no longer run, which makes the check below conclusive
    // without a fixed delay.
    QTRY_VERIFY(answer.released());
    QVERIFY(!called);
}

void TestRequestLayer::refusesAPlainHttpAddressOffLoopback()
{
    AppSettings settings;
    settings.serviceBaseAddress = QUrl(QStringLiteral("http://salon.example"));
    QVERIFY(!settings.hasAcceptableServiceAddress());
    settings.serviceBaseAddress = QUrl(QStringLiteral("https://salon.example"));
    QVERIFY(settings.hasAcceptableServiceAddress());
    settings.serviceBaseAddress = QUrl(QStringLiteral("http://127.0.0.1:8080"));
    QVERIFY(settings.hasAcceptableServiceAddress());

    settings.serviceBaseAddress = QUrl(QStringLiteral("http://salon.example"));
    // Must be registered before the service is built and used. The text has to match exactly, and
    // the test fails if the warning never comes, so rewording it means changing both places.
    QTest::ignoreMessage(QtWarningMsg, "Kavirel: the setting serviceBaseAddress is refused: it "
                                       "must be https (plain http only on loopback); no request "
                                       "reaches the web service");
    WebService service(settings);
    std::optional<TextResult> result;
    QObject context;
    service.postText(Endpoint::getStatut, QStringLiteral("K"), {}, StatusRule::Any, &context,
                     [&](const TextResult &answer) { result = answer; });
    QTRY_VERIFY(result.has_value());
    // A refused address is reported through the callback like any other failure, so callers need
    // no special case.
    QVERIFY(!result->has_value());
}

void TestRequestLayer::fieldAnswerSplitsFieldsAndLists()
{
    // Tildes separate the fields: "a", "b", "1;2;3;", an empty one and "x;y", five in all,
    // numbered from 0.
    const AnswerForm::FieldAnswer answer(QStringLiteral("a~b~1;2;3;~~x;y"));
    QCOMPARE(answer.size(), 5);
    // A semicolon closes an item rather than separating two, so "x;y" gives only "x", while
    // "1;2;3;" gives all three.
    QCOMPARE(answer.list(4), QStringList{QStringLiteral("x")});
    QCOMPARE(answer.field(1), QStringLiteral("b"));
    QCOMPARE(answer.list(2),
             (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    QCOMPARE(answer.list(3), QStringList());
    QVERIFY(!answer.has(5));
    // Reading past the last field gives an empty text, so has() is the way to tell a missing field
    // from an empty one.
    QCOMPARE(answer.field(9), QString());
    QVERIFY(AnswerForm::isRefused(QStringLiteral("xx error yy")));
    // The word is found anywhere in the answer, but its case counts.
    QVERIFY(!AnswerForm::isRefused(QStringLiteral("ERROR")));
    QVERIFY(AnswerForm::isDuplicate(QStringLiteral("doublon tel")));
}

// Runs on a QCoreApplication: the requests need an event loop but no display.
QTEST_GUILESS_MAIN(TestRequestLayer)
