#pragma once

#include "core/appSettings.h"
#include "rawHttpPeer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QThread>
#include <QUrl>

// The web service of a benchmark: a peer on loopback answering from a thread of its own, as a
// remote service would, so that its sending costs the application's UI thread nothing.
class BenchService
{
public:
    BenchService()
    {
        m_peer->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_peer, &QObject::deleteLater);
        m_thread.start();
        QMetaObject::invokeMethod(
            m_peer, [this] { m_port = m_peer->listen(); }, Qt::BlockingQueuedConnection);
        if (m_port == 0)
            qFatal("the service could not listen on loopback");
    }
    ~BenchService()
    {
        m_thread.quit();
        m_thread.wait();
    }
    BenchService(const BenchService &) = delete;
    BenchService &operator=(const BenchService &) = delete;

    // Every request to the endpoint gets this answer, a status 200 with a JSON or text body.
    void answerJson(const QString &endpoint, const QByteArray &body)
    {
        answer(endpoint, body, "Content-Type: application/json; charset=utf-8");
    }
    void answerText(const QString &endpoint, const QByteArray &body)
    {
        answer(endpoint, body, "Content-Type: text/plain; charset=utf-8");
    }

    [[nodiscard]] AppSettings settings() const
    {
        AppSettings settings;
        settings.serviceBaseAddress = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
        return settings;
    }

private:
    void answer(const QString &endpoint, const QByteArray &body, const QByteArray &contentType)
    {
        m_peer->script(endpoint.toLatin1(), {{RawHttpPeer::answer(200, body, {contentType})}});
    }

    QThread m_thread;
    RawHttpPeer *m_peer = new RawHttpPeer;
    quint16 m_port = 0;
};
