#pragma once

#include "core/stateProperty.h"
#include "ui/editingScreen.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppContext;
struct ParamAppInfo;

// The salon's own settings: loaded when the screen opens, edited in 13 fields, posted back in
// one request. The three hours are "HH:mm" texts set through a time picker; the two tax rates
// must read as decimals between -1 and 1 before a save is sent, since every price and receipt
// is computed from them.
class ParamAppPageState : public EditingScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through the navigator")
public:
    // The fields in screen order.
    enum class Field {
        NomSalon,
        UrlRdv,
        AfficherAdresse,
        HeureRappel,
        HreOuverture,
        HreFermeture,
        MsgConfirmation,
        MsgRappel,
        MsgTermine,
        NoTPS,
        NoTVQ,
        TauxTPS,
        TauxTVQ,
    };
    Q_ENUM(Field)

private:
    KAVIREL_READONLY_PROPERTY(QString, controllerNomSalon, setControllerNomSalon)
    KAVIREL_READONLY_PROPERTY(QString, controllerUrlRdv, setControllerUrlRdv)
    KAVIREL_READONLY_PROPERTY(QString, controllerAfficherAdresse, setControllerAfficherAdresse)
    KAVIREL_READONLY_PROPERTY(QString, controllerHeureRappel, setControllerHeureRappel)
    KAVIREL_READONLY_PROPERTY(QString, controllerHreOuverture, setControllerHreOuverture)
    KAVIREL_READONLY_PROPERTY(QString, controllerHreFermeture, setControllerHreFermeture)
    KAVIREL_READONLY_PROPERTY(QString, controllerMsgConfirmation, setControllerMsgConfirmation)
    KAVIREL_READONLY_PROPERTY(QString, controllerMsgRappel, setControllerMsgRappel)
    KAVIREL_READONLY_PROPERTY(QString, controllerMsgTermine, setControllerMsgTermine)
    KAVIREL_READONLY_PROPERTY(QString, controllerNoTPS, setControllerNoTPS)
    KAVIREL_READONLY_PROPERTY(QString, controllerNoTVQ, setControllerNoTVQ)
    KAVIREL_READONLY_PROPERTY(QString, controllerTauxTPS, setControllerTauxTPS)
    KAVIREL_READONLY_PROPERTY(QString, controllerTauxTVQ, setControllerTauxTVQ)
    // The message under a rate's field after a save refused it; empty otherwise.
    KAVIREL_READONLY_PROPERTY(QString, erreurTauxTPS, setErreurTauxTPS)
    KAVIREL_READONLY_PROPERTY(QString, erreurTauxTVQ, setErreurTauxTVQ)

public:
    inline static const QString view = QStringLiteral("settings/ParamAppPage");
    inline static const QString rateRefused =
        QStringLiteral("Un taux s'écrit comme un nombre décimal entre -1 et 1, ex.: 0.05");

    ParamAppPageState(AppContext &context, const QString &licenseKey, QObject *parent = nullptr);

    [[nodiscard]] const QString &globalLicenceKey() const { return m_globalLicenceKey; }

    [[nodiscard]] QString text(Field field) const;
    // A change typed into one of the ten typed fields; the hours are not typed.
    Q_INVOKABLE void typeText(ParamAppPageState::Field field, const QString &text);
    // A tap on one of the three hours: opens the time picker on the field's time, when it
    // holds one.
    Q_INVOKABLE void tapHeure(ParamAppPageState::Field field);

    void fillParamApp();

protected:
    void save() override;

private:
    struct FieldAccess;
    [[nodiscard]] static const FieldAccess &access(Field field);
    void setText(Field field, const QString &text);
    void fill(const ParamAppInfo &settings);
    // Shows or clears the refusal under the rate's field; true when the rate may be sent.
    bool checkRate(Field field);

    AppContext &m_context;
    QString m_globalLicenceKey;
};
