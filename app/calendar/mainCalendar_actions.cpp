#include "calendar/mainCalendar.h"

#include "calendar/statusLegend.h"
#include "core/utils.h"
#include "messages/appointmentMessages.h"
#include "net/answerForms.h"
#include "net/endpoints.h"
#include "ui/appContext.h"
#include "ui/theme.h"
#include "ui/writeAnswers.h"

namespace {

const QString defaultOpening = QStringLiteral("09:00");
const QString defaultClosing = QStringLiteral("18:00");
const QString saveFailed = QStringLiteral("Erreur de sauvegarde");

// Decimal hours as the service reads them ("9.0", "17.5"); none when the text is not "HH:mm".
// An empty text is the salon's usual hour.
[[nodiscard]] std::optional<QString> decimalHours(const QString &text, const QString &usual)
{
    const std::optional<double> hours = Utils::strTimeFloatFormat(text.isEmpty() ? usual : text);
    if (!hours)
        return std::nullopt;
    return Utils::shortestText(*hours);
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
        {QStringLiteral("dateJour"), Utils::getDatePart(date)},
        {QStringLiteral("hreOuverture"), *opening},
        {QStringLiteral("hreFermeture"), *closing},
        {QStringLiteral("idToiletteur"), idToiletteur},
    };
}

} // namespace

void MainCalendarState::updateStatutCaseHoraire(const QString &idCaseHoraire,
                                                const QString &idStatut)
{
    AppointmentMessages::updateStatutCaseHoraire(m_context, licenseKey(), idCaseHoraire, idStatut,
                                                 this, [this] { m_loading.reload(); });
}

void MainCalendarState::addOuvertureFermeture(const QDateTime &date, const QString &hreOuverture,
                                              const QString &hreFermeture)
{
    const std::optional<FormFields> fields =
        dayHoursFields(date, hreOuverture, hreFermeture, m_groomers.idToiletteur());
    if (fields)
        postDayEntry(Endpoint::insertOuvertureFermeture, m_session.globalLicenceKey, *fields,
                     false);
}

void MainCalendarState::addJourConge(const QDateTime &date, const QString &hreOuverture,
                                     const QString &hreFermeture, const QString &kind)
{
    std::optional<FormFields> fields =
        dayHoursFields(date, hreOuverture, hreFermeture, m_groomers.idToiletteur());
    if (!fields)
        return;
    fields->append({QStringLiteral("typeCaseHoraire"), kind});
    postDayEntry(Endpoint::insertJourneeConge, m_session.globalLicenceKey, *fields, false);
}

void MainCalendarState::addNoteJour(const QDateTime &date)
{
    postDayEntry(Endpoint::updateCaseNA_V3, licenseKey(),
                 {
                     {QStringLiteral("idCaseHoraire"), QString()},
                     {QStringLiteral("dateJour"), Utils::getDatePart(date)},
                     {QStringLiteral("hreDebut"), QStringLiteral("0")},
                     {QStringLiteral("hreFin"), QStringLiteral("1")},
                     {QStringLiteral("typeCaseHoraire"), QStringLiteral("-99")},
                     {QStringLiteral("idToiletteur"), m_groomers.idToiletteur()},
                     {QStringLiteral("noteRDV"), QStringLiteral("Note")},
                 },
                 true);
}

void MainCalendarState::postDayEntry(const QString &endpoint, const QString &license,
                                     const FormFields &fields, bool isNote)
{
    m_loading.setIsLoading(true);
    m_context.webService().postText(
        endpoint, license, fields, StatusRule::Any, this, [this, isNote](const TextResult &answer) {
            m_loading.setIsLoading(false);
            const std::optional<QString> text = WriteAnswers::textOrSaid(m_context.ui(), answer);
            if (!text)
                return;
            if (AnswerForm::saveSucceeded(*text))
                m_loading.reload();
            else if (isNote && AnswerForm::isDuplicate(*text))
                m_context.ui().textToast(QStringLiteral("doublon de téléphone"));
            else
                m_context.ui().textToast(saveFailed + *text);
        });
}

void MainCalendarState::openLegendePage()
{
    StatusLegend *legend = StatusLegend::getLegendeList(m_loading.listStatutInfo());
    if (!legend)
        return;
    m_context.ui().showRichContentAlert(QStringLiteral("Légende"), legend,
                                        QStringLiteral("fermer"));
}
