#include "device/utils_device.h"

#include "core/formEncoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <QVariantMap>
#include <channelNames.h>
#include <messageChannel.h>
#include <platformKind.h>

using namespace Qt::StringLiterals;

namespace {

const QString mapSearchAddress = u"https://www.google.com/maps/search/?api=1&query="_s;
const QByteArray newShareFileText = "test for share documents file";

// The launcher takes the address as text: building a QUrl first would re-encode what the
// messages app must receive as it is.
void launch(const QString &address, QObject *context = nullptr, ChannelReply done = {})
{
    MessageChannel(Channels::links).invoke(u"launch"_s, address, context, std::move(done));
}

ChannelReply thenFinish(std::function<void()> finished)
{
    return [finished = std::move(finished)](const ChannelResult &) {
        if (finished)
            finished();
    };
}

void finishLater(QObject *context, std::function<void()> finished)
{
    if (finished)
        QMetaObject::invokeMethod(context ? context : QCoreApplication::instance(),
                                  std::move(finished), Qt::QueuedConnection);
}

// A URI component also leaves the marks ! * ' ( ) as they are.
QString uriComponent(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!*'()"));
}

// An ordinary address keeps its form; what would end the path ("?", "#", a blank) is escaped.
QString uriPath(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!$&'()*+,;=:@/"));
}

bool ensureFileExists(const QString &path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return true;
    if (path.isEmpty() || !QDir().mkpath(info.absolutePath()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(newShareFileText) >= 0 && file.commit();
}

} // namespace

namespace Utils {

void callIntent(const QString &phoneNumber)
{
    launch(u"tel:"_s + phoneNumber);
}

void smsIntent(const QString &phoneNumber, const QString &message, QObject *context,
               std::function<void()> finished)
{
    QString bodySeparator;
    switch (Platform::current()) {
    case PlatformKind::IOS:
        bodySeparator = u"&body="_s;
        break;
    case PlatformKind::Android:
        bodySeparator = u"?body="_s;
        break;
    case PlatformKind::Other:
        finishLater(context, std::move(finished));
        return;
    }
    launch(u"sms:+"_s + phoneNumber + bodySeparator + message, context,
           thenFinish(std::move(finished)));
}

void mailtoMultiPlatform(const QString &subject, const QString &body, const QString &recipient)
{
    const QByteArray query = "subject=" + formEncode(subject) + "&body=" + formEncode(body);
    launch(u"mailto:"_s + uriPath(recipient) + u'?' + QString::fromLatin1(query));
}

void showDirection(const QString &address, QObject *context, std::function<void()> finished)
{
    const QString search = mapSearchAddress + uriComponent(address);
    MessageChannel(Channels::links)
        .invoke(u"canLaunch"_s, search, context,
                [search, context, finished = std::move(finished)](const ChannelResult &answer) {
                    if (answer.ok && answer.value.toBool())
                        launch(search, context, thenFinish(finished));
                    else if (finished)
                        finished();
                });
}

void shareFile(const QString &path, const QString &subject, const QString &body)
{
    if (!ensureFileExists(path))
        return;
    if (Platform::current() == PlatformKind::Other) {
        openFile(path);
        return;
    }
    const QVariantMap share{
        {u"paths"_s, QStringList{path}},
        {u"mimeTypes"_s, QStringList{u"file"_s}},
        {u"title"_s, subject},
        {u"subject"_s, subject},
        {u"text"_s, body},
    };
    MessageChannel(Channels::shareSheet).invoke(u"shareFiles"_s, share, nullptr);
}

void openFile(const QString &path, QObject *context, std::function<void(bool opened)> answered)
{
    ChannelReply reply;
    if (answered) {
        reply = [answered = std::move(answered)](const ChannelResult &answer) {
            answered(answer.ok && answer.value.toBool());
        };
    }
    MessageChannel(Channels::fileOpener).invoke(u"open"_s, path, context, std::move(reply));
}

} // namespace Utils
