// Times the appointment editor's client search over 50,000 clients, one keystroke at a time as a
// name and then a phone number are typed into the editor's own fields: the search, the
// suggestions and their redraw by the software renderer, against a plain containment scan of
// the same texts (no accent folding, no lower-casing). Each round's slowest keystroke counts:
// printed by its median and its worst round. Target: under 5 ms a keystroke.
//
// Usage: bench_client_filter [--quick]

#include "benchQuick.h"
#include "benchRun.h"
#include "benchTiming.h"

#include "editing/caseHorairePage.h"
#include "ui/appContext.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Compared with the median of the rounds' slowest keystrokes, so one slow round alone does not
// miss the target; the worst round is only printed.
constexpr double targetMs = 5.0;

const QStringList firstNames{u"Élise"_s,     u"François"_s, u"Geneviève"_s, u"Jérôme"_s,
                             u"Marie-Ève"_s, u"Benoît"_s,   u"Chloé"_s,     u"Stéphane"_s,
                             u"Éloïse"_s,    u"Zoé"_s};
const QStringList lastNames{u"Tremblay"_s, u"Gagnon"_s,   u"Côté"_s,     u"Bélanger"_s,
                            u"Lévesque"_s, u"Bouchard"_s, u"Gauthier"_s, u"Pelletier"_s};
const QStringList animals{u"Pistache"_s,  u"Câline"_s,  u"Noisette"_s, u"Réglisse"_s,
                          u"Frimousse"_s, u"Ti-Loup"_s, u"Mélodie"_s,  u"Biscuit"_s};
const QStringList notes{u"Apporter la laisse, le chien a peur du séchoir."_s,
                        u"Appeler après 17 h."_s, u""_s};

QString phone(QRandomGenerator &random)
{
    static const QStringList areas{u"514"_s, u"438"_s, u"450"_s, u"418"_s, u"819"_s};
    // The upper bound is exclusive and the lower one has seven digits, so the number needs no
    // padding: "514" and 5550123 give the ten digits "5145550123", written without separators as
    // the bench types them.
    return areas.at(random.bounded(areas.size())) +
           QString::number(random.bounded(1'000'000, 9'999'999));
}

QList<ClientInfo> makeClients(int clientCount)
{
    // The fixed seed gives the same clients on each run, which keeps runs comparable. Every value
    // comes from this one sequence, so adding or removing a draw changes all the clients after it.
    QRandomGenerator random(20240501);
    QList<ClientInfo> clients;
    for (int i = 0; i < clientCount; ++i) {
        ClientInfo client;
        client.idClient = QString::number(i + 1);
        client.prenomClient = firstNames.at(random.bounded(firstNames.size()));
        // About one client in four gets a double name such as "Tremblay-Gagnon"; both halves come
        // from the same list, so they can be equal.
        client.nomClient =
            lastNames.at(random.bounded(lastNames.size())) +
            (random.bounded(4) == 0 ? u"-"_s + lastNames.at(random.bounded(lastNames.size()))
                                    : QString());
        client.animaux = animals.at(random.bounded(animals.size()));
        client.note = notes.at(random.bounded(notes.size()));
        client.telMaison = phone(random);
        client.telCell = random.bounded(2) == 0 ? phone(random) : QString();
        clients.append(client);
    }
    return clients;
}

// The same six texts of each client, searched as they stand.
qsizetype plainScan(const QList<ClientInfo> &clients, const QString &query)
{
    qsizetype found = 0;
    for (const ClientInfo &client : clients) {
        for (const OptionalText *field : {&client.prenomClient, &client.nomClient, &client.animaux,
                                          &client.note, &client.telMaison, &client.telCell}) {
            // The first field that matches ends the client's scan, so a client counts once however
            // many of its texts match. A query that matches nothing costs the most, since all six
            // texts are read.
            if (field->has_value() && (*field)->contains(query)) {
                ++found;
                break;
            }
        }
    }
    return found;
}

