#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// A value as an HTML form sends it, in UTF-8: the unreserved characters stay, a blank becomes
// "+", every other byte is percent-encoded (so a literal "+" arrives as itself).
[[nodiscard]] inline QByteArray formEncode(const QString &text)
{
    return QUrl::toPercentEncoding(text, QByteArrayLiteral(" ")).replace(' ', '+');
}
