#pragma once

#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <QSslServer>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// An ESMTP server over TLS from the first byte on 127.0.0.1, following a script (one way of
// misbehaving at a time, replies held back, QUIT left unanswered), that records what every
// client did.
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
        SilentAfterLogin,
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
        // When a server that stops reading during the message stopped.
        std::optional<std::chrono::steady_clock::time_point> stoppedReadingAt;
        // The client hung up.
        bool closed = false;
    };

    struct Script
    {
        Behaviour behaviour = Behaviour::Normal;
        bool answersQuit = true;
        // How long the replies of a stage are held back: "greeting", or a verb ("EHLO", "AUTH"
        // with the login's later steps, "MAIL", "RCPT", "DATA" with the end of the message).
        QHash<QString, std::chrono::milliseconds> replyDelays = {};
    };

    SmtpTestServer(const QString &certificateFile, const QString &keyFile, const Script &script);
    SmtpTestServer(const QString &certificateFile, const QString &keyFile, Behaviour behaviour);
    ~SmtpTestServer();

    [[nodiscard]] quint16 port() const;
    [[nodiscard]] QList<Session> sessions() const;
    [[nodiscard]] QList<QByteArray> acceptedMessages() const;

private:
    class Connection;

    void accept();

    QSslServer m_server;
    Script m_script;
    std::vector<std::unique_ptr<Connection>> m_connections;
};

Q_DECLARE_METATYPE(SmtpTestServer::Behaviour)
Q_DECLARE_METATYPE(SmtpTestServer::Script)