// The slowest keystroke of each round, in milliseconds.
template <class Search>
Measure slowestKeystrokes(int rounds, const QStringList &keystrokes, Search search)
{
    std::vector<double> slowest;
    // Adds up the matches of all keystrokes and rounds. Using the results keeps the compiler from
    // dropping the search, and a sum of zero shows that the search found nothing at all.
    qsizetype found = 0;
    for (int round = 0; round < rounds; ++round) {
        // Starts again at zero for each round: keystrokes of 1, 3 and 2 ms leave 3 for that round,
        // whichever keystroke was the slow one.
        double slowestOfRound = 0;
        for (const QString &typed : keystrokes)
            slowestOfRound =
                std::max(slowestOfRound, millisecondsOf([&] { found += search(typed); }));
        slowest.push_back(slowestOfRound);
    }
    // One match anywhere is enough. The plain scan of the name relies on this: it finds "e" and
    // "el", but nothing from "elo" on.
    if (found == 0)
        cannotMeasure(u"no keystroke found a client"_s);
    return measureOf(std::move(slowest));
}

// Gives each text the field holds while it is typed: "514" becomes "5", "51" and "514". An empty
// text gives an empty list.
QStringList keystrokesOf(const QString &text)
{
    QStringList typed;
    for (qsizetype length = 1; length <= text.size(); ++length)
        typed.append(text.left(length));
    return typed;
}

} // namespace

int main(int argc, char *argv[])
{
    const BenchRun run(argc, argv);
    const BenchGuiApplication application(argc, argv);
    QTextStream out(stdout);
    const int rounds = run.rounds(21);
    const int clientCount = run.size(50'000, 1'000);
    const QList<ClientInfo> clients = makeClients(clientCount);
    // No service answers: the editor keeps the client list it was opened with.
    AppSettings settings;
    settings.serviceBaseAddress = QUrl(u"http://127.0.0.1:9"_s);
    AppContext context(settings);
    // Runs from just before the editor is built until the line below is printed, so the figure
    // covers the whole construction, not the folding alone.
    QElapsedTimer folding;
    folding.start();
    CaseHorairePageState editor(context, u"0"_s, clients, {u"Marie Roy"_s}, {u"1"_s}, u"1"_s,
                                u"1"_s, u"cle"_s, QDateTime(QDate(2024, 3, 13), QTime(10, 0)),
                                ParamAppInfo());
    out << "clients: " << clientCount << ", the editor opened with them (folded once) in "
        << QString::number(folding.nsecsElapsed() / 1e6, 'f', 2) << " ms; " << rounds
        << " rounds, the slowest keystroke of each round\n";

    // The name is typed without accents or capitals and runs from the first name into the last, so
    // finding "Éloïse Tremblay" takes folding and a search across both fields. The plain scan
    // tests each field by itself and cannot match it.
    for (const auto &[label, text, field] :
         {std::tuple{u"name"_s, u"eloise tremb"_s, editor.controllerClient()},
          std::tuple{u"phone"_s, u"5145550123"_s, editor.controllerTelMaison()}}) {
        BenchView view(u"controls/AutocompleteTextField.qml"_s,
                       {{u"field"_s, QVariant::fromValue(field)}}, {400, 300});
        field->setFocused(true);
        // Draws the view once before any timing, so that its first frame is not charged to the
        // first keystroke.
        view.frame();
        const QStringList keystrokes = keystrokesOf(text);
        // The frame is drawn inside the timed call, so a keystroke's time includes the redraw.
        // From the second round on, the first keystroke replaces the whole text by its first
        // letter.
        const Measure typed = slowestKeystrokes(rounds, keystrokes, [&](const QString &typedText) {
            field->edit(typedText);
            view.frame();
            return field->suggestions()->count();
        });
        // Empties the field and takes its focus away before the plain scan and the next field's
        // turn.
        field->edit(QString());
        field->setFocused(false);
        const Measure plain = slowestKeystrokes(rounds, keystrokes, [&](const QString &typedText) {
            return plainScan(clients, typedText);
        });
        out << label << " (\"" << text << "\"): slowest keystroke, suggestions drawn, median "
            << QString::number(typed.median, 'f', 3) << " ms, worst round "
            << QString::number(typed.worst, 'f', 3) << " ms; plain scan "
            << QString::number(plain.median, 'f', 3) << " ms; ratio of the medians "
            << QString::number(typed.median / plain.median, 'f', 2) << "; target " << targetMs
            << " ms: " << (typed.median < targetMs ? "met" : "MISSED") << '\n';
    }
    return 0;
}
