#include "editing/caseHoraireHistory.h"

#include "core/utils.h"
#include "net/endpoints.h"
#include "net/webService.h"
#include "records/recordIds.h"
#include "ui/uiServices.h"

#include <QColor>
#include <QVariantMap>

CaseHoraireHistory::CaseHoraireHistory(WebService &webService, UiServices &ui,
                                       ClientReader shownClient, QObject *parent)
    : QObject(parent), m_webService(webService), m_ui(ui), m_shownClient(std::move(shownClient))
{
}

void CaseHoraireHistory::fetchDataCaseHoraireInfo(const QString &idClient)
{
    if (m_idClientHistorique == idClient && m_listCaseHoraireClient) {
        applyHistory(*m_listCaseHoraireClient);
        return;
    }
    // Redraws while the same list is on its way wait for that answer.
    if (m_requestedFor == idClient)
        return;
    m_requestedFor = idClient;
    setPending(true);
    m_webService.readRecords<CaseHoraire>(
        Endpoint::getCaseHoraireByClient, m_license, {{QStringLiteral("idClient"), idClient}},
        StatusRule::Only200, this, [this, idClient](const RecordsResult<CaseHoraire> &entries) {
            if (m_requestedFor == idClient) {
                m_requestedFor.reset();
                setPending(false);
            }
            // The appointments of a client the form no longer shows.
            if (idClient != m_shownClient())
                return;
            if (!entries) {
                setShown(false);
                setTiles({});
                return;
            }
            m_listCaseHoraireClient = *entries;
            m_idClientHistorique.reset();
            if (idClient != RecordIds::newRecord)
                m_idClientHistorique = idClient;
            applyHistory(*entries);
        });
}

void CaseHoraireHistory::applyHistory(const QList<CaseHoraire> &entries)
{
    QVariantList tiles;
    for (const CaseHoraire &entry : entries) {
        const QString code = entry.codeSoins.value_or(QString());
        const QString time = Utils::floatToTimeFormat(entry.hreDebut);
        tiles.append(QVariantMap{
            {QStringLiteral("badge"), code.left(1)},
            {QStringLiteral("colour"), QVariant::fromValue(entry.getColor().value_or(QColor()))},
            {QStringLiteral("title"), entry.descSoins.value_or(QString())},
            {QStringLiteral("subtitle"), entry.dateJour.value_or(QString()) + QLatin1Char(' ') +
                                             time + QLatin1Char('\n') +
                                             entry.noteRDV.value_or(QString())},
            {QStringLiteral("price"), Utils::getMoneyFormat(entry.prixFinal)},
            {QStringLiteral("idClient"), entry.idClient.value_or(QString())},
        });
    }
    setTiles(tiles);
    setShown(true);
}

void CaseHoraireHistory::showHistoryEntry(int index)
{
    const QVariantMap tile = m_tiles.value(index).toMap();
    if (tile.isEmpty())
        return;
    m_ui.showSimpleAlert(QString(), QStringLiteral("CH:") + tile.value("idClient").toString(),
                         QStringLiteral("Fermer"));
}
