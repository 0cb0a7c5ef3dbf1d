#pragma once

#include "recordPages/clientRecordListModels.h"
#include "recordPages/clientStatusMenu.h"
#include "records/paramAppInfo.h"
#include "records/recordIds.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AppContext;

// The client record's "Animaux" and "RDV" tabs: the client's animals and appointments, each
// loaded on its own, and what a tap on them opens or changes. The lists are loaded when the
// screen is first drawn and again after a change that the web service accepted (a status, an
// animal or an appointment saved); nothing else reloads them. The page sets the client id
// before the first load.
class ClientRecordLists : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the client record")
    Q_PROPERTY(ClientAnimalListModel *animals READ animals CONSTANT)
    Q_PROPERTY(ClientAppointmentListModel *appointments READ appointments CONSTANT)
public:
    inline static const QString savedToast = QStringLiteral("sauvegardé");

    ClientRecordLists(AppContext &context, QString licenseKey, QStringList listToiletteur,
                      QStringList listIdToiletteur, ParamAppInfo paramApp,
                      QObject *parent = nullptr);

    [[nodiscard]] ClientAnimalListModel *animals() { return &m_animals; }
    [[nodiscard]] ClientAppointmentListModel *appointments() { return &m_appointments; }
    [[nodiscard]] const QString &idClient() const { return m_idClient; }
    // The page's client: its constructor's id, then "0" once a load found no such client.
    void setIdClient(const QString &idClient);

    // Requests both lists for the client id of this moment; each tab shows its own answer.
    Q_INVOKABLE void load();

    // The animal screen for an animal of a client ("0": a new animal, as the add-animal button
    // opens it); a save shows "sauvegardé" and reloads.
    Q_INVOKABLE void openAnimalPage(const QString &idAnimal, const QString &idClient);
    // Taps on a tile or its menu button; nothing while the list under them reloads.
    Q_INVOKABLE void openAnimal(int row);
    Q_INVOKABLE void openAppointment(int row);
    Q_INVOKABLE void openStatusMenu(int row, QPointF anchor);

    // Posts the status; the service's acceptance reloads both lists.
    void updateStatutCaseHoraire(const QString &idCaseHoraire, const QString &idStatut);
    void sendSmsConfirmation(const CaseHoraire &record);
    void envoyerRecu(const CaseHoraire &record);

private:
    void onStatusChosen(const CaseHoraire &record, ClientStatusMenu::Action action);
    // The appointment editor on an entry, for the groomer it is booked with.
    void openCaseHorairePage(const QString &idCaseHoraire, const QString &idToiletteur);

    AppContext &m_context;
    QString m_globalLicenceKey;
    QStringList m_listToiletteur;
    QStringList m_listIdToiletteur;
    ParamAppInfo m_paramApp;
    QString m_idClient = RecordIds::newRecord;
    ClientAnimalListModel m_animals;
    ClientAppointmentListModel m_appointments;
};
