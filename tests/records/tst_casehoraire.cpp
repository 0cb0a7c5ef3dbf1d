#include "recordKeys.h"
#include "recordTesting.h"
#include "records/casehoraire.h"
#include "records/recordList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList &caseHoraireKeys = DevService::RecordKeys::caseHoraire();

// An entry of the given kind with every field that a display text shows.
CaseHoraire entryOfKind(const QString &typeCase)
{
    CaseHoraire entry;
    entry.typeCase = typeCase;
    entry.dateJour = u"2024-03-15"_s;
    entry.hreDebut = u"9.5"_s;
    entry.hreFin = u"10.25"_s;
    entry.prenomClient = u"Élise"_s;
    entry.nomClient = u"Tremblay"_s;
    entry.nomAnimal = u"Pistache"_s;
    entry.codeSoins = u"TC"_s;
    entry.nomFr = u"Caniche royal"_s;
    entry.descFr = u"Vacances"_s;
    entry.tel = u"5145550123"_s;
    entry.prixFinal = u"63.2"_s;
    entry.noteRDV = u"Apporter la laisse"_s;
    entry.noteClient = u"Mord parfois"_s;
    entry.couleur = u"#3366cc"_s;
    return entry;
}

using TextOf = std::optional<QString> (CaseHoraire::*)() const;

TextOf textNamed(const QString &name)
{
    if (name == "short"_L1)
        return &CaseHoraire::toStringShort;
    if (name == "long"_L1)
        return &CaseHoraire::toStringLong;
    return &CaseHoraire::toStringSingleLine;
}

} // namespace

class TestCaseHoraire : public QObject
{
    Q_OBJECT

private slots:
    void readsAndWritesTheFiftyKeysInOrder()
    {
        QJsonObject object;
        for (qsizetype i = 0; i < caseHoraireKeys.size(); ++i)
            object.insert(caseHoraireKeys.at(i), u"valeur %1 é"_s.arg(i));

        const auto entry = CaseHoraire::fromJson(object);
        QVERIFY(entry);
        const RecordJson json = entry->toJson();
        QCOMPARE(json.size(), caseHoraireKeys.size());
        for (qsizetype i = 0; i < json.size(); ++i) {
            QCOMPARE(json.at(i).first, caseHoraireKeys.at(i));
            QCOMPARE(json.at(i).second, OptionalText(u"valeur %1 é"_s.arg(i)));
        }
        QCOMPARE(entry->typeCase, u"valeur 0 é"_s);
        QCOMPARE(entry->descSoins, u"valeur 49 é"_s);
    }

    void missingOrNullKeysLeaveFieldsAbsent()
    {
        const auto entry = CaseHoraire::fromJson(QJsonObject{
            {u"typeCase"_s, u"1"_s},
            {u"noteRDV"_s, QJsonValue::Null},
            {u"note"_s, u""_s},
        });
        QVERIFY(entry);
        QCOMPARE(entry->typeCase, u"1"_s);
        QCOMPARE(entry->noteRDV, std::nullopt);
        QCOMPARE(entry->note, u""_s);
        QCOMPARE(entry->nomAnimal, std::nullopt);
        for (const auto &[key, value] : entry->toJson()) {
            if (key != "typeCase"_L1 && key != "note"_L1)
                QVERIFY2(!value, qPrintable(key));
        }
    }

