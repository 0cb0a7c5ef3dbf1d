#pragma once

#include "salonService.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace DevService {
class StandInServer;
}

namespace SalonTesting {

using DevService::FormFields;
using DevService::SalonService;
using DevService::ServiceAnswer;

// The day the test salon lives in.
inline const QDate salonDay(2024, 5, 15);

[[nodiscard]] QStringList keys(const char *spaceSeparated);
[[nodiscard]] QList<QJsonObject> recordsOf(const ServiceAnswer &answer);
[[nodiscard]] QString text(const ServiceAnswer &answer);
[[nodiscard]] QString field(const QJsonObject &record, const char *key);
[[nodiscard]] std::optional<QJsonObject> findRecord(const QList<QJsonObject> &records,
                                                    const char *key, const QString &value);
[[nodiscard]] QString loginTo(SalonService &salon);
[[nodiscard]] ServiceAnswer postTo(SalonService &salon, const QString &key, const QString &endpoint,
                                   FormFields fields);

// The fields of an appointment saved for a new client and a new animal at 9:30 for 90 minutes.
[[nodiscard]] FormFields newAppointment();
// The client record's fields for a new client with only a cell number.
[[nodiscard]] FormFields newClient(const QString &cell);
[[nodiscard]] FormFields with(FormFields fields, const QString &name, const QString &value);
// Posts a form body to an endpoint of the stand-in over HTTP and waits for the answer; the reply
// is freed once control is back in the event loop, null when no answer came in time.
[[nodiscard]] QNetworkReply *postOverHttp(QNetworkAccessManager &network,
                                          const DevService::StandInServer &server,
                                          const QString &endpoint, const QByteArray &body);

} // namespace SalonTesting

class TestDevserviceSalon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loginGivesKeyAndRecheckAcceptsIt();
    void wrongLoginIsRefused_data();
    void wrongLoginIsRefused();
    void unknownKeyIsRefused_data();
    void unknownKeyIsRefused();
    void unknownEndpointIsNotFound();
    void groomerListLayout();

    void recordListsHaveTheRecordKeys_data();
    void recordListsHaveTheRecordKeys();
    void everyRecordListIsRead();
    void appDecoderCatchesAMisspelledKey();
    void groomerEntriesStartAtTheDateAndIncludeCancelled();
    void seedIsLaidOutAroundToday();
    void seedIsTheSameForTheSameDay();
    void seedKeepsAStoreThatHasData();
    void seedSettingsCarryTaxesTextsAndReceipt();

    void statusChangeTakesTheStatusColour();
    void statusChangeRefusals_data();
    void statusChangeRefusals();
    void newAppointmentCreatesClientAndAnimal();
    void appointmentSaveChangesTheEntry();
    void appointmentWithATakenPhoneIsADuplicate();
    void appointmentRefusals_data();
    void appointmentRefusals();

    void clientSaveAndSearch();
    void clientSearchFolding_data();
    void clientSearchFolding();
    void clientRefusals_data();
    void clientRefusals();
    void animalSaveAndReminder();
    void soinsSaveTicksBreeds();
    void soinsCodeDuplicate();
    void breedSaveAndSpeciesSearch();
    void settingsSave();
    void openingHoursAreMovedNotDoubled();
    void daySlotsAndNotes();
    void daySlotRefusals_data();
    void daySlotRefusals();
    void smsRequests_data();
    void smsRequests();
    void revenueStatistics();

    void malformedFormsAreRefused_data();
    void malformedFormsAreRefused();
    void everyEndpointTakesItsOwnFields();
    void scriptedAnswersOverrideTheChecks();
    void groomerLoginIsNotAdministrator();
    void groomerListFollowsThePostedGroomer_data();
    void groomerListFollowsThePostedGroomer();
    void appointmentAcceptances_data();
    void appointmentAcceptances();
    void clientPhonesAsTheAppAcceptsThem_data();
    void clientPhonesAsTheAppAcceptsThem();
    void notesOfTheDayAreNeverDuplicates();

    void savesOutliveTheProcess();
    void overHttpThroughTheStandInServer();

private:
    DevService::ServiceAnswer post(const QString &endpoint, DevService::FormFields fields = {});
    // A booked (not cancelled) appointment of the first groomer, from the salon's day on.
    QJsonObject anAppointment();
    QString breedId(const QString &name);

    QTemporaryDir m_folder;
    QString m_seededStore;
    int m_run = 0;
    std::unique_ptr<DevService::SalonService> m_salon;
    QString m_key;
};
