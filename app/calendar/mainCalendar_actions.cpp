#include "calendar/mainCalendar.h"

#include "ui/appContext.h"
#include "messages/appointmentMessages.h"
#include "net/endpoints.h"
#include "calendar/statusLegend.h"
#include "ui/theme.h"
#include "core/utils.h"

namespace {

const QString vacationKind = QStringLiteral("-4");
const QString dayOffKind = QStringLiteral("-5");
const QString defaultOpening = QStringLiteral("09:00");
const QString defaultClosing = QStringLiteral("18:00");
const QString saveFailed = QStringLiteral("Erreur de sauvegarde");

// Decimal hours as the service reads them ("9.0", "17.5"); none when the text is not "HH:mm".
// An empty text is the salon's usual hour.
[[nodiscard]] std::optional<QString> decimalHours(const QString &text, const QString &usual)
{
    const std::optional<double> hours = utils::strTimeFloatFormat(text.isEmpty() ? usual : text);
    if (!hours)
        return std::nullopt;
    return utils::shortestText(*hours);
}

// The fields of a day's opening hours, which the vacation and the day off send too.
[[nodiscard]] std::optional<FormFields> dayHoursFields(const QDateTime &date,
                                                       const QString &hreOuverture,
                                                       const QString &hreFermeture,
                                                       const QString &idToiletteur)
{
    const std::optional<QString> opening = decimalHours(hreOuverture, defaultOpening);
    const std::optional<QString> closing = decimalHours(hreFermeture, defaultClosing);
    if (!opening || !closing)
        return std::nullopt;
    return FormFields{
        {QStringLiteral("dateJour"), utils::getDatePart(date)},
        {QStringLiteral("hreOuverture"), *opening},
        {QStringLiteral("hreFermeture"), *closing},
        {QStringLiteral("idToiletteur"), idToiletteur},
    };
}

} // namespace

void MainCalendarState::updateStatutCaseHoraire(const QString &idCaseHoraire,
                                                const QString &idStatut)
{
    AppointmentMessages::updateStatutCaseHoraire(m_context, m_licenseKey, idCaseHoraire, idStatut,
                                                 this, [this] { reload(); });
}

void MainCalendarState::addOuvertureFermeture(const QDateTime &date, const QString &hreOuverture,
                                              const QString &hreFermeture)
{
    const std::optional<FormFields> fields =
        dayHoursFields(date, hreOuverture, hreFermeture, m_idToiletteur);
    if (fields)
        postDayEntry(Endpoint::insertOuvertureFermeture, m_session.globalLicenceKey, *fields,
                     false);
}

void MainCalendarState::addJourConge(const QDateTime &date, const QString &hreOuverture,
                                     const QString &hreFermeture, const QString &kind)
{
    std::optional<FormFields> fields =
        dayHoursFields(date, hreOuverture, hreFermeture, m_idToiletteur);
    if (!fields)
        return;
    fields->append({QStringLiteral("typeCaseHoraire"), kind});
    postDayEntry(Endpoint::insertJourneeConge, m_session.globalLicenceKey, *fields, false);
}

void MainCalendarState::addNoteJour(const QDateTime &date)
{
    postDayEntry(Endpoint::updateCaseNA_V3, m_licenseKey,
                 {
                     {QStringLiteral("idCaseHoraire"), QString()},
                     {QStringLiteral("dateJour"), utils::getDatePart(date)},
                     {QStringLiteral("hreDebut"), QStringLiteral("0")},
                     {QStringLiteral("hreFin"), QStringLiteral("1")},
                     {QStringLiteral("typeCaseHoraire"), QStringLiteral("-99")},
                     {QStringLiteral("idToiletteur"), m_idToiletteur},
                     {QStringLiteral("noteRDV"), QStringLiteral("Note")},
                 },
                 true);
}

void MainCalendarState::postDayEntry(const QString &endpoint, const QString &license,
                                     const FormFields &fields, bool isNote)
{
    setIsLoading(true);
    m_context.webService().postText(
        endpoint, license, fields, StatusRule::Any, this, [this, isNote](const TextResult &answer) {
            setIsLoading(false);
            if (!answer)
                return;
            if (answer->contains(QLatin1String("succes")))
                reload();
            else if (isNote && answer->contains(QLatin1String("doublon")))
                m_context.ui().textToast(QStringLiteral("doublon de téléphone"));
            else
                m_context.ui().textToast(saveFailed + *answer);
        });
}

void MainCalendarState::openLegendePage()
{
    StatusLegend *legend = StatusLegend::getLegendeList(m_listStatutInfo);
    if (!legend)
        return;
    m_context.ui().showRichContentAlert(QStringLiteral("Légende"), legend,
                                        QStringLiteral("fermer"));
}

void MainCalendarState::showLegend()
{
    openLegendePage();
}

void MainCalendarState::insertOuvertureFermeture(const QDateTime &date)
{
    if (m_paramApp)
        addOuvertureFermeture(date, m_paramApp->hreOuverture.value_or(QString()),
                              m_paramApp->hreFermeture.value_or(QString()));
}

void MainCalendarState::insertVacances(const QDateTime &date)
{
    if (m_paramApp)
        addJourConge(date, m_paramApp->hreOuverture.value_or(QString()),
                     m_paramApp->hreFermeture.value_or(QString()), vacationKind);
}

void MainCalendarState::insertJourConge(const QDateTime &date)
{
    if (m_paramApp)
        addJourConge(date, m_paramApp->hreOuverture.value_or(QString()),
                     m_paramApp->hreFermeture.value_or(QString()), dayOffKind);
}

void MainCalendarState::insertNoteDuJour(const QDateTime &date)
{
    addNoteJour(date);
}

void MainCalendarState::confirmCancellation()
{
    AppointmentMessages::confirmCancellation(m_context, m_licenseKey,
                                             m_menuIdCaseHoraire.value_or(QString()), this,
                                             [this] { reload(); });
}

void MainCalendarState::updateCaseStatut(const QString &idStatut)
{
    updateStatutCaseHoraire(m_menuIdCaseHoraire.value_or(QString()), idStatut);
}

void MainCalendarState::updateAnimalRappel(const QString &action)
{
    // Either way the reminder leaves the list; a cancelled one is pushed a year back.
    const bool send = action == QLatin1String("send");
    m_context.webService().postText(
        Endpoint::updateAnimalRappel, m_licenseKey,
        {{QStringLiteral("idAnimal"), menuRecord().idAnimal.value_or(QString())},
         {QStringLiteral("rappelAEnvoyer"), QStringLiteral("0")},
         {QStringLiteral("deltaDate"), send ? QStringLiteral("0") : QStringLiteral("-365")}},
        StatusRule::Only2xxWithText, this, [this](const TextResult &answer) {
            AppointmentMessages::actionAnswered(m_context, answer, [this] { reload(); });
        });
}