    void valueThatIsNotTextFailsTheRead_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("number price") << u"prixFinal"_s << QJsonValue(12.5);
        QTest::newRow("whole number kind") << u"typeCase"_s << QJsonValue(1);
        QTest::newRow("boolean") << u"proprioPresent"_s << QJsonValue(true);
        QTest::newRow("object") << u"descSoins"_s << QJsonValue(QJsonObject{{u"a"_s, u"b"_s}});
        QTest::newRow("array") << u"noteRDV"_s << QJsonValue(QJsonArray{u"x"_s});
    }

    void valueThatIsNotTextFailsTheRead()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject object{{u"typeCase"_s, u"1"_s}, {u"nomAnimal"_s, u"Pistache"_s}};
        object.insert(key, value);
        QCOMPARE(CaseHoraire::fromJson(object), std::nullopt);
    }

    void displayTexts_data()
    {
        QTest::addColumn<QString>("typeCase");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        const QString note = u"Apporter la laisse"_s;
        QTest::newRow("appointment short")
            << u"1"_s << u"short"_s << u"09:30\n10:15\nPistache\n[TC]\nCaniche royal\n63.20$ "_s;
        QTest::newRow("appointment long")
            << u"1"_s << u"long"_s
            << u"09:30 - 10:15\n514-555-0123 Élise Tremblay\nPistache\n[TC]\nCaniche royal\n"
               u"63.20$\n\nNote RDV: Apporter la laisse\n\nNoteClient: Mord parfois"_s;
        QTest::newRow("appointment one line")
            << u"1"_s << u"single"_s << u"514-555-0123 [TC] Pistache Tremblay"_s;
        QTest::newRow("money short") << u"0"_s << u"short"_s << u"63.20$"_s;
        QTest::newRow("money long") << u"0"_s << u"long"_s << u"63.20$"_s;
        QTest::newRow("money one line") << u"0"_s << u"single"_s << u"63.20$"_s;
        QTest::newRow("opening short") << u"-1"_s << u"short"_s << u"Ouvert\n10:15\n"_s + note;
        QTest::newRow("opening long") << u"-1"_s << u"long"_s << u"Ouvert\n10:15\n"_s + note;
        QTest::newRow("opening one line")
            << u"-1"_s << u"single"_s << u"Ouvert 10:15 "_s + note + u"\n"_s;
        QTest::newRow("closing short") << u"-2"_s << u"short"_s << u"Fermé yo yo\n09:30\n"_s + note;
        QTest::newRow("closing long") << u"-2"_s << u"long"_s << u"Fermé\n09:30\n"_s + note;
        QTest::newRow("closing one line")
            << u"-2"_s << u"single"_s << u"Fermé 09:30 "_s + note + u"\n1"_s;
        QTest::newRow("reminder short") << u"-98"_s << u"short"_s << u"Rappel\n09:30"_s;
        QTest::newRow("reminder long")
            << u"-98"_s << u"long"_s << u"09:30 - 10:15\nVacances\n"_s + note;
        QTest::newRow("reminder one line") << u"-98"_s << u"single"_s << u"Vacances "_s + note;
        QTest::newRow("note of the day short") << u"-99"_s << u"short"_s << note;
        QTest::newRow("note of the day long") << u"-99"_s << u"long"_s << note;
        QTest::newRow("note of the day one line") << u"-99"_s << u"single"_s << note;
        QTest::newRow("vacation short")
            << u"-4"_s << u"short"_s << u"09:30\n10:15\nVacances\n"_s + note;
        QTest::newRow("vacation long")
            << u"-4"_s << u"long"_s << u"09:30 - 10:15\nVacances\n"_s + note;
        QTest::newRow("vacation one line") << u"-4"_s << u"single"_s << u"Vacances "_s + note;
    }

    void displayTexts()
    {
        QFETCH(QString, typeCase);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const CaseHoraire entry = entryOfKind(typeCase);
        QCOMPARE((entry.*textNamed(text))(), expected);
    }

    // The hours are what the salon's clock shows, also on the days the clocks change.
    void hoursOnClockChangeDays_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("expected");

        QTest::newRow("spring, after the change")
            << u"2026-03-08"_s << u"9.5"_s << u"10.25"_s << u"09:30 - 10:15"_s;
        QTest::newRow("spring, across the skipped hour")
            << u"2026-03-08"_s << u"1.5"_s << u"3.25"_s << u"01:30 - 03:15"_s;
        QTest::newRow("spring, in the skipped hour")
            << u"2026-03-08"_s << u"2.5"_s << u"4"_s << u"03:30 - 04:00"_s;
        QTest::newRow("autumn, after the change")
            << u"2026-11-01"_s << u"9.5"_s << u"23.983333333333334"_s << u"09:30 - 23:59"_s;
    }

    void hoursOnClockChangeDays()
    {
        QFETCH(QString, date);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, expected);
        CaseHoraire entry = entryOfKind(u"-98"_s);
        entry.dateJour = date;
        entry.hreDebut = start;
        entry.hreFin = end;
        const std::optional<QString> text = entry.toStringLong();
        QVERIFY(text);
        QCOMPARE(text->section(u'\n', 0, 0), expected);
    }

    void appointmentNotesInTheLongText_data()
    {
        QTest::addColumn<OptionalText>("noteRDV");
        QTest::addColumn<OptionalText>("noteClient");
        QTest::addColumn<QString>("ending");
        QTest::newRow("blank appointment note")
            << OptionalText(u"  \t "_s) << OptionalText(u"Mord"_s)
            << u"63.20$\n\nNoteClient: Mord"_s;
        QTest::newRow("notes trimmed")
            << OptionalText(u"  Brosser \n"_s) << OptionalText(u" Mord "_s)
            << u"63.20$\n\nNote RDV: Brosser\n\nNoteClient: Mord"_s;
        QTest::newRow("no notes") << OptionalText(u""_s) << OptionalText(u" "_s) << u"63.20$"_s;
        QTest::newRow("absent notes") << OptionalText() << OptionalText() << u"63.20$"_s;
    }

    void appointmentNotesInTheLongText()
    {
        QFETCH(OptionalText, noteRDV);
        QFETCH(OptionalText, noteClient);
        QFETCH(QString, ending);
        CaseHoraire entry = entryOfKind(u"1"_s);
        entry.noteRDV = noteRDV;
        entry.noteClient = noteClient;
        const auto text = entry.toStringLong();
        QVERIFY(text);
        QVERIFY2(text->endsWith(u"Caniche royal\n"_s + ending), qPrintable(*text));
    }

    void displayTextsFailWithoutWhatTheyNeed_data()
    {
        QTest::addColumn<QString>("typeCase");
        QTest::addColumn<QString>("field");
        QTest::addColumn<OptionalText>("value");
        QTest::addColumn<QStringList>("failing");

        const QStringList all{u"short"_s, u"long"_s, u"single"_s};
        QTest::newRow("no date") << u"1"_s << u"dateJour"_s << OptionalText() << all;
        QTest::newRow("date not yyyy-MM-dd")
            << u"-99"_s << u"dateJour"_s << OptionalText(u"15/03/2024"_s) << all;
        QTest::newRow("end hour not a number")
            << u"-4"_s << u"hreFin"_s << OptionalText(u"10h25"_s) << all;
        QTest::newRow("money entry without hours")
            << u"0"_s << u"hreDebut"_s << OptionalText() << all;
        QTest::newRow("appointment without phone")
            << u"1"_s << u"tel"_s << OptionalText() << QStringList{u"long"_s, u"single"_s};
        QTest::newRow("appointment without animal")
            << u"1"_s << u"nomAnimal"_s << OptionalText() << all;
        QTest::newRow("opening without note") << u"-1"_s << u"noteRDV"_s << OptionalText() << all;
        QTest::newRow("reminder without description")
            << u"-98"_s << u"descFr"_s << OptionalText() << QStringList{u"long"_s, u"single"_s};
        QTest::newRow("note of the day without note")
            << u"-99"_s << u"noteRDV"_s << OptionalText() << all;
    }

    void displayTextsFailWithoutWhatTheyNeed()
    {
        QFETCH(QString, typeCase);
        QFETCH(QString, field);
        QFETCH(OptionalText, value);
        QFETCH(QStringList, failing);

        QJsonObject object;
        for (const auto &[key, text] : entryOfKind(typeCase).toJson()) {
            if (text)
                object.insert(key, *text);
        }
        object.insert(field, value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null));
        const auto entry = CaseHoraire::fromJson(object);
        QVERIFY(entry);
        for (const QString &text : {u"short"_s, u"long"_s, u"single"_s}) {
            const auto shown = ((*entry).*textNamed(text))();
            QVERIFY2(shown.has_value() != failing.contains(text), qPrintable(text));
        }
    }

    void moneyWithoutReadablePriceShowsZero()
    {
        CaseHoraire entry = entryOfKind(u"0"_s);
        entry.prixFinal.reset();
        QCOMPARE(entry.toStringShort(), u"0.00$"_s);
        entry.prixFinal = u"12,5"_s;
        QCOMPARE(entry.toStringLong(), u"12.50$"_s);
    }

    void color_data()
    {
        QTest::addColumn<QString>("typeCase");
        QTest::addColumn<OptionalText>("prixFinal");
        QTest::addColumn<OptionalText>("couleur");
        QTest::addColumn<std::optional<QColor>>("expected");

        const std::optional<QColor> sale = QColor::fromRgba(0xFFCA2C92);
        const std::optional<QColor> expense = QColor::fromRgba(0xFF92CA2C);
        const OptionalText badColour(u"pas une couleur"_s);
        QTest::newRow("sale of zero") << u"0"_s << OptionalText(u"0"_s) << badColour << sale;
        QTest::newRow("expense") << u"0"_s << OptionalText(u"-12.5"_s) << badColour << expense;
        QTest::newRow("tiny expense") << u"0"_s << OptionalText(u"-0.01"_s) << badColour << expense;
        QTest::newRow("sale") << u"0"_s << OptionalText(u"45.99"_s) << badColour << sale;
        QTest::newRow("unreadable price")
            << u"0"_s << OptionalText(u"douze"_s) << badColour << sale;
        QTest::newRow("expense with a comma")
            << u"0"_s << OptionalText(u"-12,5"_s) << badColour << expense;
        QTest::newRow("no price") << u"0"_s << OptionalText() << badColour << sale;
        QTest::newRow("note of the day") << u"-99"_s << OptionalText() << badColour
                                         << std::optional<QColor>(QColor::fromRgba(0xFFF7DE4A));
        QTest::newRow("appointment") << u"1"_s << OptionalText() << OptionalText(u"#3366cc"_s)
                                     << std::optional<QColor>(QColor::fromRgba(0xFF3366CC));
        QTest::newRow("colour with alpha")
            << u"-4"_s << OptionalText() << OptionalText(u"803366CC"_s)
            << std::optional<QColor>(QColor::fromRgba(0x803366CC));
        QTest::newRow("bad colour")
            << u"1"_s << OptionalText() << badColour << std::optional<QColor>();
        QTest::newRow("no colour")
            << u"-5"_s << OptionalText() << OptionalText() << std::optional<QColor>();
    }

    void color()
    {
        QFETCH(QString, typeCase);
        QFETCH(OptionalText, prixFinal);
        QFETCH(OptionalText, couleur);
        QFETCH(std::optional<QColor>, expected);
        CaseHoraire entry;
        entry.typeCase = typeCase;
        entry.prixFinal = prixFinal;
        entry.couleur = couleur;
        const auto colour = entry.getColor();
        QCOMPARE(colour.has_value(), expected.has_value());
        if (expected)
            QCOMPARE(colour->rgba(), expected->rgba());
    }

    void plainText()
    {
        CaseHoraire entry = entryOfKind(u"1"_s);
        QCOMPARE(entry.toString(), u"Pistache (Tremblay)"_s);
        entry.nomClient.reset();
        QCOMPARE(entry.toString(), std::nullopt);
    }

    void decodesAnEntryList()
    {
        const QByteArray answer = R"([
            {"typeCase":"1","idCaseHoraire":"812","nomAnimal":"Câline","hreDebut":"9.5"},
            {"typeCase":"-99","idCaseHoraire":"813","noteRDV":null}
        ])";
        const auto entries = decodeRecordList<CaseHoraire>(answer);
        QVERIFY(entries);
        QCOMPARE(entries->size(), 2);
        QCOMPARE(entries->at(0).nomAnimal, u"Câline"_s);
        QCOMPARE(entries->at(0).hreFin, std::nullopt);
        QCOMPARE(entries->at(1).idCaseHoraire, u"813"_s);
        QCOMPARE(entries->at(1).noteRDV, std::nullopt);

        const QByteArray withNumber = R"([{"typeCase":"1"},{"typeCase":"0","prixFinal":12.5}])";
        QCOMPARE(decodeRecordList<CaseHoraire>(withNumber), std::nullopt);
    }
};

QTEST_APPLESS_MAIN(TestCaseHoraire)
#include "tst_casehoraire.moc"
