// Times the reading of a calendar answer of 10,000 entries into CaseHoraire records against a
// bare parse of the same bytes, and reports the peak memory that each one adds.
//
// Usage: bench_record_list [--quick]

#include "benchMemory.h"
#include "benchRun.h"

#include "records/casehoraire.h"
#include "records/recordList.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <malloc.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QStringList firstNames{u"Élise"_s,     u"François"_s, u"Geneviève"_s, u"Jérôme"_s,
                             u"Marie-Ève"_s, u"Benoît"_s,   u"Chloé"_s,     u"Stéphane"_s};
const QStringList lastNames{u"Tremblay"_s, u"Gagnon"_s,   u"Côté"_s,     u"Bélanger"_s,
                            u"Lévesque"_s, u"Bouchard"_s, u"Gauthier"_s, u"Pelletier"_s};
const QStringList animals{u"Pistache"_s,  u"Câline"_s,  u"Noisette"_s, u"Réglisse"_s,
                          u"Frimousse"_s, u"Ti-Loup"_s, u"Mélodie"_s,  u"Biscuit"_s};
const QStringList breeds{u"Caniche royal"_s,   u"Bichon maltais"_s, u"Épagneul breton"_s,
                         u"Bouvier bernois"_s, u"Shih tzu"_s,       u"Berger allemand"_s};
// Holds a line break, a text of blanks and an empty one, so the decoder also meets an escape
// sequence and notes without content.
const QStringList notes{u"Apporter la laisse, le chien a peur du séchoir."_s, u"Tête ronde."_s,
                        u"Appeler après 17 h.\nPayé par virement."_s, u"  "_s, u""_s};

// Escapes the quote, the backslash and the line feed, which is enough for the texts made here; any
// other control character would pass unescaped and make the JSON invalid. Going byte by byte is
// sound in UTF-8, where no byte of an accented letter equals one of these three.
QByteArray jsonString(const QString &text)
{
    QByteArray out = "\"";
    for (const char byte : text.toUtf8()) {
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += byte;
        }
    }
    return out + '"';
}

