#pragma once

#include "calendar/calendarOpeners.h"

class AppContext;
class MainCalendarState;

// The main screen's openers as the application runs them: screens through the screen registry,
// refreshed on the main screen once they close saved; actions sent to the web service, the
// calendar reloaded once the service accepts them.
class CalendarScreenOpeners : public CalendarOpeners
{
public:
    CalendarScreenOpeners(MainCalendarState &calendar, AppContext &context)
        : m_calendar(calendar), m_context(context)
    {
    }

    void openAppointmentEditor(const OptionalText &idCaseHoraire, const QDateTime &date) override;
    void openUnavailableSlotEditor(const OptionalText &idCaseHoraire,
                                   const QDateTime &date) override;
    void openAnimalInfo(const OptionalText &idAnimal, const OptionalText &idClient) override;
    void openClientInfo(const OptionalText &idClient) override;
    void openRacePage(const QString &idRace) override;
    void openSoinsPage(const QString &idSoins, const QString &codeSoins,
                       const QString &nomEspece) override;
    void openSchedule(const QDateTime &date) override;
    void openSettings() override;
    void openExportCsv() override;
    void showLegend() override;
    void refreshSearchList() override;

    void insertOuvertureFermeture(const QDateTime &date) override;
    void insertVacances(const QDateTime &date) override;
    void insertJourConge(const QDateTime &date) override;
    void insertNoteDuJour(const QDateTime &date) override;

    void confirmCancellation(const OptionalText &idCaseHoraire) override;
    void updateCaseStatut(const OptionalText &idCaseHoraire, const QString &idStatut) override;
    void sendSms(SmsText::Kind kind, const CaseHoraire &record) override;
    void sendReceipt(const CaseHoraire &record) override;
    void updateAnimalRappel(const CaseHoraire &record, Reminder reminder) override;

private:
    MainCalendarState &m_calendar;
    AppContext &m_context;
};
