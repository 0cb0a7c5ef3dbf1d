// Work run off the UI thread: its result comes back on the UI thread to a live context, and is
// dropped, then released, when the context has gone while the work ran.

#include <core/backgroundWork.h>

#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <memory>

namespace {

// A result whose release the test can see through its token.
struct Made
{
    QThread *madeOn = nullptr;
    std::shared_ptr<int> token;
};

} // namespace

class TestBackgroundWork : public QObject
{
    Q_OBJECT

private slots:
    void resultComesBackOnTheUiThread()
    {
        BackgroundWork work;
        QObject context;
        std::optional<Made> delivered;
        QThread *deliveredOn = nullptr;
        work.run<Made>(
            &context,
            [] {
                return Made{QThread::currentThread(), nullptr};
            },
            [&](const Made &made) {
                delivered = made;
                deliveredOn = QThread::currentThread();
            });
        QTRY_VERIFY(delivered);
        QCOMPARE_NE(delivered->madeOn, QThread::currentThread());
        QCOMPARE(deliveredOn, QThread::currentThread());
    }

    void resultForAContextGoneMeanwhileIsDroppedAndReleased()
    {
        BackgroundWork work;
        auto context = std::make_unique<QObject>();
        QSemaphore contextGone;
        auto token = std::make_shared<int>(0);
        const std::weak_ptr<int> watched = token;
        bool delivered = false;
        work.run<Made>(
            context.get(),
            [&contextGone, token] {
                contextGone.acquire();
                return Made{QThread::currentThread(), token};
            },
            [&](const Made &) { delivered = true; });
        token.reset();
        context.reset();
        contextGone.release();
        // The result goes once it has been handed over, to nobody.
        QTRY_VERIFY(watched.expired());
        QVERIFY(!delivered);
    }
};

QTEST_GUILESS_MAIN(TestBackgroundWork)
#include "tst_background_work.moc"
