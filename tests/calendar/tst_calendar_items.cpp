#include "calendar/casehoraire_calendar.h"
#include "calendarItemTesting.h"
#include "recordTesting.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Calendar::View;

using CalendarItemTesting::at;

namespace {

// An entry with every field that an item's text shows.
CaseHoraire entry(const QString &typeCase, const QString &dateJour = u"2024-03-15"_s)
{
    CaseHoraire record;
    record.typeCase = typeCase;
    record.idCaseHoraire = u"417"_s;
    record.idStatut = u"3"_s;
    record.dateJour = dateJour;
    record.hreDebut = u"9.5"_s;
    record.hreFin = u"10.25"_s;
    record.prenomClient = u"Élise"_s;
    record.nomClient = u"Tremblay"_s;
    record.nomAnimal = u"Pistache"_s;
    record.codeSoins = u"TC"_s;
    record.nomFr = u"Caniche royal"_s;
    record.descFr = u"Vacances"_s;
    record.tel = u"5145550123"_s;
    record.prixFinal = u"63.2"_s;
    record.noteRDV = u"Apporter la laisse"_s;
    record.noteClient = u"Mord parfois"_s;
    record.couleur = u"#3366cc"_s;
    return record;
}

CaseHoraire cancelled(const QString &dateJour, const QString &prenomClient)
{
    CaseHoraire record = entry(u"1"_s, dateJour);
    record.idStatut = u"99"_s;
    record.prenomClient = prenomClient;
    return record;
}

QList<CalendarCaseHoraire> build(const QList<CaseHoraire> &records, View view = View::Week)
{
    const auto items = CalendarCaseHoraire::fromRecords(records, view);
    if (!items)
        qFatal("the records were expected to give items");
    return *items;
}

// The text that one cancelled appointment adds to the item of its date.
QString cancelledLines(const CaseHoraire &record)
{
    return u"\n==========\n"_s + *record.prenomClient + u" Tremblay\n514-555-0123\n"_s +
           *record.toStringShort();
}

} // namespace

