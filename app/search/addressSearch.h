#pragma once

#include "core/appSettings.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QNetworkReply;
class UiServices;

// The address search overlay: a search field over the screen whose text is sent to the address
// autocomplete web service 300 ms after the last keystroke (language "fr", addresses in Canada),
// listing the predictions' descriptions. A pick hands its description to whoever opened it;
// picked or dismissed, the overlay closes the on-screen keyboard as it goes.
class AddressSearch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the screens that search addresses")
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QStringList predictions READ predictions NOTIFY predictionsChanged)
public:
    static constexpr int debounceMilliseconds = 300;
    inline static const QString hint = QStringLiteral("Search");
    inline static const QString autocompletePath =
        QStringLiteral("/maps/api/place/autocomplete/json");
    // Shown when the service cannot be asked, or gives no message of its own.
    inline static const QString unavailable =
        QStringLiteral("La recherche d'adresse n'est pas disponible.");

    AddressSearch(const AppSettings &settings, UiServices &ui, QObject *parent = nullptr);

    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] const QStringList &predictions() const { return m_predictions; }

    void open(std::function<void(const QString &description)> onPick);
    // Whether keystrokes are waiting for their query.
    [[nodiscard]] bool isQueryScheduled() const { return m_debounce.isActive(); }

    Q_INVOKABLE void edit(const QString &text);
    Q_INVOKABLE void pick(int index);
    Q_INVOKABLE void dismiss();

signals:
    void activeChanged();
    void textChanged();
    void predictionsChanged();

private:
    void query();
    void answered(QNetworkReply *reply);
    void setPredictions(const QStringList &predictions);
    void close();

    AppSettings m_settings;
    UiServices &m_ui;
    QNetworkAccessManager m_network;
    QTimer m_debounce;
    QPointer<QNetworkReply> m_pending;
    std::function<void(const QString &)> m_onPick;
    bool m_active = false;
    QString m_text;
    QStringList m_predictions;
};
