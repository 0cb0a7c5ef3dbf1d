#include "net/webService_answer.h"

#include <QStringDecoder>

namespace {

QByteArray charsetOf(const QByteArray &contentType)
{
    const QList<QByteArray> parameters = contentType.split(';');
    for (qsizetype i = 1; i < parameters.size(); ++i) {
        const QByteArray parameter = parameters[i].trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = parameter.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

} // namespace

namespace {

[[nodiscard]] bool isUtf8(const QByteArray &charset)
{
    return QStringConverter::encodingForName(charset.constData()) == QStringConverter::Utf8;
}

[[nodiscard]] std::optional<QString> checkedFailure(const RawAnswer &answer, StatusRule rule)
{
    if (!answer.transportError.isEmpty())
        return answer.transportError;
    if (rule == StatusRule::Only200 && answer.status != 200)
        return failedToLoadInternet;
    if (rule == StatusRule::Only2xx && (answer.status < 200 || answer.status > 299))
        return QStringLiteral("Status %1").arg(answer.status);
    return std::nullopt;
}

} // namespace

std::optional<QString> decodeAnswerBody(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray charset = charsetOf(contentType);
    // Stateless: a sequence cut off at the end of the body is an error, not a wait for more.
    constexpr auto flags = QStringConverter::Flag::Stateless;
    QStringDecoder decoder(charset.isEmpty() ? "ISO-8859-1" : charset.constData(), flags);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Latin1, flags);
    QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

TextResult readAnswerText(const RawAnswer &answer, StatusRule rule)
{
    if (const auto failure = checkedFailure(answer, rule))
        return std::unexpected(*failure);
    auto text = decodeAnswerBody(answer.body.join(), answer.contentType);
    if (!text)
        return std::unexpected(QStringLiteral("Undecodable answer"));
    return std::move(*text);
}

std::expected<QByteArrayList, QString> takeUtf8Body(RawAnswer &answer, StatusRule rule)
{
    if (const auto failure = checkedFailure(answer, rule))
        return std::unexpected(*failure);
    if (isUtf8(charsetOf(answer.contentType))) {
        // The reader checks the bytes itself; a byte-order mark is no part of the text.
        QByteArrayList blocks = std::move(answer.body);
        if (!blocks.isEmpty() && blocks.first().startsWith("\xEF\xBB\xBF"))
            blocks.first().remove(0, 3);
        return blocks;
    }
    auto text = decodeAnswerBody(answer.body.join(), answer.contentType);
    answer.body.clear();
    if (!text)
        return std::unexpected(QStringLiteral("Undecodable answer"));
    return QByteArrayList{text->toUtf8()};
}
