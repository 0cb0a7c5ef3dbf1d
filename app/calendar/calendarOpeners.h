#pragma once

#include "core/optionalText.h"
#include "messages/smsText.h"
#include "records/casehoraire.h"

#include <QDateTime>
#include <QString>

// What the main screen's taps, menus, tabs and drawer open or start: each is the one place its
// entry, tap or button reaches. The main screen receives it; the real one opens the screens
// through the screen registry and sends the actions to the web service, a test's records them.
class CalendarOpeners
{
public:
    // What a reminder's menu does with it.
    enum class Reminder { Send, Cancel };

    virtual ~CalendarOpeners() = default;

    // Screens; an id of "0" opens the screen on a new record.
    virtual void openAppointmentEditor(const OptionalText &idCaseHoraire,
                                       const QDateTime &date) = 0;
    virtual void openUnavailableSlotEditor(const OptionalText &idCaseHoraire,
                                           const QDateTime &date) = 0;
    virtual void openAnimalInfo(const OptionalText &idAnimal, const OptionalText &idClient) = 0;
    virtual void openClientInfo(const OptionalText &idClient) = 0;
    virtual void openRacePage(const QString &idRace) = 0;
    virtual void openSoinsPage(const QString &idSoins, const QString &codeSoins,
                               const QString &nomEspece) = 0;
    virtual void openSchedule(const QDateTime &date) = 0;
    virtual void openSettings() = 0;
    virtual void openExportCsv() = 0;
    virtual void showLegend() = 0;
    // The search tab shown asks the service again with its own text.
    virtual void refreshSearchList() = 0;

    // A day's entries, with the salon's usual hours.
    virtual void insertOuvertureFermeture(const QDateTime &date) = 0;
    virtual void insertVacances(const QDateTime &date) = 0;
    virtual void insertJourConge(const QDateTime &date) = 0;
    virtual void insertNoteDuJour(const QDateTime &date) = 0;

    // Actions on the entry whose menu was opened.
    virtual void confirmCancellation(const OptionalText &idCaseHoraire) = 0;
    virtual void updateCaseStatut(const OptionalText &idCaseHoraire, const QString &idStatut) = 0;
    virtual void sendSms(SmsText::Kind kind, const CaseHoraire &record) = 0;
    virtual void sendReceipt(const CaseHoraire &record) = 0;
    virtual void updateAnimalRappel(const CaseHoraire &record, Reminder reminder) = 0;
};
