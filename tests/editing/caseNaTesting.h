#pragma once

#include "openedScreen.h"

#include <editing/caseNaPage.h>
#include <net/endpoints.h>

// The seeded salon behind the stand-in service, and the slot editor opened on the navigator as
// the calendar opens it. The seed lies around mid-2023, so March 2024 is free for new slots.
struct SlotSalon : SalonScreen<CaseNaPageState>
{
    inline static const QString groomer = QStringLiteral("1");

    SlotSalon() : SalonScreen(QDate(2023, 6, 1)) {}

    // Which of the editor's pickers is open: the start's shows the date, the end's only the time.
    enum class Picker { None, Start, End };
    [[nodiscard]] Picker shownPicker()
    {
        const PickerRequest *shown = ui().picker();
        if (!shown)
            return Picker::None;
        return shown->mode() == PickerRequest::Mode::Time ? Picker::End : Picker::Start;
    }
    [[nodiscard]] PickerRequest &picker() { return *ui().picker(); }

    // Opens the editor as the calendar does and waits until its loads are over.
    [[nodiscard]] bool open(const QString &idCaseHoraire,
                            const QDateTime &dateRDV = QDateTime(QDate(2024, 3, 5), QTime(14, 0)))
    {
        auto *state =
            new CaseNaPageState(context(), idCaseHoraire, {QStringLiteral("Julie Tremblay")},
                                {groomer}, groomer, groomer, key, dateRDV);
        ui().navigator()->push(QStringLiteral("editing/CaseNaPage"), state, {}, whenClosed(state));
        return TestWaits::waitFor([this] { return screen && !screen->isLoading(); }, 10000);
    }

    // Adds a slot straight to the service; gives its id (empty when refused).
    QString addSlot(const QString &date, const QString &start, const QString &end,
                    const QString &kind, const QString &note)
    {
        const DevService::ServiceAnswer answer = service.answer(
            Endpoint::updateCaseNA_V3, {{QStringLiteral("license"), key},
                                        {QStringLiteral("idCaseHoraire"), QStringLiteral("0")},
                                        {QStringLiteral("dateJour"), date},
                                        {QStringLiteral("hreDebut"), start},
                                        {QStringLiteral("hreFin"), end},
                                        {QStringLiteral("typeCaseHoraire"), kind},
                                        {QStringLiteral("idToiletteur"), groomer},
                                        {QStringLiteral("noteRDV"), note}});
        return QString::fromUtf8(answer.body).contains(QLatin1String("succes")) ? idOfNote(note)
                                                                                : QString();
    }

    // The id of the groomer's entry from March 2024 on that carries this note.
    [[nodiscard]] QString idOfNote(const QString &note)
    {
        const DevService::ServiceAnswer answer =
            service.answer(Endpoint::getCaseHoraireByToiletteurV4,
                           {{QStringLiteral("license"), key},
                            {QStringLiteral("idToiletteur"), groomer},
                            {QStringLiteral("dateDebut"), QStringLiteral("2024-03-01")}});
        for (const QJsonValue &entry : QJsonDocument::fromJson(answer.body).array()) {
            if (entry[QLatin1String("noteRDV")].toString() == note)
                return entry[QLatin1String("idCaseHoraire")].toString();
        }
        return {};
    }
};
