#include "settings/extractionChoice.h"

#include "core/utils.h"
#include "ui/uiServices.h"

using namespace Qt::StringLiterals;

namespace {

// The field's text padded with a first day, so that an empty field opens on 2000-01-01.
QDate pickerDate(const QString &fieldText)
{
    const QDate date =
        QDate::fromString((fieldText + u"2000-01-01"_s).left(10), Utils::serviceDateFormat);
    return date.isValid() ? date : QDate(2000, 1, 1);
}

EditingScreen::Options closeAtOnce()
{
    EditingScreen::Options options;
    options.systemBack = EditingScreen::SystemBack::CloseAtOnce;
    // Nothing is ever edited: the app bar's buttons run the screen's own action.
    options.unchangedSave = EditingScreen::UnchangedSave::Sends;
    return options;
}

} // namespace

ExtractionChoice::ExtractionChoice(UiServices &ui, const QString &licenseKey,
                                   DatePickers datePickers, QObject *parent)
    : EditingScreen(ui, closeAtOnce(), parent), m_globalLicenceKey(licenseKey),
      m_datePickers(datePickers)
{
    fillListExtraction();
    setIsRevenuService(true);
}

void ExtractionChoice::fillListExtraction()
{
    setListExtraction(listExtraction() + QStringList{revenuService, listeClients});
}

void ExtractionChoice::selectToiletteurAt(int position)
{
    if (position < 0 || position >= listToiletteur().size())
        return;
    setControllerToiletteur(listToiletteur().at(position));
    setSelectedIdToiletteur(listIdToiletteur().value(position));
}

void ExtractionChoice::onSelectExtraction(const QString &name)
{
    setControllerExtraction(name);
    setIsRevenuService(name == revenuService);
}

void ExtractionChoice::showPickerDateDeb()
{
    showDatePicker(End::Start);
}

void ExtractionChoice::showPickerDateFin()
{
    showDatePicker(End::Finish);
}

void ExtractionChoice::showDatePicker(End end)
{
    if (!isRevenuService())
        return;
    const bool start = end == End::Start;
    const QString &shown = start ? controllerDateDebut() : controllerDateFin();
    PickerRequest::Options options;
    options.look = m_datePickers.look;
    options.title = start ? dateDebutTitle : dateFinTitle;
    options.minimum = m_datePickers.minimum;
    options.maximum = m_datePickers.maximum;
    ui().openPicker(options, pickerDate(shown), {},
                    {this, [this, start](const QDate &chosen, const QTime &) {
                         const QString text = chosen.toString(Utils::serviceDateFormat);
                         if (start)
                             setControllerDateDebut(text);
                         else
                             setControllerDateFin(text);
                         if (!m_datePickers.keepOrder ||
                             pickerDate(controllerDateDebut()) <= pickerDate(controllerDateFin()))
                             return;
                         // The date just chosen wins: the other one follows it.
                         if (start)
                             setControllerDateFin(text);
                         else
                             setControllerDateDebut(text);
                     }});
}