// The value that a plausible service would send for one key of one entry; empty for null.
std::optional<QString> valueFor(const QString &key, int index, QRandomGenerator &random)
{
    const auto pick = [&random](const QStringList &list) {
        return list.at(random.bounded(int(list.size())));
    };
    // The first test that matches decides, so exact keys and prefixes must stay in a fitting
    // order. In each ten entries, one gets "-4", one "0" and eight "1".
    if (key == "typeCase"_L1)
        return index % 10 == 0 ? u"-4"_s : (index % 10 == 1 ? u"0"_s : u"1"_s);
    // Takes every key that begins with "id"; an exact test for such a key would have to come
    // before this one.
    if (key.startsWith("id"_L1))
        return QString::number(random.bounded(1, 90'000));
    if (key == "prenomClient"_L1 || key == "prenomToiletteur"_L1)
        return pick(firstNames);
    if (key == "nomClient"_L1 || key == "nomToiletteur"_L1)
        return pick(lastNames);
    if (key == "nomAnimal"_L1)
        return pick(animals);
    if (key == "nomFr"_L1)
        return pick(breeds);
    // About a third of the notes are null. The rest come from the list, where some are blank or
    // empty, so null and empty both occur.
    if (key.startsWith("note"_L1))
        return random.bounded(3) == 0 ? std::nullopt : std::optional(pick(notes));
    if (key == "dateJourYear"_L1)
        return u"2024"_s;
    if (key == "dateJourMonth"_L1 || key == "dateJourDay"_L1)
        return QString::number(random.bounded(1, 29));
    // Months run from 1 to 12 and days from 1 to 28, since the upper bounds are exclusive, so each
    // date exists whatever the month: 3 and 7 give "2024-03-07".
    if (key == "dateJour"_L1)
        return u"2024-%1-%2"_s.arg(random.bounded(1, 13), 2, 10, QChar(u'0'))
            .arg(random.bounded(1, 29), 2, 10, QChar(u'0'));
    // Hours as decimal numbers in quarter steps, from 8 to 17.75: a draw of 13 gives "11.25".
    if (key == "hreDebut"_L1 || key == "hreFin"_L1)
        return QString::number(8 + random.bounded(40) * 0.25);
    if (key.startsWith("tel"_L1))
        return u"514555%1"_s.arg(random.bounded(10'000), 4, 10, QChar(u'0'));
    // Drawn in cents and divided, for prices from 20.00 to 149.99 with two decimals.
    if (key.startsWith("prix"_L1) || key.startsWith("tarif"_L1))
        return QString::number(random.bounded(2000, 15000) / 100.0, 'f', 2);
    if (key == "couleur"_L1)
        return u"#39c9bb"_s;
    if (key == "adresseDep"_L1)
        return u"1234, rue Saint-Hubert, Montréal"_s;
    if (key == "courriel"_L1)
        return u"client%1@exemple.ca"_s.arg(index);
    if (key == "descFr"_L1 || key == "descSoins"_L1)
        return u"Toilettage complet"_s;
    // Every other key gets "1", or null about one time in eight.
    return random.bounded(8) == 0 ? std::nullopt : std::optional(u"1"_s);
}

// An answer of getCaseHoraireByToiletteurV4.php: the keys in the service's order.
QByteArray calendarAnswer(int entryCount)
{
    // The keys come from an empty record's own JSON, so a field added to the record's layout
    // appears in the answer without a change here.
    const RecordJson layout = CaseHoraire().toJson();
    QRandomGenerator random(20240315);
    QByteArray answer = "[";
    for (int index = 0; index < entryCount; ++index) {
        answer += index == 0 ? "{" : ",{";
        bool first = true;
        for (const auto &entry : layout) {
            const auto value = valueFor(entry.first, index, random);
            // Keys are written without escaping, so they have to be plain Latin-1 names with no
            // quote or backslash.
            answer += (first ? "\"" : ",\"") + entry.first.toLatin1() + "\":";
            // A missing value is written as a bare null, while an empty text becomes "", so the
            // two stay distinct for the decoder.
            answer += value ? jsonString(*value) : QByteArray("null");
            first = false;
        }
        answer += '}';
    }
    return answer + ']';
}

struct Measure
{
    double bestMilliseconds = 0;
    double medianMilliseconds = 0;
    double worstMilliseconds = 0;
    // Stays at -1 when the peak could not be reset in any round; the report then prints "unknown".
    qint64 peakKibibytes = -1;
};

// Times run alone: release, called before each round, frees what the previous round kept, so
// that freeing is not timed and the memory that run adds is measured from a trimmed heap.
Measure measure(int rounds, const std::function<void()> &run, const std::function<void()> &release)
{
    std::vector<double> times;
    qint64 peak = -1;
    for (int round = 0; round < rounds; ++round) {
        release();
        // Hands freed heap memory back to the system. Without it, the next run could reuse pages
        // already counted as resident, and its added memory would look too small.
        malloc_trim(0);
        const qint64 before = BenchMemory::statusKb("VmRSS");
        const bool peakReset = BenchMemory::resetPeak();
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        // The peak since the reset, less the memory resident before the run: 80,000 before and a
        // peak of 130,000 make 50,000 added. The largest round is kept.
        if (peakReset)
            peak = std::max(peak, BenchMemory::statusKb("VmHWM") - before);
    }
    // Frees the last round's result, so the next measurement does not start with it still in
    // memory.
    release();
    std::sort(times.begin(), times.end());
    // With 11 rounds the median is index 5, the sixth of the sorted times. At least one round is
    // needed.
    return {times.front(), times.at(times.size() / 2), times.back(), peak};
}

} // namespace

int main(int argc, char **argv)
{
    const BenchRun run(argc, argv);
    const int rounds = run.rounds(11);
    const int entryCount = run.size(10'000, 500);
    QTextStream out(stdout);
    const QByteArray answer = calendarAnswer(entryCount);
    const QString answerText = QString::fromUtf8(answer);
    out << "answer: " << entryCount << " entries, "
        << QString::number(answer.size() / 1048576.0, 'f', 1) << " MiB, " << rounds << " rounds\n";
    // Checks before any timing that the generated answer gives every entry. This list lives until
    // main ends, so it is part of the starting memory in all three measurements and is not counted
    // as added.
    const auto decoded = decodeRecordList<CaseHoraire>(answer);
    if (!decoded || decoded->size() != entryCount)
        cannotMeasure(QStringLiteral("the generated answer does not decode"));

    // The results live outside the timed functions, so a run ends with its result still held and
    // the peak includes it.
    QJsonDocument document;
    std::optional<QList<CaseHoraire>> entries;
    const auto releaseAll = [&] {
        document = QJsonDocument();
        entries.reset();
    };
    const Measure bare = measure(
        rounds, [&] { document = QJsonDocument::fromJson(answer); }, releaseAll);
    const Measure bytes = measure(
        rounds, [&] { entries = decodeRecordList<CaseHoraire>(answer); }, releaseAll);
    // Decodes the same answer from a QString made beforehand, so the conversion from UTF-8 to that
    // text is not part of this time.
    const Measure text = measure(
        rounds, [&] { entries = decodeRecordList<CaseHoraire>(answerText); }, releaseAll);

    const auto report = [&out, &bare](const char *name, const Measure &m) {
        // The field width applies to everything written after it, so it goes back to 0 once the
        // name is padded. The bare parse is reported against itself, with ratios of 1.00.
        out << qSetFieldWidth(34) << Qt::left << name << qSetFieldWidth(0) << "best "
            << QString::number(m.bestMilliseconds, 'f', 1) << " ms, median "
            << QString::number(m.medianMilliseconds, 'f', 1) << " ms, worst "
            << QString::number(m.worstMilliseconds, 'f', 1) << " ms, ratio to the bare parse "
            << QString::number(m.bestMilliseconds / bare.bestMilliseconds, 'f', 2) << " (best), "
            << QString::number(m.medianMilliseconds / bare.medianMilliseconds, 'f', 2)
            << " (median)"
            << ", peak memory added ";
        if (m.peakKibibytes < 0)
            out << "unknown";
        else
            out << QString::number(m.peakKibibytes / 1024.0, 'f', 1) << " MiB";
        out << '\n';
    };
    report("QJsonDocument::fromJson", bare);
    report("decodeRecordList (UTF-8 bytes)", bytes);
    report("decodeRecordList (answer text)", text);
    return 0;
}
