#pragma once

#include "net/webService_answer.h"
#include "settings/extractionChoice.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <expected>
#include <functional>
#include <optional>

class AppContext;

// Gives the application documents folder to `done`, on a later turn of the event loop, unless
// `context` has gone by then; none when the device has no such folder.
void localPath(QObject *context, std::function<void(const std::optional<QString> &)> done);

// Extracts the revenue of a period or the client list from the web service into a CSV file,
// then opens it (here) or lets the user share or open it (iOS and Android).
class ExportPageState : public ExtractionChoice
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through the navigator")
    // The CSV text of the last extraction.
    KAVIREL_READONLY_PROPERTY(QString, csvText, setCsvText)
public:
    inline static const QString view = QStringLiteral("settings/ExportPage");
    inline static const QString title = QStringLiteral("Export CSV (Excel)");
    inline static const QString tous = QStringLiteral("Tous");
    inline static const QString tousId = QStringLiteral("1000");
    inline static const QString offerTitle = QStringLiteral("Extraction terminée");
    inline static const QString offerMessage = QStringLiteral("Que voulez-vous faire?");
    inline static const QString shareAction = QStringLiteral("Partager le fichier");
    inline static const QString openAction = QStringLiteral("Ouvrir le fichier");
    inline static const QString writeFailed = QStringLiteral("Le fichier n'a pu être écrit: ");
    // Followed by the file's path.
    inline static const QString notOpened =
        QStringLiteral("Aucun programme n'a ouvert le fichier. Il est enregistré ici: ");
    inline static const QString extractionFailed =
        QStringLiteral("L'extraction a échoué. Réessayez.");

    // An extraction's CSV text, or why there is none.
    using CsvResult = std::expected<QString, QString>;

    // The groomer lists as the calendar holds them; the screen adds "Tous" to its own copies.
    ExportPageState(AppContext &context, const QString &licenseKey,
                    const QStringList &listIdToiletteur, const QStringList &listToiletteur,
                    QObject *parent = nullptr);

    // The app bar's two export buttons.
    Q_INVOKABLE void extractToFile();
    void calcStats();
    void getStatsMessage(const QString &dateDebut, const QString &dateFin,
                         const QString &idToiletteur);
    void getClientsMessage();
    void writeDataAndOpenFile(const QString &fileName, const QString &csv);
    void writeDataAndShareFile(const QString &fileName, const QString &csv, const QString &subject,
                               const QString &body);

protected:
    void save() override { extractToFile(); }

private:
    void startExtraction();
    void endExtraction();
    void extracted(const CsvResult &csv, const QString &model);
    void offerFile(const QString &model);
    void writeFile(const QString &fileName, const QString &csv,
                   std::function<void(const QString &path)> written);

    AppContext &m_context;
    int m_pendingExtractions = 0;
};
