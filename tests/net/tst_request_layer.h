#pragma once

#include <QObject>

class TestRequestLayer : public QObject
{
    Q_OBJECT

private slots:
    void postsLicenseFirstThenFieldsInOrder();
    void encodesAwkwardCharacters_data();
    void encodesAwkwardCharacters();
    void sendsAnEmptyLicenseAsAnEmptyField();
    void decodesByDeclaredCharset_data();
    void decodesByDeclaredCharset();
    void failsOnBodyInvalidInItsCharset();
    void recordListFailsWholeOnANonTextValue();
    void recordListLeavesNullAndMissingKeysAbsent();
    void saveWithErrorStatusStillCountsWhenItSaysSucces();
    void readerOfStatus200AloneFailsOn404();
    void connectionRefusedEndsWithAnError();
    void droppedConnectionEndsWithAnError();
    void answersInReverseOrderReachTheirOwnCallers();
    void answerForAScreenThatIsGoneIsDropped();
    void refusesAPlainHttpAddressOffLoopback();
    void fieldAnswerSplitsFieldsAndLists();

    // Exchanges with a peer written on raw sockets.
    void requestIsSentExactlyOnce_data();
    void requestIsSentExactlyOnce();
    void eachRequestTravelsOnAConnectionOfItsOwn();
    void requestCarriesTheFormHeadersAlone();
    void cutAnswerIsAnError_data();
    void cutAnswerIsAnError();
    void encodedAnswerIsAnError_data();
    void encodedAnswerIsAnError();
    void cookiesAreNeverSentBack();
    void redirectIsAnAnswerLikeAnyOther_data();
    void redirectIsAnAnswerLikeAnyOther();
    void everyStatusIsJudgedByItsText_data();
    void everyStatusIsJudgedByItsText();
    void actionAnswerNeedsA2xxStatus_data();
    void actionAnswerNeedsA2xxStatus();
    void silentPeerEndsAtTheTimeOut_data();
    void silentPeerEndsAtTheTimeOut();
    void slowButSteadyAnswerIsNotTimedOut();
    void tricklingAnswerEndsAtTheTotalTimeOut();
    void answerPastTheSizeLimitIsAnError_data();
    void answerPastTheSizeLimitIsAnError();
    void silentRequestsDoNotHoldBackOthers();
    void requestsGoUnderTheBaseAddressPath_data();
    void requestsGoUnderTheBaseAddressPath();
    void unusableBaseAddressIsReportedOnce_data();
    void unusableBaseAddressIsReportedOnce();
    void recordsAreDecodedOffTheUiThreadAndDeliveredOnIt();
    void requestInFlightWhenTheServiceGoesIsDropped();
};
