#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// Lets go of a value on a worker thread: the last copy of a large list is slow to free. The value
// must be one that nothing on the UI thread shares any more.
template <class Value> void releaseOffThread(Value value)
{
    QThreadPool::globalInstance()->start([released = std::move(value)] {});
}

// Work whose cost grows with the data, run on a pool of worker threads. Its result is handed
// to a callback on the UI thread, tied to a context object: when the context is gone by then,
// the result is dropped. A result is released off the UI thread too. The work must touch nothing
// that the UI thread owns.
class BackgroundWork : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundWork(QObject *parent = nullptr);
    // Waits for the work under way; results not yet handed over are dropped.
    ~BackgroundWork() override;

    template <class Result>
    void run(QObject *context, std::function<Result()> work,
             std::function<void(const Result &)> done)
    {
        auto job = std::make_shared<Job<Result>>(context, std::move(work), std::move(done));
        m_pool.start([this, job] {
            job->perform();
            QMetaObject::invokeMethod(
                this,
                [this, job]() mutable {
                    job->handOver();
                    releaseOffThread(std::move(job));
                },
                Qt::QueuedConnection);
        });
    }

private:
    template <class Result> class Job
    {
    public:
        Job(QObject *context, std::function<Result()> work,
            std::function<void(const Result &)> done)
            : m_context(context), m_work(std::move(work)), m_done(std::move(done))
        {
        }

        // On a worker thread; what the work held goes with it.
        void perform()
        {
            m_result.emplace(m_work());
            m_work = nullptr;
        }

        // On the UI thread; afterwards only the result is left, and no trace of the caller.
        void handOver()
        {
            if (m_context && m_done && m_result)
                m_done(*m_result);
            m_context.clear();
            m_done = nullptr;
        }

    private:
        QPointer<QObject> m_context;
        std::function<Result()> m_work;
        std::function<void(const Result &)> m_done;
        std::optional<Result> m_result;
    };

    QThreadPool m_pool;
};
