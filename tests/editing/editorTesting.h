#pragma once

#include "openedScreen.h"

#include <editing/caseHorairePage.h>
#include <net/endpoints.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The appointment editor opened on the stand-in service, whose answers a test scripts per
// endpoint. Every list endpoint answers an empty list and a save answers "succes" until told
// otherwise.
struct OpenedEditor : OpenedScreen<CaseHorairePageState>
{
    inline static const QStringList groomers = {QStringLiteral("Annie"), QStringLiteral("Bruno")};
    inline static const QStringList groomerIds = {QStringLiteral("1"), QStringLiteral("2")};
    inline static const QString key = QStringLiteral("cle-essai");

    explicit OpenedEditor(AppSettings settings = {}) : OpenedScreen(std::move(settings))
    {
        for (const QString &endpoint :
             {Endpoint::searchClient, Endpoint::getRace, Endpoint::getCaseHoraireByClient,
              Endpoint::getSoinsByRaceToiletteur, Endpoint::getAnimalFromClientV1,
              Endpoint::getCaseHoraireById})
            answer(endpoint, QJsonArray());
        script(Endpoint::updateFicheRDV_V3, "succes");
    }

    // Points the address search at the stand-in's autocomplete service with a key; call before
    // open().
    void usePlacesStandIn(const QString &key)
    {
        AppSettings settings = backend.context->settings();
        settings.placesBaseAddress = backend.server.baseAddress();
        settings.placesApiKey = key;
        backend.context = std::make_unique<AppContext>(settings);
    }

    void answer(const QString &endpoint, const QJsonArray &records)
    {
        script(endpoint, QJsonDocument(records).toJson(QJsonDocument::Compact));
    }

    struct Opening
    {
        QString idCaseHoraire = QStringLiteral("0");
        std::optional<QDateTime> dateRDV = QDateTime(QDate(2024, 5, 1), QTime(9, 30));
        QString tauxTPS = QStringLiteral("0.05");
        QString tauxTVQ = QStringLiteral("0.09975");
        QString licenseKey = key;
        // The opener's client list.
        QList<ClientInfo> clients = {};
        // The opener's groomers, their ids in the same order, and the one shown.
        QStringList groomers = OpenedEditor::groomers;
        QStringList groomerIds = OpenedEditor::groomerIds;
        QString selectedIdToiletteur = QStringLiteral("2");
    };

    void open(const Opening &opening)
    {
        ParamAppInfo settings;
        settings.tauxTPS = opening.tauxTPS;
        settings.tauxTVQ = opening.tauxTVQ;
        auto *state = new CaseHorairePageState(context(), opening.idCaseHoraire, opening.clients,
                                               opening.groomers, opening.groomerIds,
                                               opening.selectedIdToiletteur, QStringLiteral("2"),
                                               opening.licenseKey, opening.dateRDV, settings);
        ui().navigator()->push(CaseHorairePageState::view, state, QString(), whenClosed(state));
    }
    void open() { open(Opening{}); }

    [[nodiscard]] QString lastField(const QString &endpoint, const QString &name) const
    {
        const QList<DevService::FormFields> all = sent(endpoint);
        if (all.isEmpty())
            return QStringLiteral("(not sent)");
        for (const auto &[field, value] : all.last()) {
            if (field == name)
                return value;
        }
        return QStringLiteral("(no field)");
    }

    // Types into a search field and leaves it.
    static void typeAndLeave(AutocompleteField *field, const QString &text)
    {
        field->setFocused(true);
        field->edit(text);
        field->setFocused(false);
    }
};

inline QJsonObject record(std::initializer_list<std::pair<const char *, const char *>> fields)
{
    QJsonObject object;
    for (const auto &[key, value] : fields)
        object.insert(QLatin1String(key), QString::fromUtf8(value));
    return object;
}
