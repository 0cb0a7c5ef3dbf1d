#pragma once

#include "search/searchTabState.h"

#include <QList>
#include <QVariantList>

// Tab 1: clients. Besides its list, it keeps the last full client list, the answer to a search
// made with the empty text, which the main screen lends to the appointment editor.
class ClientSearch : public SearchTabState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen makes its search tabs.")
public:
    ClientSearch(WebService &webService, QObject *parent = nullptr);

    [[nodiscard]] SearchListModel *model() const override { return m_records; }
    [[nodiscard]] const QList<ClientInfo> &records() const { return m_records->records(); }
    // Changes only when a search with the empty text succeeds, whether or not it is shown.
    [[nodiscard]] const QList<ClientInfo> &listClientInfo() const { return m_listClientInfo; }

    Q_INVOKABLE void choose(int row) override;
    // The phone button and "Appeler": dials `SearchEntries::numberToDial`, or nothing.
    Q_INVOKABLE void call(int row);
    // The entry's menu, built when it opens: maps of "label", "value" and "enabled".
    Q_INVOKABLE [[nodiscard]] QVariantList menuItems(int row) const;
    // Runs the menu item of `value` ("call", "SMS", "email", "gps") when it is enabled.
    Q_INVOKABLE void chooseMenuItem(int row, const QString &value);

signals:
    void clientChosen(const QString &idClient);
    void listClientInfoChanged();

protected:
    void sendSearch(const QString &filter, quint64 serial) override;

private:
    SearchRecordsModel<ClientInfo> *m_records;
    QList<ClientInfo> m_listClientInfo;
};

// Tab 2: breeds.
class RaceSearch : public SearchTabState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen makes its search tabs.")
public:
    RaceSearch(WebService &webService, QObject *parent = nullptr);

    [[nodiscard]] SearchListModel *model() const override { return m_records; }
    [[nodiscard]] const QList<RaceInfo> &records() const { return m_records->records(); }

    Q_INVOKABLE void choose(int row) override;

signals:
    void raceChosen(const QString &idRace);

protected:
    void sendSearch(const QString &filter, quint64 serial) override;

private:
    SearchRecordsModel<RaceInfo> *m_records;
};

// Tab 3: grooming services.
class SoinsSearch : public SearchTabState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen makes its search tabs.")
public:
    SoinsSearch(WebService &webService, QObject *parent = nullptr);

    [[nodiscard]] SearchListModel *model() const override { return m_records; }
    [[nodiscard]] const QList<SoinsInfo> &records() const { return m_records->records(); }

    Q_INVOKABLE void choose(int row) override;

signals:
    void soinsChosen(const QString &idSoins, const QString &codeSoins, const QString &nomEspece);

protected:
    void sendSearch(const QString &filter, quint64 serial) override;

private:
    SearchRecordsModel<SoinsInfo> *m_records;
};