class TestCalendarItems : public QObject
{
    Q_OBJECT

private slots:
    void itemOfEachKindInEachView_data()
    {
        QTest::addColumn<QString>("typeCase");
        QTest::addColumn<QString>("idStatut");
        QTest::addColumn<QString>("hreDebut");
        QTest::addColumn<QString>("hreFin");
        QTest::addColumn<QString>("prixFinal");
        QTest::addColumn<View>("view");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("isAllDay");
        QTest::addColumn<QString>("color");

        const QString blue = u"#3366cc"_s;
        const QString note = u"Apporter la laisse"_s;
        const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        row("appointment, day: long text")
            << u"1"_s << u"3"_s << u"9.5"_s << u"10.25"_s << u"63.2"_s << View::Day
            << u"09:30 - 10:15\n514-555-0123 Élise Tremblay\nPistache\n[TC]\nCaniche royal\n"
               u"63.20$\n\nNote RDV: Apporter la laisse\n\nNoteClient: Mord parfois"_s
            << u"2024-03-15 09:30"_s << u"2024-03-15 10:15"_s << false << blue;
        row("appointment, week: short text")
            << u"1"_s << u"3"_s << u"9.5"_s << u"10.25"_s << u"63.2"_s << View::Week
            << u"09:30\n10:15\nPistache\n[TC]\nCaniche royal\n63.20$ "_s << u"2024-03-15 09:30"_s
            << u"2024-03-15 10:15"_s << false << blue;
        row("appointment, month: one line")
            << u"1"_s << u"3"_s << u"9.5"_s << u"10.25"_s << u"63.2"_s << View::Month
            << u"514-555-0123 [TC] Pistache Tremblay"_s << u"2024-03-15 09:30"_s
            << u"2024-03-15 10:15"_s << false << blue;
        row("appointment before six keeps its hours")
            << u"1"_s << u"3"_s << u"5"_s << u"6"_s << u"63.2"_s << View::Week
            << u"05:00\n06:00\nPistache\n[TC]\nCaniche royal\n63.20$ "_s << u"2024-03-15 05:00"_s
            << u"2024-03-15 06:00"_s << false << blue;
        row("opening before six starts at six, day: short text")
            << u"-1"_s << u"3"_s << u"5"_s << u"12"_s << u"63.2"_s << View::Day
            << u"Ouvert\n12:00\n"_s + note << u"2024-03-15 06:00"_s << u"2024-03-15 12:00"_s
            << false << blue;
        row("closing after midnight ends at midnight, week: long text")
            << u"-2"_s << u"3"_s << u"18"_s << u"25"_s << u"63.2"_s << View::Week
            << u"Fermé\n18:00\n"_s + note << u"2024-03-15 18:00"_s << u"2024-03-16 00:00"_s << false
            << blue;
        row("closing, month: one line, all-day")
            << u"-2"_s << u"3"_s << u"18"_s << u"24"_s << u"63.2"_s << View::Month
            << u"Fermé 18:00 "_s + note + u"\n1"_s << u"2024-03-15 18:00"_s << u"2024-03-16 00:00"_s
            << true << blue;
        row("vacation, day: short text")
            << u"-4"_s << u"3"_s << u"9.5"_s << u"10.25"_s << u"63.2"_s << View::Day
            << u"09:30\n10:15\nVacances\n"_s + note << u"2024-03-15 09:30"_s
            << u"2024-03-15 10:15"_s << false << blue;
        row("vacation, week: long text")
            << u"-4"_s << u"3"_s << u"9.5"_s << u"10.25"_s << u"63.2"_s << View::Week
            << u"09:30 - 10:15\nVacances\n"_s + note << u"2024-03-15 09:30"_s
            << u"2024-03-15 10:15"_s << false << blue;
        row("vacation, month: one line, all-day")
            << u"-4"_s << u"3"_s << u"9.5"_s << u"10.25"_s << u"63.2"_s << View::Month
            << u"Vacances "_s + note << u"2024-03-15 09:30"_s << u"2024-03-15 10:15"_s << true
            << blue;
        for (const auto &[name, view] : {std::pair("day", View::Day), std::pair("week", View::Week),
                                         std::pair("month", View::Month)}) {
            QTest::addRow("note of the day, %s: all-day", name)
                << u"-99"_s << u"3"_s << u"9"_s << u"9.5"_s << u"63.2"_s << view << note
                << u"2024-03-15 09:00"_s << u"2024-03-15 09:30"_s << true << u"#f7de4a"_s;
            QTest::addRow("sale, %s: its amount", name)
                << u"0"_s << u"3"_s << u"9.5"_s << u"10.25"_s << u"63.2"_s << view << u"63.20$"_s
                << u"2024-03-15 09:30"_s << u"2024-03-15 10:15"_s << false << u"#ca2c92"_s;
            QTest::addRow("reminder, %s: own text at clamped hours, any status", name)
                << u"-98"_s << u"99"_s << u"5"_s << u"25"_s << u"63.2"_s << view
                << u"Vacances: Pistache 514-555-0123\n"_s << u"2024-03-15 06:00"_s
                << u"2024-03-16 00:00"_s << false << blue;
        }
        row("expense") << u"0"_s << u"3"_s << u"9.5"_s << u"10.25"_s << u"-12"_s << View::Day
                       << u"-12.00$"_s << u"2024-03-15 09:30"_s << u"2024-03-15 10:15"_s << false
                       << u"#92ca2c"_s;
        row("hours from six to twenty-four are kept")
            << u"-5"_s << u"3"_s << u"6"_s << u"24"_s << u"63.2"_s << View::Week
            << u"06:00 - 00:00\nVacances\n"_s + note << u"2024-03-15 06:00"_s
            << u"2024-03-16 00:00"_s << false << blue;
    }

