#include "settings/exportPage.h"

#include "core/clock.h"
#include "device/utils_device.h"
#include "net/endpoints.h"
#include "records/casehoraire.h"
#include "records/clientInfo.h"
#include "settings/exportCsv.h"
#include "settings/langue.h"
#include "ui/appContext.h"
#include "ui/theme.h"

#include <QPointer>
#include <QSaveFile>
#include <channelNames.h>
#include <messageChannel.h>
#include <platformKind.h>

using namespace Qt::StringLiterals;

namespace {

ExtractionChoice::DatePickers exportDatePickers()
{
    return {PickerRequest::Look::Wheels, QDate(1900, 1, 1), QDate(3000, 12, 31), false};
}

QString fileNameOf(QString model)
{
    return model.replace(u' ', u'-') + u".csv"_s;
}

// Reads an extraction's answer and makes its CSV text, on the thread that reads the answer.
template <class Record>
std::function<ExportPageState::CsvResult(RawAnswer &, StatusRule)>
csvOf(QString (*text)(const QList<Record> &))
{
    return [text](RawAnswer &answer, StatusRule rule) -> ExportPageState::CsvResult {
        const RecordsResult<Record> records = readRecordList<Record>(answer, rule);
        if (!records)
            return std::unexpected(records.error());
        return text(*records);
    };
}

bool writeUtf8(const QString &path, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

void localPath(QObject *context, std::function<void(const std::optional<QString> &)> done)
{
    MessageChannel(Channels::appDirectory)
        .invoke(u"documentsDirectory"_s, {}, context,
                [done = std::move(done)](const ChannelResult &answer) {
                    const QString folder = answer.value.toString();
                    if (answer.ok && !folder.isEmpty())
                        done(folder);
                    else
                        done(std::nullopt);
                });
}

ExportPageState::ExportPageState(AppContext &context, const QString &licenseKey,
                                 const QStringList &listIdToiletteur,
                                 const QStringList &listToiletteur, QObject *parent)
    : ExtractionChoice(context.ui(), licenseKey, exportDatePickers(), parent), m_context(context)
{
    setListIdToiletteur(listIdToiletteur + QStringList{tousId});
    setListToiletteur(listToiletteur + QStringList{tous});
    const QString today = Clock::today().toString(u"yyyy-MM-dd"_s);
    setControllerDateDebut(today);
    setControllerDateFin(today);
    // "Tous" by its own entry, which holds even when a groomer bears that name.
    selectToiletteurAt(static_cast<int>(this->listToiletteur().size()) - 1);
    setControllerExtraction(revenuService);
}

void ExportPageState::extractToFile()
{
    if (controllerExtraction() == revenuService)
        calcStats();
    else if (controllerExtraction() == listeClients)
        getClientsMessage();
}

void ExportPageState::calcStats()
{
    getStatsMessage(controllerDateDebut(), controllerDateFin(), selectedIdToiletteur());
}

void ExportPageState::startExtraction()
{
    ++m_pendingExtractions;
    setIsLoading(true);
}

void ExportPageState::endExtraction()
{
    --m_pendingExtractions;
    setIsLoading(m_pendingExtractions > 0);
}

void ExportPageState::getStatsMessage(const QString &dateDebut, const QString &dateFin,
                                      const QString &idToiletteur)
{
    startExtraction();
    m_context.webService().readAnswer<CsvResult>(
        Endpoint::getStatsCaseHoraire, globalLicenceKey(),
        {{u"dateDebut"_s, dateDebut}, {u"dateFin"_s, dateFin}, {u"idToiletteur"_s, idToiletteur}},
        StatusRule::Any, this, csvOf<CaseHoraire>(&ExportCsv::revenueText),
        [this](const CsvResult &csv) { extracted(csv, revenuService); });
}

void ExportPageState::getClientsMessage()
{
    startExtraction();
    m_context.webService().readAnswer<CsvResult>(
        Endpoint::searchClient, globalLicenceKey(), {{u"search"_s, QString()}}, StatusRule::Any,
        this, csvOf<ClientInfo>(&ExportCsv::clientText),
        [this](const CsvResult &csv) { extracted(csv, listeClients); });
}

void ExportPageState::extracted(const CsvResult &csv, const QString &model)
{
    // Offered first: a file written at once keeps the overlay up without a gap.
    if (csv) {
        setCsvText(*csv);
        offerFile(model);
    }
    endExtraction();
    if (!csv)
        m_context.ui().textToast(extractionFailed);
}

void ExportPageState::offerFile(const QString &model)
{
    const QString fileName = fileNameOf(model);
    if (Platform::current() == PlatformKind::Other) {
        writeDataAndOpenFile(fileName, csvText());
        return;
    }
    const QString subject = title + u' ' + model;
    // The actions run after the dialog has closed, and are dropped if the screen has gone; each
    // takes the CSV text of the moment it is chosen.
    m_context.ui().showDoubleActionDialog(
        offerTitle, offerMessage, Theme::blue(), QString(),
        {shareAction,
         {this,
          [this, fileName, subject] {
              writeDataAndShareFile(fileName, csvText(), subject, Langue::exportCSVBody());
          }}},
        {openAction, {this, [this, fileName] { writeDataAndOpenFile(fileName, csvText()); }}});
}

void ExportPageState::writeDataAndOpenFile(const QString &fileName, const QString &csv)
{
    writeFile(fileName, csv, [this](const QString &path) {
        Utils::openFile(path, this, [this, path](bool opened) {
            if (!opened)
                m_context.ui().textToast(notOpened + path);
        });
    });
}

void ExportPageState::writeDataAndShareFile(const QString &fileName, const QString &csv,
                                            const QString &subject, const QString &body)
{
    writeFile(fileName, csv,
              [subject, body](const QString &path) { Utils::shareFile(path, subject, body); });
}

void ExportPageState::writeFile(const QString &fileName, const QString &csv,
                                std::function<void(const QString &path)> written)
{
    // The overlay stays up while the file is written, off the UI thread.
    startExtraction();
    localPath(this, [this, fileName, csv,
                     written = std::move(written)](const std::optional<QString> &folder) {
        if (!folder) {
            endExtraction();
            m_context.ui().textToast(writeFailed + fileName);
            return;
        }
        const QString path = *folder + u'/' + fileName;
        m_context.background().run<bool>(
            this, [path, csv] { return writeUtf8(path, csv); },
            [this, path, fileName, written](const bool &ok) {
                endExtraction();
                if (ok)
                    written(path);
                else
                    m_context.ui().textToast(writeFailed + fileName);
            });
    });
}
