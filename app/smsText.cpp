#include "smsText.h"

#include "utils.h"

#include <QLocale>

namespace SmsText {

namespace {

struct KindTraits
{
    OptionalText ParamAppInfo::*text;
    const char *type;
    bool namesAppointment;
};

KindTraits traitsOf(Kind kind)
{
    switch (kind) {
    case Kind::Confirmation:
        return {&ParamAppInfo::msgConfirmation, "1", true};
    case Kind::SoinsTermines:
        return {&ParamAppInfo::msgTermine, "7", true};
    case Kind::Rappel:
        break;
    }
    return {&ParamAppInfo::msgRappel, "6", false};
}

} // namespace

std::optional<QString> rdvText(const CaseHoraire &record)
{
    if (!record.dateJour || !utils::strHeureToMinute(record.hreDebut))
        return std::nullopt;
    const QDate day = QDate::fromString(*record.dateJour, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    const QString dayText = QLocale(QStringLiteral("fr_CA")).toString(day, u"dddd d MMMM");
    return QStringLiteral("Le ") + dayText + QLatin1Char('\n') +
           utils::floatToTimeFormat(record.hreDebut) + QLatin1Char('\n');
}

std::optional<QString> message(Kind kind, const ParamAppInfo &settings, const CaseHoraire &record)
{
    const OptionalText &text = settings.*traitsOf(kind).text;
    if (!text || !record.nomAnimal)
        return std::nullopt;
    QString filled = *text;
    if (kind == Kind::Confirmation) {
        const std::optional<QString> rdv = rdvText(record);
        if (!settings.nomSalon || !rdv)
            return std::nullopt;
        filled.replace(QStringLiteral("vNomSalon"), *settings.nomSalon);
        filled.replace(QStringLiteral("vNomAnimal"), *record.nomAnimal);
        filled.replace(QStringLiteral("vRDV"), *rdv);
        return filled;
    }
    return filled.replace(QStringLiteral("vNomAnimal"), *record.nomAnimal);
}

std::optional<FormFields> requestFields(Kind kind, const ParamAppInfo &settings,
                                        const CaseHoraire &record)
{
    const std::optional<QString> text = message(kind, settings, record);
    if (!text)
        return std::nullopt;
    const KindTraits traits = traitsOf(kind);
    return FormFields{
        {QStringLiteral("idCaseHoraire"),
         traits.namesAppointment ? record.idCaseHoraire.value_or(QString()) : QStringLiteral("0")},
        {QStringLiteral("telCell"), record.telCell.value_or(QString())},
        {QStringLiteral("message"), *text},
        {QStringLiteral("messageId"), QString()},
        {QStringLiteral("type"), QString::fromLatin1(traits.type)},
        {QStringLiteral("sentStatus"), QStringLiteral("1")},
    };
}

} // namespace SmsText
