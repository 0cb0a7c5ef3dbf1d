#pragma once

#include "testBackend.h"

#include <caseHorairePageState.h>
#include <endpoints.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

// The appointment editor opened on the stand-in service, whose answers a test scripts per
// endpoint. Every list endpoint answers an empty list and a save answers "succes" until told
// otherwise.
struct OpenedEditor
{
    TestBackend backend;
    QPointer<CaseHorairePageState> state;
    bool closed = false;
    std::optional<QString> result;

    inline static const QStringList groomers = {QStringLiteral("Annie"), QStringLiteral("Bruno")};
    inline static const QStringList groomerIds = {QStringLiteral("1"), QStringLiteral("2")};
    inline static const QString key = QStringLiteral("cle-essai");

    explicit OpenedEditor(AppSettings settings = {}) : backend(std::move(settings))
    {
        for (const QString &endpoint :
             {Endpoint::searchClient, Endpoint::getRace, Endpoint::getCaseHoraireByClient,
              Endpoint::getSoinsByRaceToiletteur, Endpoint::getAnimalFromClientV1,
              Endpoint::getCaseHoraireById})
            answer(endpoint, QJsonArray());
        answerText(Endpoint::updateFicheRDV_V3, "succes");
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
        answerText(endpoint, QJsonDocument(records).toJson(QJsonDocument::Compact));
    }
    void answerText(const QString &endpoint, QByteArray body, int status = 200)
    {
        devservice::ScriptedAnswer scripted;
        scripted.status = status;
        scripted.body = std::move(body);
        backend.server.script(endpoint, scripted);
    }

    struct Opening
    {
        QString idCaseHoraire = QStringLiteral("0");
        std::optional<QDateTime> dateRDV = QDateTime(QDate(2024, 5, 1), QTime(9, 30));
        QString tauxTPS = QStringLiteral("0.05");
        QString tauxTVQ = QStringLiteral("0.09975");
        QString licenseKey = key;
    };

    void open(const Opening &opening)
    {
        ParamAppInfo settings;
        settings.tauxTPS = opening.tauxTPS;
        settings.tauxTVQ = opening.tauxTVQ;
        state = new CaseHorairePageState(context(), opening.idCaseHoraire, {}, groomers, groomerIds,
                                         QStringLiteral("2"), QStringLiteral("2"),
                                         opening.licenseKey, opening.dateRDV, settings);
        CaseHorairePageState::open(context(), state,
                                   {&ui(), [this](const std::optional<QString> &with) {
                                        closed = true;
                                        result = with;
                                    }});
    }
    void open() { open(Opening{}); }

    [[nodiscard]] AppContext &context() { return *backend.context; }
    [[nodiscard]] UiServices &ui() { return context().ui(); }

    // The fields of every request to an endpoint, "license" first, in the order sent.
    [[nodiscard]] QList<devservice::FormFields> sent(const QString &endpoint) const
    {
        QList<devservice::FormFields> found;
        for (const devservice::RecordedRequest &request : backend.server.requests()) {
            if (request.endpoint == endpoint)
                found.append(request.fields);
        }
        return found;
    }
    [[nodiscard]] QString lastField(const QString &endpoint, const QString &name) const
    {
        const QList<devservice::FormFields> all = sent(endpoint);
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
