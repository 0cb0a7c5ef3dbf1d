#pragma once

#include "net/webService_transport.h"
#include "records/recordList.h"

#include <QString>
#include <expected>
#include <optional>

// The error text that a reader accepting status 200 alone fails with; never shown to the user.
inline const QString failedToLoadInternet = QStringLiteral("Failed to load internet");

// Any: every status comes with its text (saves, record lists). Only200: any other status fails
// with failedToLoadInternet. Only2xx: the status and reminder answers, which count as done unless
// they hold "error", so that an error page fails rather than passing for an acceptance; an empty
// body is an answer like any.
enum class StatusRule { Any, Only200, Only2xx };

// The answer's text, or why the request failed.
using TextResult = std::expected<QString, QString>;
template <class Record> using RecordsResult = std::expected<QList<Record>, QString>;

// Decodes an answer body by the charset its Content-Type names; ISO-8859-1 when it names none
// or one that is not known. Empty when the body is not valid in that charset.
[[nodiscard]] std::optional<QString> decodeAnswerBody(const QByteArray &body,
                                                      const QByteArray &contentType);

// The answer's text by the status rule and its charset, or why there is none.
[[nodiscard]] TextResult readAnswerText(const RawAnswer &answer, StatusRule rule);

// The answer's body as UTF-8 by the status rule and its charset, or why there is none: a UTF-8
// body is taken from the answer in the blocks it came in, any other is decoded and re-encoded.
[[nodiscard]] std::expected<QByteArrayList, QString> takeUtf8Body(RawAnswer &answer,
                                                                  StatusRule rule);

// Reads a record-list answer into `sink` (see readRecordStream), taking the answer's body.
template <class Record, class Sink>
[[nodiscard]] std::expected<void, QString> readRecordsInto(RawAnswer &answer, StatusRule rule,
                                                           Sink &sink)
{
    auto body = takeUtf8Body(answer, rule);
    if (!body)
        return std::unexpected(body.error());
    if (!readRecordStream<Record>(std::move(*body), sink))
        return std::unexpected(QStringLiteral("Unreadable record list"));
    return {};
}

template <class Record>
[[nodiscard]] RecordsResult<Record> readRecordList(RawAnswer &answer, StatusRule rule)
{
    RecordListSink<Record> records;
    if (auto read = readRecordsInto<Record>(answer, rule, records); !read)
        return std::unexpected(read.error());
    return std::move(records.list);
}
