#include "smtpTestServer.h"

#include <QFile>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

class SmtpTestServer::Connection : public QObject
{
public:
    Connection(QSslSocket *socket, const Script &script)
        : m_socket(socket), m_behaviour(script.behaviour), m_script(script)
    {
        connect(socket, &QIODevice::readyRead, this, &Connection::readLines);
        connect(socket, &QAbstractSocket::disconnected, this, [this] { session.closed = true; });
        if (m_behaviour == Behaviour::SilentAfterConnect)
            m_state = State::Deaf;
        else
            reply("220 kavirel-test ESMTP ready");
    }

    Session session;

private:
    enum class State { Command, LoginUser, LoginPassword, Data, Deaf };

    void readLines()
    {
        while (m_state != State::Deaf && m_socket->canReadLine()) {
            QByteArray line = m_socket->readLine();
            line.chop(line.endsWith("\r\n") ? 2 : 0);
            handle(line);
        }
    }

    void handle(const QByteArray &line)
    {
        switch (m_state) {
        case State::Command:
            handleCommand(line);
            break;
        case State::LoginUser:
            takeLoginUser(line);
            break;
        case State::LoginPassword:
            takeLoginPassword(line);
            break;
        case State::Data:
            takeDataLine(line);
            break;
        case State::Deaf:
            break;
        }
    }

    void handleCommand(const QByteArray &line)
    {
        const QList<QByteArray> words = line.split(' ');
        const QByteArray verb = words.first().toUpper();
        if (verb == "QUIT") {
            if (m_script.answersQuit) {
                reply("221 2.0.0 bye");
                m_socket->disconnectFromHost();
            }
            return;
        }
        m_stage = QString::fromLatin1(verb);
        session.commands += QString::fromLatin1(verb);
        if (verb == "EHLO") {
            reply(ehloReply());
        } else if (verb == "AUTH") {
            startLogin(words);
        } else if (verb == "MAIL") {
            session.mailFrom = addressIn(line);
            reply("250 2.1.0 sender ok");
        } else if (verb == "RCPT") {
            session.recipients += addressIn(line);
            reply(m_behaviour == Behaviour::RefuseRecipient ? "550 5.1.1 no such mailbox"
                                                            : "250 2.1.5 recipient ok");
        } else if (verb == "DATA") {
            reply("354 end data with <CR><LF>.<CR><LF>");
            m_state = State::Data;
            if (m_behaviour == Behaviour::StopsReadingMessage) {
                // Once this much waits unread, the socket no longer reads from the network.
                m_socket->setReadBufferSize(16 * 1024);
                m_state = State::Deaf;
                session.stoppedReadingAt = std::chrono::steady_clock::now();
            }
        } else {
            reply("502 5.5.2 command not implemented");
        }
    }

    QByteArrayView ehloReply() const
    {
        switch (m_behaviour) {
        case Behaviour::NoAuth:
            return "250-kavirel-test\r\n250 8BITMIME";
        case Behaviour::AuthPlainOnly:
            return "250-kavirel-test\r\n250-AUTH PLAIN\r\n250 8BITMIME";
        default:
            return "250-kavirel-test\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME";
        }
    }

    void startLogin(const QList<QByteArray> &words)
    {
        const QByteArray mechanism = words.value(1).toUpper();
        session.commands.last() += u' ' + QString::fromLatin1(mechanism);
        if (mechanism != "LOGIN") {
            reply("504 5.5.4 mechanism not supported");
        } else if (words.size() > 2) {
            takeLoginUser(words[2]);
        } else {
            reply("334 VXNlcm5hbWU6");
            m_state = State::LoginUser;
        }
    }

    void takeLoginUser(const QByteArray &line)
    {
        session.loginUser = QString::fromUtf8(QByteArray::fromBase64(line));
        reply("334 UGFzc3dvcmQ6");
        m_state = State::LoginPassword;
    }

    void takeLoginPassword(const QByteArray &line)
    {
        session.loginPassword = QString::fromUtf8(QByteArray::fromBase64(line));
        reply(m_behaviour == Behaviour::RefuseLogin ? "535 5.7.8 authentication failed"
                                                    : "235 2.7.0 authentication succeeded");
        m_state = m_behaviour == Behaviour::SilentAfterLogin ? State::Deaf : State::Command;
    }

    void takeDataLine(const QByteArray &line)
    {
        if (line != ".") {
            session.message += (line.startsWith('.') ? line.mid(1) : line) + "\r\n";
            return;
        }
        m_state = State::Command;
        switch (m_behaviour) {
        case Behaviour::SilentAfterMessage:
            m_state = State::Deaf;
            break;
        case Behaviour::RefuseMessage:
            reply("554 5.6.0 message refused");
            break;
        default:
            session.accepted = true;
            reply("250 2.0.0 queued");
        }
    }

    static QString addressIn(const QByteArray &line)
    {
        const qsizetype open = line.indexOf('<');
        const qsizetype close = line.indexOf('>', open);
        return open < 0 || close < 0 ? QString()
                                     : QString::fromUtf8(line.mid(open + 1, close - open - 1));
    }

    void reply(QByteArrayView text)
    {
        const QByteArray line = text.toByteArray() + "\r\n";
        const auto delay = m_script.replyDelays.value(m_stage);
        if (delay <= std::chrono::milliseconds::zero()) {
            m_socket->write(line);
            return;
        }
        QTimer::singleShot(delay, m_socket, [socket = m_socket, line] { socket->write(line); });
    }

    QSslSocket *m_socket;
    Behaviour m_behaviour;
    Script m_script;
    State m_state = State::Command;
    QString m_stage = QStringLiteral("greeting");
};

SmtpTestServer::SmtpTestServer(const QString &certificateFile, const QString &keyFile,
                               Behaviour behaviour)
    : SmtpTestServer(certificateFile, keyFile, Script{behaviour})
{
}

SmtpTestServer::SmtpTestServer(const QString &certificateFile, const QString &keyFile,
                               const Script &script)
    : m_script(script)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(QSslCertificate::fromPath(certificateFile));
    QFile key(keyFile);
    if (key.open(QIODevice::ReadOnly))
        configuration.setPrivateKey(QSslKey(&key, QSsl::Ec));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(configuration);
    QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server,
                     [this] { accept(); });
    m_server.listen(QHostAddress::LocalHost, 0);
}

SmtpTestServer::~SmtpTestServer() = default;

quint16 SmtpTestServer::port() const
{
    return m_server.serverPort();
}

QList<SmtpTestServer::Session> SmtpTestServer::sessions() const
{
    QList<Session> sessions;
    for (const auto &connection : m_connections)
        sessions += connection->session;
    return sessions;
}

QList<QByteArray> SmtpTestServer::acceptedMessages() const
{
    QList<QByteArray> messages;
    for (const auto &connection : m_connections) {
        if (connection->session.accepted)
            messages += connection->session.message;
    }
    return messages;
}

void SmtpTestServer::accept()
{
    while (auto *socket = qobject_cast<QSslSocket *>(m_server.nextPendingConnection()))
        m_connections.push_back(std::make_unique<Connection>(socket, m_script));
}