    void itemOfEachKindInEachView()
    {
        QFETCH(QString, typeCase);
        QFETCH(QString, idStatut);
        QFETCH(QString, hreDebut);
        QFETCH(QString, hreFin);
        QFETCH(QString, prixFinal);
        QFETCH(View, view);
        CaseHoraire record = entry(typeCase);
        record.idStatut = idStatut;
        record.hreDebut = hreDebut;
        record.hreFin = hreFin;
        record.prixFinal = prixFinal;

        const QList<CalendarCaseHoraire> items = build({record}, view);

        QCOMPARE(items.size(), 1);
        const CalendarCaseHoraire &item = items.first();
        QTEST(item.eventName, "text");
        QFETCH(QString, from);
        QFETCH(QString, to);
        QCOMPARE(item.from, at(from));
        QCOMPARE(item.to, at(to));
        QTEST(item.isAllDay, "isAllDay");
        QTEST(item.background.name(), "color");
        QCOMPARE(item.idCaseHoraire, u"417"_s);
        QCOMPARE(item.typeCase, typeCase);
        QCOMPARE(item.caseHoraire, record);
    }

    void recordsWithoutItem_data()
    {
        QTest::addColumn<QString>("typeCase");
        QTest::addColumn<QString>("idStatut");
        QTest::newRow("cancelled opening") << u"-1"_s << u"99"_s;
        QTest::newRow("cancelled note of the day") << u"-99"_s << u"99"_s;
        QTest::newRow("cancelled sale") << u"0"_s << u"99"_s;
        QTest::newRow("positive kind other than 1") << u"2"_s << u"3"_s;
    }

