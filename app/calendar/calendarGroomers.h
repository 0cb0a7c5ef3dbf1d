#pragma once

#include "core/stateProperty.h"
#include "net/webService.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class UiServices;

// The groomers whose calendar the main screen can show: the list the service gives the signed-in
// user, and the one shown, remembered from one session to the next.
class CalendarGroomers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen makes its groomers' list.")

    // Whether the preferences store has answered the remembered groomer's read.
    KAVIREL_PROPERTY(bool, prefs, setPrefs)
    KAVIREL_PROPERTY(QString, idToiletteurConnecte, setIdToiletteurConnecte)
    KAVIREL_PROPERTY(QString, typeCompte, setTypeCompte)
    KAVIREL_PROPERTY(QString, nomToiletteur, setNomToiletteur)
    KAVIREL_PROPERTY(QString, idToiletteur, setIdToiletteur)
    KAVIREL_PROPERTY(QStringList, listToiletteur, setListToiletteur)
    KAVIREL_PROPERTY(QStringList, listIdToiletteur, setListIdToiletteur)

public:
    inline static const QString groomersMissingToast = QStringLiteral("Aucun employé trouvé");

    CalendarGroomers(WebService &webService, UiServices &ui, QObject *parent = nullptr);

    // Asks the service for the groomers the signed-in user may see, then shows the remembered
    // one.
    void getData_fillListToiletteuse(const QString &licenseKey);
    void loadSharedPref();
    // The remembered groomer, by its name.
    void onSelectToiletteuse(const QString &name);
    // The menu's entry at a position: of two groomers with one name, that one. Its name is
    // remembered.
    Q_INVOKABLE void selectToiletteurAt(int position);

signals:
    // The groomer shown is set: its calendar is to be loaded.
    void groomerChosen();
    // No usable list came: nothing can be loaded.
    void listFailed();

private:
    void groomersAnswered(const TextResult &answer);
    void groomersMissing();
    void showGroomerAt(int position);

    WebService &m_webService;
    UiServices &m_ui;
};
