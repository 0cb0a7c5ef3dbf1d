#pragma once

#include "core/stateProperty.h"
#include "records/casehoraire.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class UiServices;
class WebService;

// The appointment editor's "RDV" tab: the past appointments of the client the form shows, asked
// for as the form redraws and kept while that client, once known, stays the one shown.
class CaseHoraireHistory : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The appointment editor makes its history.")

    // Whether a list is shown (else the retry button), and whether a newer one is on its way.
    KAVIREL_READONLY_PROPERTY(bool, shown, setShown)
    KAVIREL_READONLY_PROPERTY(bool, pending, setPending)
    // The tiles: badge, colour, title, subtitle, price, idClient.
    KAVIREL_READONLY_PROPERTY(QVariantList, tiles, setTiles)

public:
    using ClientReader = std::function<QString()>;

    // `shownClient` tells which client the form shows when an answer arrives.
    CaseHoraireHistory(WebService &webService, UiServices &ui, ClientReader shownClient,
                       QObject *parent = nullptr);

    void setLicenseKey(const QString &licenseKey) { m_license = licenseKey; }
    [[nodiscard]] const std::optional<QList<CaseHoraire>> &listCaseHoraireClient() const
    {
        return m_listCaseHoraireClient;
    }
    // The client whose list is kept; none for a new client, whose list is asked for each time.
    [[nodiscard]] const std::optional<QString> &idClientHistorique() const
    {
        return m_idClientHistorique;
    }

    void fetchDataCaseHoraireInfo(const QString &idClient);
    Q_INVOKABLE void showHistoryEntry(int index);

private:
    void applyHistory(const QList<CaseHoraire> &entries);

    WebService &m_webService;
    UiServices &m_ui;
    ClientReader m_shownClient;
    QString m_license;
    std::optional<QList<CaseHoraire>> m_listCaseHoraireClient;
    std::optional<QString> m_idClientHistorique;
    std::optional<QString> m_requestedFor;
};
