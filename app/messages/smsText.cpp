#include "messages/smsText.h"

#include "core/utils.h"
#include "messages/placeholders.h"

#include <QLocale>

namespace SmsText {

namespace {

struct KindTraits
{
    OptionalText ParamAppInfo::*text;
    // The settings screen's label of the text.
    const char *textName;
    const char *type;
    bool namesAppointment;
};

KindTraits traitsOf(Kind kind)
{
    switch (kind) {
    case Kind::Confirmation:
        return {&ParamAppInfo::msgConfirmation, "SMS de confirmation des RDV", "1", true};
    case Kind::SoinsTermines:
        return {&ParamAppInfo::msgTermine, "SMS soins terminés", "7", true};
    case Kind::Rappel:
        break;
    }
    return {&ParamAppInfo::msgRappel, "SMS de rappel", "6", false};
}

std::unexpected<QString> missing(const char *name)
{
    return std::unexpected(QString::fromUtf8(name));
}

} // namespace

Result<QString> rdvText(const CaseHoraire &record)
{
    const QDate day = QDate::fromString(record.dateJour.value_or(QString()), u"yyyy-MM-dd");
    if (!day.isValid())
        return missing("date du RDV");
    if (!Utils::strHeureToMinute(record.hreDebut))
        return missing("heure du RDV");
    const QString dayText = QLocale(QStringLiteral("fr_CA")).toString(day, u"dddd d MMMM");
    return QStringLiteral("Le ") + dayText + QLatin1Char('\n') +
           Utils::floatToTimeFormat(record.hreDebut) + QLatin1Char('\n');
}

Result<QString> message(Kind kind, const ParamAppInfo &settings, const CaseHoraire &record)
{
    const KindTraits traits = traitsOf(kind);
    const OptionalText &text = settings.*traits.text;
    if (!text)
        return missing(traits.textName);
    if (!record.nomAnimal)
        return missing("nom de l'animal");
    const std::pair<QString, QString> animal{QStringLiteral("vNomAnimal"), *record.nomAnimal};
    if (kind != Kind::Confirmation)
        return fillPlaceholders(*text, {animal});
    if (!settings.nomSalon)
        return missing("nom du salon");
    const Result<QString> rdv = rdvText(record);
    if (!rdv)
        return rdv;
    return fillPlaceholders(*text, {{QStringLiteral("vNomSalon"), *settings.nomSalon},
                                    animal,
                                    {QStringLiteral("vRDV"), *rdv}});
}

Result<FormFields> requestFields(Kind kind, const ParamAppInfo &settings, const CaseHoraire &record)
{
    const Result<QString> text = message(kind, settings, record);
    if (!text)
        return std::unexpected(text.error());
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
