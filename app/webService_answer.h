#pragma once

#include "recordList.h"
#include "webService_transport.h"

#include <QPointer>
#include <QString>
#include <expected>
#include <functional>
#include <optional>

// The error text that a reader accepting status 200 alone fails with; never shown to the user.
inline const QString failedToLoadInternet = QStringLiteral("Failed to load internet");

// Any: every status comes with its text (saves, record lists). Only200: any other status fails
// with failedToLoadInternet. Only2xxWithText: the action answers, which count as done unless
// they hold "error", so that a status outside 2xx or an empty body fails rather than passing for
// an acceptance.
enum class StatusRule { Any, Only200, Only2xxWithText };

// The answer's text, or why the request failed.
using TextResult = std::expected<QString, QString>;
template <class Record>
using RecordsResult = std::expected<QList<Record>, QString>;

// Decodes an answer body by the charset its Content-Type names; ISO-8859-1 when it names none
// or one that is not known. Empty when the body is not valid in that charset.
[[nodiscard]] std::optional<QString> decodeAnswerBody(const QByteArray &body,
                                                      const QByteArray &contentType);

// The answer's text by the status rule and its charset, or why there is none.
[[nodiscard]] TextResult readAnswerText(const RawAnswer &answer, StatusRule rule);

template <class Record>
[[nodiscard]] RecordsResult<Record> readRecordList(const TextResult &text)
{
    if (!text)
        return std::unexpected(text.error());
    auto records = decodeRecordList<Record>(*text);
    if (!records)
        return std::unexpected(QStringLiteral("Unreadable record list"));
    return std::move(*records);
}

// One caller's answer on its way: read on a worker thread, handed over on the caller's thread
// when the caller's context object still exists, then released wherever it ends.
class PendingAnswer
{
public:
    explicit PendingAnswer(QObject *context) : m_context(context) {}
    virtual ~PendingAnswer() = default;
    PendingAnswer(const PendingAnswer &) = delete;
    PendingAnswer &operator=(const PendingAnswer &) = delete;

    // On a worker thread.
    virtual void read(const TextResult &text) = 0;
    // On the caller's thread; afterwards only the result is left, and no trace of the caller.
    void handOver()
    {
        if (m_context)
            deliver();
        m_context.clear();
        forgetCaller();
    }

protected:
    virtual void deliver() = 0;
    virtual void forgetCaller() = 0;

private:
    QPointer<QObject> m_context;
};

template <class Result>
class PendingAnswerOf final : public PendingAnswer
{
public:
    using Reader = Result (*)(const TextResult &);

    PendingAnswerOf(QObject *context, Reader reader, std::function<void(const Result &)> done)
        : PendingAnswer(context), m_reader(reader), m_done(std::move(done))
    {
    }

    void read(const TextResult &text) override { m_result = m_reader(text); }

protected:
    void deliver() override
    {
        if (m_done && m_result)
            m_done(*m_result);
    }
    void forgetCaller() override { m_done = nullptr; }

private:
    Reader m_reader;
    std::function<void(const Result &)> m_done;
    std::optional<Result> m_result;
};