    void recordsWithoutItem()
    {
        QFETCH(QString, typeCase);
        QFETCH(QString, idStatut);
        CaseHoraire record = entry(typeCase);
        record.idStatut = idStatut;
        const CaseHoraire appointment = entry(u"1"_s);

        const QList<CalendarCaseHoraire> items = build({record, appointment});

        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().caseHoraire, appointment);
    }

    // Cancelled appointments, by date in the order of the answer, and the groups of them that
    // share an item.
    void cancelledAppointmentsGatheredByRunOfOneDate_data()
    {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QList<int>>("groups");
        QTest::newRow("one") << QStringList{u"2024-03-15"_s} << QList<int>{1};
        QTest::newRow("two of a date, then another date")
            << QStringList{u"2024-03-15"_s, u"2024-03-15"_s, u"2024-03-16"_s} << QList<int>{2, 1};
        QTest::newRow("a date, another, the first again")
            << QStringList{u"2024-03-15"_s, u"2024-03-16"_s, u"2024-03-15"_s}
            << QList<int>{1, 1, 1};
        QTest::newRow("three of one date") << QStringList(3, u"2024-03-15"_s) << QList<int>{3};
    }

    void cancelledAppointmentsGatheredByRunOfOneDate()
    {
        QFETCH(QStringList, dates);
        QFETCH(QList<int>, groups);
        QList<CaseHoraire> records;
        for (qsizetype i = 0; i < dates.size(); ++i) {
            // The cancelled appointments are interleaved with items of their own.
            records.append(cancelled(dates.at(i), u"Client%1"_s.arg(i)));
            records.append(entry(u"0"_s));
        }

        const QList<CalendarCaseHoraire> items = build(records);

        QCOMPARE(items.size(), dates.size() + groups.size());
        qsizetype next = 0;
        for (qsizetype group = 0; group < groups.size(); ++group) {
            const CalendarCaseHoraire &item = items.at(dates.size() + group);
            const CaseHoraire &first = records.at(2 * next);
            QString text = u"Annulation"_s + cancelledLines(first) + u"\n"_s;
            for (int i = 1; i < groups.at(group); ++i)
                text += cancelledLines(records.at(2 * (next + i)));
            QCOMPARE(item.eventName, text);
            QCOMPARE(item.idCaseHoraire, u"-1000"_s);
            QCOMPARE(item.from, at(dates.at(next) + u" 09:30"_s));
            QCOMPARE(item.to, at(dates.at(next) + u" 10:15"_s));
            QCOMPARE(item.caseHoraire, first);
            QVERIFY(!item.isAllDay);
            next += groups.at(group);
        }
    }

    void cancellationItemKeepsItsHoursAndOpensNothing()
    {
        CaseHoraire early = cancelled(u"2024-03-15"_s, u"Élise"_s);
        early.hreDebut = u"5"_s;
        early.hreFin = u"25"_s;

        const CalendarCaseHoraire item = build({early}, View::Month).first();

        QCOMPARE(item.from, at(u"2024-03-15 05:00"_s));
        QCOMPARE(item.to, at(u"2024-03-16 01:00"_s));
        // The kind of a sale: a second tap and a long press on it do nothing.
        QCOMPARE(item.typeCase, u"0"_s);
    }

    void recordThatCannotBePlacedFailsTheWholeBuild_data()
    {
        QTest::addColumn<CaseHoraire>("record");
        const auto with = [](CaseHoraire record, OptionalText CaseHoraire::*field,
                             OptionalText value) {
            record.*field = std::move(value);
            return record;
        };
        const CaseHoraire appointment = entry(u"1"_s);
        QTest::newRow("end not a number") << with(appointment, &CaseHoraire::hreFin, u"10h30"_s);
        QTest::newRow("start absent") << with(appointment, &CaseHoraire::hreDebut, std::nullopt);
        QTest::newRow("date that does not exist")
            << with(appointment, &CaseHoraire::dateJour, u"2024-02-30"_s);
        QTest::newRow("kind not a whole number") << entry(u"-1.5"_s);
        QTest::newRow("kind absent") << with(appointment, &CaseHoraire::typeCase, std::nullopt);
        QTest::newRow("text needing an absent field")
            << with(appointment, &CaseHoraire::nomAnimal, std::nullopt);
        QTest::newRow("colour absent") << with(appointment, &CaseHoraire::couleur, std::nullopt);
        QTest::newRow("colour not hexadecimal")
            << with(entry(u"-4"_s), &CaseHoraire::couleur, u"bleu"_s);
        QTest::newRow("reminder without phone")
            << with(entry(u"-98"_s), &CaseHoraire::tel, std::nullopt);
        QTest::newRow("cancelled appointment without client")
            << with(cancelled(u"2024-03-15"_s, u"Élise"_s), &CaseHoraire::nomClient, std::nullopt);
        QTest::newRow("record without item and unreadable hours")
            << with(entry(u"2"_s), &CaseHoraire::hreFin, u"dix"_s);
    }

    void recordThatCannotBePlacedFailsTheWholeBuild()
    {
        QFETCH(CaseHoraire, record);
        for (const View view : {View::Day, View::Week, View::Month}) {
            QCOMPARE(CalendarCaseHoraire::fromRecords({entry(u"1"_s), record, entry(u"0"_s)}, view),
                     std::nullopt);
        }
    }

    void dataSourceAnswersForEachItem()
    {
        const CalendarCaseHoraireDataSource source(build({entry(u"1"_s), entry(u"-99"_s)}));

        QCOMPARE(source.count(), 2);
        QCOMPARE(source.getStartTime(0), at(u"2024-03-15 09:30"_s));
        QCOMPARE(source.getEndTime(0), at(u"2024-03-15 10:15"_s));
        QCOMPARE(source.getSubject(1), u"Apporter la laisse"_s);
        QCOMPARE(source.getColor(1), QColor(u"#f7de4a"_s));
        QVERIFY(!source.isAllDay(0));
        QVERIFY(source.isAllDay(1));
    }
};

QTEST_APPLESS_MAIN(TestCalendarItems)
#include "tst_calendar_items.moc"
