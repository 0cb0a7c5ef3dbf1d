#pragma once

#include "core/stateProperty.h"
#include "net/webService.h"
#include "search/searchListModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

// One search tab of the main screen: its search text, the request that each change of the text,
// each arrival on the tab and each refresh makes, and the list of the latest answer. Requests
// are never cancelled; only the answer to the latest one is shown, earlier ones are dropped.
// A request succeeds only with status 200 and a JSON array of records; after a failure the tab
// says that its list could not be loaded, until a refresh or a change of the text asks again.
class SearchTabState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen makes its search tabs.")
public:
    // What the tab's body shows: the ring alone (no list yet), the list, the list under a modal
    // layer with a ring while a newer request is on its way, or, once the latest request failed,
    // `failureText` with a way to ask again.
    enum class Display { Ring, List, RingOverList, Failed };
    Q_ENUM(Display)

private:
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(SearchListModel *model READ model CONSTANT)
    // Shown when the latest request failed.
    Q_PROPERTY(QString failureText READ failureText CONSTANT)
    KAVIREL_READONLY_PROPERTY(Display, display, setDisplay)

public:
    // The access key its requests carry: C++ only, never a property that QML could read.
    [[nodiscard]] const QString &licenseKey() const { return m_licenseKey; }
    void setLicenseKey(const QString &key) { m_licenseKey = key; }

    // The text sent as "search", exactly as typed. A change asks at once; the same text again
    // asks nothing.
    [[nodiscard]] const QString &filter() const { return m_filter; }
    void setFilter(const QString &filter);
    Q_SIGNAL void filterChanged();

    [[nodiscard]] virtual SearchListModel *model() const = 0;
    [[nodiscard]] static QString failureText()
    {
        return QStringLiteral("Chargement impossible. Actualisez pour réessayer.");
    }

    // Asks again with the current text; a list already shown stays under the ring until the
    // answer replaces it.
    Q_INVOKABLE void refresh();
    // Arriving on the tab: the ring alone until the answer to a new request.
    Q_INVOKABLE void restart();
    // The same two with the text that the screen holds for the tab, taken on without a request
    // of its own.
    void refresh(const QString &filter);
    void restart(const QString &filter);
    // A tap on an entry: the tab's hook for opening the record screen.
    Q_INVOKABLE virtual void choose(int row) = 0;

protected:
    SearchTabState(WebService &webService, QObject *parent);

    // Sends the tab's request for `filter` through `search`.
    virtual void sendSearch(const QString &filter, quint64 serial) = 0;

    // Posts `endpoint` with the key and `filter`; every successful answer goes to `anyAnswer`
    // (the latest or not), and the latest answer, success or failure, to the list.
    template <class Record>
    void search(const QString &endpoint, const QString &filter, quint64 serial,
                SearchRecordsModel<Record> &records,
                std::function<void(const QList<Record> &, const QString &filter)> anyAnswer = {})
    {
        m_webService.readRecords<Record>(
            endpoint, licenseKey(), {{QStringLiteral("search"), filter}}, StatusRule::Only200, this,
            [this, filter, serial, &records,
             anyAnswer = std::move(anyAnswer)](const RecordsResult<Record> &result) {
                if (result && anyAnswer)
                    anyAnswer(*result, filter);
                if (serial != m_latestSerial)
                    return;
                records.setRecords(result ? *result : QList<Record>());
                showAnswer(result.has_value());
            });
    }

private:
    // Whether the text changed.
    bool takeFilter(const QString &filter);
    void ask(bool keepList);
    void showAnswer(bool succeeded);

    WebService &m_webService;
    QString m_licenseKey;
    QString m_filter;
    quint64 m_latestSerial = 0;
    bool m_listShown = false;
};
