#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QSslServer>
#include <QStringList>
#include <memory>
#include <vector>

// An ESMTP server over TLS from the first byte on 127.0.0.1, with one way of misbehaving at a
// time, that records what every client did.
class SmtpTestServer
{
public:
    enum class Behaviour {
        Normal,
        NoAuth,
        AuthPlainOnly,
        RefuseLogin,
        RefuseRecipient,
        RefuseMessage,
        SilentAfterConnect,
        SilentAfterMessage,
        StopsReadingMessage,
    };

    struct Session
    {
        // Verbs in order ("EHLO", "AUTH LOGIN", "MAIL", "RCPT", "DATA"), QUIT left out.
        QStringList commands;
        QString loginUser;
        QString loginPassword;
        QString mailFrom;
        QStringList recipients;
        // As received between DATA and the final dot, dot-stuffing removed.
        QByteArray message;
        bool accepted = false;
    };

    SmtpTestServer(const QString &certificateFile, const QString &keyFile, Behaviour behaviour);
    ~SmtpTestServer();

    [[nodiscard]] quint16 port() const;
    [[nodiscard]] QList<Session> sessions() const;
    [[nodiscard]] QList<QByteArray> acceptedMessages() const;

private:
    class Connection;

    void accept();

    QSslServer m_server;
    Behaviour m_behaviour;
    std::vector<std::unique_ptr<Connection>> m_connections;
};

Q_DECLARE_METATYPE(SmtpTestServer::Behaviour)
