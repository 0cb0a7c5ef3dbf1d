#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// A one-part MIME message as a mail client shows it: header lines unfolded, UTF-8 encoded-words
// (B encoding) decoded, a base64 body decoded as UTF-8. Anything else stays as written.
struct ReadMail
{
    QList<std::pair<QString, QString>> headers;
    QString body;

    [[nodiscard]] QStringList headerNames() const;
    [[nodiscard]] QStringList values(const QString &name) const;
};

[[nodiscard]] ReadMail readMail(const QByteArray &message);
