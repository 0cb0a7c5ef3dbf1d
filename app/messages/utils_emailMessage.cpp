#include "messages/utils_emailMessage.h"

#include <QList>
#include <QUuid>
#include <algorithm>

namespace Utils {
namespace {

constexpr qsizetype maxHeaderLineLength = 78;
// 42 UTF-8 bytes make an encoded-word of 68 characters, which still fits after "Subject: ".
constexpr qsizetype maxEncodedBytes = 42;
constexpr qsizetype maxPlainWordLength = 68;
constexpr qsizetype bodyLineLength = 76;

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool isAtomCharacter(QChar c)
{
    return isAsciiLetterOrDigit(c) || QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(c);
}

bool isDomainCharacter(QChar c)
{
    return isAsciiLetterOrDigit(c) || c == u'-';
}

bool isDotSeparated(QStringView text, bool (*isAllowed)(QChar))
{
    const QList<QStringView> parts = text.split(u'.');
    return std::ranges::all_of(parts, [isAllowed](QStringView part) {
        return !part.isEmpty() && std::ranges::all_of(part, isAllowed);
    });
}

// A line break or any other control character would let a text start a header line of its own.
QString oneLine(const QString &text)
{
    QString line;
    bool afterControl = false;
    for (const QChar c : text) {
        const bool isControl = c.unicode() < 0x20 || c.unicode() == 0x7f;
        if (!isControl)
            line += c;
        else if (!afterControl)
            line += u' ';
        afterControl = isControl;
    }
    return line;
}

bool isShortPrintableAscii(const QString &text)
{
    return text.size() <= maxPlainWordLength && !text.contains(QStringLiteral("=?")) &&
           std::ranges::all_of(text, [](QChar c) { return c >= u' ' && c <= u'~'; });
}

// Each encoded-word holds whole characters, as RFC 2047 requires.
QList<QByteArray> encodedWords(const QString &text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    const auto flush = [&] {
        words += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    // Cut between characters of the text itself: rebuilding them from code points would take a
    // U+FEFF for a byte-order mark and drop it.
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length =
            text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2
                                                                                                : 1;
        const QByteArray bytes = QStringView(text).sliced(at, length).toUtf8();
        at += length;
        if (chunk.size() + bytes.size() > maxEncodedBytes)
            flush();
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        flush();
    return words;
}

QList<QByteArray> unstructuredWords(const QString &text)
{
    const QString line = oneLine(text);
    if (isShortPrintableAscii(line))
        return {line.toLatin1()};
    return encodedWords(line);
}

QList<QByteArray> displayNameWords(const QString &name)
{
    const QString line = oneLine(name);
    QString quoted = line;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    quoted = u'"' + quoted + u'"';
    if (isShortPrintableAscii(quoted))
        return {quoted.toLatin1()};
    return encodedWords(line);
}

QByteArray singleWord(const QString &text)
{
    return oneLine(text).toUtf8();
}

QList<QByteArray> fromWords(const QString &name, const QString &address)
{
    if (oneLine(name).trimmed().isEmpty())
        return {singleWord(address)};
    return displayNameWords(name) << '<' + singleWord(address) + '>';
}

QByteArray headerLine(QByteArrayView name, const QList<QByteArray> &words)
{
    QByteArray line = name.toByteArray() + ':';
    qsizetype lineLength = line.size();
    for (const QByteArray &word : words) {
        if (lineLength + 1 + word.size() > maxHeaderLineLength && lineLength > name.size() + 1) {
            line += "\r\n";
            lineLength = 0;
        }
        line += ' ' + word;
        lineLength += 1 + word.size();
    }
    return line + "\r\n";
}

// Base64 of text/html in its canonical form, whose line breaks are CRLF.
QByteArray base64Body(const QString &html)
{
    QString canonical = html;
    canonical.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(u'\r', u'\n')
        .replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const QByteArray encoded = canonical.toUtf8().toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < encoded.size(); at += bodyLineLength)
        lines += encoded.mid(at, bodyLineLength) + "\r\n";
    return lines;
}

} // namespace

bool isPlainMailAddress(const QString &address)
{
    const QList<QStringView> parts = QStringView(address).split(u'@');
    return parts.size() == 2 && isDotSeparated(parts[0], isAtomCharacter) &&
           isDotSeparated(parts[1], isDomainCharacter);
}

QString newMessageId(const QString &senderAddress)
{
    return QStringLiteral("<%1@%2>").arg(QUuid::createUuid().toString(QUuid::WithoutBraces),
                                         senderAddress.section(u'@', -1));
}

QByteArray formatHtmlEmail(const HtmlEmail &email, const QDateTime &date, const QString &messageId)
{
    return headerLine("From", fromWords(email.senderName, email.senderAddress)) +
           headerLine("To", {singleWord(email.recipient)}) +
           headerLine("Subject", unstructuredWords(email.subject)) +
           headerLine("Date", {date.toString(Qt::RFC2822Date).toLatin1()}) +
           headerLine("Message-ID", {singleWord(messageId)}) +
           "MIME-Version: 1.0\r\n"
           "Content-Type: text/html; charset=utf-8\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "\r\n" +
           base64Body(email.html);
}

} // namespace Utils
