// Times the revenue export of 20,000 entries, from the service's answer to the file written,
// against decoding the same answer alone. Target: the whole export under twice the decoding.

#include "casehoraire.h"
#include "recordList.h"
#include "settings/exportCsv.h"

#include <QElapsedTimer>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int entryCount = 20'000;
constexpr int rounds = 11;
constexpr double target = 2.0;

const QStringList firstNames{u"Élise"_s,  u"François"_s,  u"Geneviève"_s,
                             u"Jérôme"_s, u"Marie-Ève"_s, u"Benoît"_s};
const QStringList lastNames{u"Tremblay"_s, u"Gagnon"_s,   u"Côté"_s,
                            u"Bélanger"_s, u"Lévesque"_s, u"Bouchard"_s};
const QStringList services{u"Toilettage complet"_s, u"Bain et brossage"_s,
                           u"Coupe des griffes; nettoyage des oreilles"_s, u"Tonte \"lion\""_s};

// The keys of every entry in the service's order, with plausible values; prices with taxes
// added for most entries, included for some.
QString statsAnswer()
{
    const RecordJson layout = CaseHoraire().toJson();
    QString answer = u"["_s;
    for (int index = 0; index < entryCount; ++index) {
        const bool included = index % 5 == 0;
        const double price = 20 + (index % 137) * 0.75;
        answer += index == 0 ? u"{"_s : u",{"_s;
        bool first = true;
        for (const auto &entry : layout) {
            const QString &key = entry.first;
            QString value = QString::number(index % 97);
            if (key == u"prenomToiletteur"_s || key == u"prenomClient"_s)
                value = firstNames.at(index % firstNames.size());
            else if (key == u"nomToiletteur"_s || key == u"nomClient"_s)
                value = lastNames.at(index % lastNames.size());
            else if (key == u"descSoins"_s)
                value = services.at(index % services.size());
            else if (key == u"dateJour"_s)
                value = u"2024-03-%1"_s.arg(1 + index % 28, 2, 10, QChar(u'0'));
            else if (key == u"prixFinal"_s)
                value = QString::number(price, 'f', 2);
            else if (key == u"prixAvTx"_s)
                value = QString::number(included ? price / 1.14975 : price * 1.14975, 'f', 2);
            else if (key == u"tauxTPS"_s)
                value = included ? u"-0.05"_s : u"0.05"_s;
            else if (key == u"tauxTVQ"_s)
                value = included ? u"-0.09975"_s : u"0.09975"_s;
            value.replace(u"\""_s, u"\\\""_s);
            answer += (first ? u"\""_s : u",\""_s) + key + u"\":\""_s + value + u'"';
            first = false;
        }
        answer += u'}';
    }
    return answer + u']';
}

double medianMilliseconds(const std::function<void()> &run)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

bool writeFile(const QString &path, const QString &csv)
{
    const QByteArray bytes = csv.toUtf8();
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main()
{
    QTextStream out(stdout);
    const QString answer = statsAnswer();
    QTemporaryDir folder;
    const QString path = folder.filePath(u"Revenu-Service.csv"_s);
    const auto decoded = decodeRecordList<CaseHoraire>(answer);
    if (!decoded || decoded->size() != entryCount ||
        !writeFile(path, exportCsv::revenueText(*decoded))) {
        out << "the answer does not decode or the file cannot be written\n";
        return 1;
    }

    qsizetype sink = 0;
    const double decoding =
        medianMilliseconds([&] { sink += decodeRecordList<CaseHoraire>(answer)->size(); });
    const double exporting = medianMilliseconds([&] {
        const auto entries = decodeRecordList<CaseHoraire>(answer);
        sink += writeFile(path, exportCsv::revenueText(*entries));
    });
    const double ratio = exporting / decoding;
    out << "answer: " << entryCount << " entries, "
        << QString::number(answer.size() / 1048576.0, 'f', 1) << " MiB of text\n"
        << "decoding alone:            median " << QString::number(decoding, 'f', 1) << " ms\n"
        << "answer to file written:    median " << QString::number(exporting, 'f', 1) << " ms\n"
        << "ratio: " << QString::number(ratio, 'f', 2) << "x (target under "
        << QString::number(target, 'f', 0) << "x): " << (ratio < target ? "met" : "missed") << "\n";
    return sink > 0 ? 0 : 1;
}
