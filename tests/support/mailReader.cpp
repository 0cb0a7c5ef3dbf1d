#include "mailReader.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// Blanks between two encoded-words are not part of the text.
QString decodeEncodedWords(const QString &value)
{
    static const QRegularExpression encodedWord(
        QStringLiteral(R"(=\?UTF-8\?B\?([A-Za-z0-9+/=]*)\?=)"),
        QRegularExpression::CaseInsensitiveOption);
    QString text;
    qsizetype at = 0;
    for (const QRegularExpressionMatch &match : encodedWord.globalMatch(value)) {
        const QString between = value.mid(at, match.capturedStart() - at);
        if (at == 0 || !between.trimmed().isEmpty())
            text += between;
        // A U+FEFF that begins the word is text, not a byte-order mark to drop.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        text += utf8.decode(QByteArray::fromBase64(match.captured(1).toLatin1()));
        at = match.capturedEnd();
    }
    return text + value.mid(at);
}

} // namespace

QStringList ReadMail::headerNames() const
{
    QStringList names;
    for (const auto &[name, value] : headers)
        names += name;
    return names;
}

QStringList ReadMail::values(const QString &name) const
{
    QStringList found;
    for (const auto &[headerName, value] : headers) {
        if (headerName.compare(name, Qt::CaseInsensitive) == 0)
            found += value;
    }
    return found;
}

ReadMail readMail(const QByteArray &message)
{
    const qsizetype headEnd = message.indexOf("\r\n\r\n");
    QByteArray head = message.left(headEnd);
    head.replace("\r\n ", " ").replace("\r\n\t", "\t");
    ReadMail mail;
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        mail.headers.emplaceBack(
            QString::fromUtf8(line.left(colon)),
            decodeEncodedWords(QString::fromUtf8(line.mid(colon + 1).trimmed())));
    }
    const QByteArray body = message.mid(headEnd + 4);
    const bool isBase64 = mail.values(QStringLiteral("Content-Transfer-Encoding"))
                              .contains(QStringLiteral("base64"), Qt::CaseInsensitive);
    mail.body = QString::fromUtf8(isBase64 ? QByteArray::fromBase64(body) : body);
    return mail;
}
