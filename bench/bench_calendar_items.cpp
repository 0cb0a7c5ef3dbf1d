// Times the build of the calendar items of 5,000 entries for each view against decoding the same
// entries from the service's answer, and the layout of a week of 300 items against an empty one.

#include "benchTiming.h"

#include "calendarLayout.h"
#include "calendarViewState.h"
#include "casehoraire.h"
#include "casehoraire_calendar.h"
#include "recordList.h"
#include "utils.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using Calendar::View;

namespace {

constexpr int entryCount = 5'000;
constexpr int weekItemCount = 300;
constexpr int crowdCount = 16'000;
constexpr int rounds = 21;
const QDate firstDay(2024, 3, 10);

// The kinds of a groomer's calendar in plausible shares: mostly appointments, some cancelled.
QString kindOf(int index)
{
    static const QStringList kinds{u"1"_s,  u"1"_s,   u"1"_s,   u"1"_s,  u"1"_s,  u"1"_s,  u"1"_s,
                                   u"1"_s,  u"1"_s,   u"0"_s,   u"-1"_s, u"-2"_s, u"-4"_s, u"-5"_s,
                                   u"-6"_s, u"-98"_s, u"-99"_s, u"1"_s,  u"1"_s,  u"1"_s};
    return kinds.at(index % kinds.size());
}

QJsonObject entryJson(int index, int days)
{
    const int startQuarter = 28 + (index * 7) % 40;
    const QString kind = kindOf(index);
    const QStringList firstNames{u"Élise"_s, u"François"_s, u"Geneviève"_s, u"Jérôme"_s};
    const QStringList animals{u"Pistache"_s, u"Câline"_s, u"Noisette"_s, u"Réglisse"_s};
    QJsonObject object;
    for (const auto &field : CaseHoraire().toJson())
        object.insert(field.first, QJsonValue::Null);
    object[u"typeCase"_s] = kind;
    object[u"idCaseHoraire"_s] = QString::number(1000 + index);
    object[u"idStatut"_s] = kind == "1"_L1 && index % 10 == 3 ? u"99"_s : u"3"_s;
    object[u"dateJour"_s] = firstDay.addDays(index % days).toString(u"yyyy-MM-dd"_s);
    object[u"hreDebut"_s] = QString::number(startQuarter * 0.25);
    object[u"hreFin"_s] = QString::number((startQuarter + 2 + index % 6) * 0.25);
    object[u"prenomClient"_s] = firstNames.at(index % firstNames.size());
    object[u"nomClient"_s] = u"Tremblay"_s;
    object[u"nomAnimal"_s] = animals.at(index % animals.size());
    object[u"codeSoins"_s] = u"TC"_s;
    object[u"nomFr"_s] = u"Caniche royal"_s;
    object[u"descFr"_s] = u"Toilettage complet"_s;
    object[u"tel"_s] = u"514555%1"_s.arg(index % 10'000, 4, 10, QChar(u'0'));
    object[u"prixFinal"_s] = QString::number(20 + index % 80) + u".50"_s;
    object[u"noteRDV"_s] = index % 3 == 0 ? u"Apporter la laisse"_s : u""_s;
    object[u"noteClient"_s] = u"Mord parfois"_s;
    object[u"couleur"_s] = u"#39c9bb"_s;
    return object;
}

QByteArray answerOf(int count, int days)
{
    QJsonArray array;
    for (int index = 0; index < count; ++index)
        array.append(entryJson(index, days));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

Measure measure(const std::function<void()> &run)
{
    return measureRounds(rounds, run);
}

} // namespace

int main(int argc, char *argv[])
{
    // The area models hand out colours, which need the GUI types.
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    const auto report = [&out](const QString &name, const Measure &m, const Measure &base,
                               const QString &baseName) {
        out << qSetFieldWidth(44) << Qt::left << name << qSetFieldWidth(0) << "best "
            << QString::number(m.best, 'f', 2) << " ms, median "
            << QString::number(m.median, 'f', 2) << " ms, "
            << QString::number(m.median / base.median, 'f', 2) << " x " << baseName << "\n";
    };

    const QByteArray answer = answerOf(entryCount, 60);
    const auto records = decodeRecordList<CaseHoraire>(answer);
    if (!records || CalendarCaseHoraire::fromRecords(*records, View::Week) == std::nullopt) {
        out << "the generated entries do not give items\n";
        return 1;
    }
    out << entryCount << " entries over 60 days; target: each build under 20 ms\n";
    const Measure decode = measure([&] { (void)decodeRecordList<CaseHoraire>(answer); });
    report(u"decode the answer"_s, decode, decode, u"decode"_s);
    // What a build cannot do without: the two date-times and the display text of each record.
    const Measure dates = measure([&] {
        for (const CaseHoraire &record : *records) {
            (void)utils::getDateTimeFromStrings(record.dateJour, record.hreDebut);
            (void)utils::getDateTimeFromStrings(record.dateJour, record.hreFin);
        }
    });
    report(u"start and end date-times alone"_s, dates, decode, u"decode"_s);
    const Measure texts = measure([&] {
        for (const CaseHoraire &record : *records)
            (void)record.toStringShort();
    });
    report(u"short display texts alone"_s, texts, decode, u"decode"_s);
    for (const auto &[name, view] : {std::pair(u"build items, day view"_s, View::Day),
                                     std::pair(u"build items, week view"_s, View::Week),
                                     std::pair(u"build items, month view"_s, View::Month)}) {
        const Measure build =
            measure([&, view] { (void)CalendarCaseHoraire::fromRecords(*records, view); });
        report(name, build, decode, u"decode"_s);
    }

    const auto weekRecords = decodeRecordList<CaseHoraire>(answerOf(weekItemCount, 7));
    const CalendarCaseHoraireDataSource week(
        *CalendarCaseHoraire::fromRecords(*weekRecords, View::Week));
    const auto layOut = [](const CalendarCaseHoraireDataSource &source) {
        return layoutCalendar({.view = View::Week,
                               .shownDate = firstDay,
                               .selectedDate = {},
                               .today = firstDay,
                               .size = QSizeF(1280, 900),
                               .source = source});
    };
    const CalendarLayout laidOut = layOut(week);
    out << "\na week of " << week.count() << " items (" << laidOut.timedItems.size()
        << " drawn at their hours, " << laidOut.allDayItems.size()
        << " all-day); target: well inside one 16 ms frame\n";
    const Measure empty = measure([&] { (void)layOut({}); });
    const Measure full = measure([&] { (void)layOut(week); });
    report(u"lay out an empty week"_s, empty, empty, u"empty"_s);
    report(u"lay out the week"_s, full, empty, u"empty"_s);

    CalendarViewState state;
    state.setWidth(1280);
    state.setHeight(900);
    state.controller()->setDisplayDate(firstDay);
    const Measure emptyModels = measure([&] { state.setDataSource({}); });
    const Measure fullModels = measure([&] { state.setDataSource(week); });
    report(u"lay out an empty week into models"_s, emptyModels, empty, u"empty layout"_s);
    report(u"lay out the week into models"_s, fullModels, empty, u"empty layout"_s);

    // Every entry of a day overlapping all the others at one moment: one cluster of as many
    // columns as entries.
    QList<CalendarCaseHoraire> crowd;
    for (int index = 0; index < crowdCount; ++index) {
        CalendarCaseHoraire item;
        item.eventName = u"RDV %1"_s.arg(index);
        item.from = QDateTime(firstDay, QTime(8, 0)).addSecs(index % 240);
        item.to = QDateTime(firstDay, QTime(12, 0)).addSecs(index % 180);
        crowd.append(std::move(item));
    }
    const CalendarCaseHoraireDataSource crowded(crowd);
    const CalendarLayout crowdLaidOut = layOut(crowded);
    out << "\n"
        << crowdCount << " entries overlapping at once (" << crowdLaidOut.timedItems.size()
        << " drawn, " << crowdLaidOut.timedItems.first().columnCount
        << " columns); target: under 10 ms\n";
    const Measure crowdTime = measure([&] { (void)layOut(crowded); });
    report(u"lay out the overlapping entries"_s, crowdTime, full, u"the week"_s);
    return 0;
}
