#pragma once

#include "recordingPlugin.h"
#include "testBackend.h"

#include <calendar/mainCalendar.h>
#include <core/clock.h>
#include <net/endpoints.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <channelNames.h>

// The main screen's state against the stand-in web service, with the preferences and the URL
// launcher answered by recording plugins, a set clock, and the operations of screens that do
// not exist yet recorded instead of run.
namespace MainCalendarTesting {

using DevService::ScriptedAnswer;

inline const QDateTime now(QDate(2024, 3, 15), QTime(10, 0));
inline const QString openingKey = QStringLiteral("K-OPEN");
inline const QString sessionKey = QStringLiteral("K-FIELD5");
inline const QString filler = QStringLiteral("123456789012abcd");
// The user's groomer is 5, the second of the list.
inline const QByteArray acceptedRecheck = "valide~1~sms~5~admin~K-FIELD5";
inline const QByteArray twoGroomers = "2~3;5;~Marie Roy;Luc Gagnon;";

using TestAnswers::answer;

inline ScriptedAnswer droppedConnection()
{
    ScriptedAnswer scripted = answer(QByteArray(4000, 'x'));
    scripted.dropConnection = true;
    return scripted;
}

// An entry with every field that an item's text shows.
inline CaseHoraire entry(const QString &typeCase, const QString &id,
                         const QString &dateJour = QStringLiteral("2024-03-15"),
                         const QString &hreDebut = QStringLiteral("9.5"))
{
    CaseHoraire record;
    record.typeCase = typeCase;
    record.idCaseHoraire = id;
    record.idStatut = QStringLiteral("3");
    record.dateJour = dateJour;
    record.hreDebut = hreDebut;
    record.hreFin = QString::number(hreDebut.toDouble() + 0.75);
    record.idClient = QStringLiteral("21");
    record.prenomClient = QStringLiteral("Élise");
    record.nomClient = QStringLiteral("Tremblay");
    record.idAnimal = QStringLiteral("34");
    record.nomAnimal = QStringLiteral("Pistache");
    record.codeSoins = QStringLiteral("TC");
    record.nomFr = QStringLiteral("Caniche royal");
    record.descFr = QStringLiteral("Rappel");
    record.tel = QStringLiteral("5145550123");
    record.telCell = QStringLiteral("5145550199");
    record.courriel = QStringLiteral("elise@exemple.ca");
    record.adresseDep = QStringLiteral("12 rue Principale, Laval");
    record.prixFinal = QStringLiteral("63.2");
    record.noteRDV = QStringLiteral("Apporter la laisse");
    record.noteClient = QStringLiteral("Mord parfois");
    record.couleur = QStringLiteral("#3366cc");
    return record;
}

inline QByteArray entriesBody(const QList<CaseHoraire> &records)
{
    QJsonArray array;
    for (const CaseHoraire &record : records) {
        QJsonObject object;
        for (const auto &[key, value] : record.toJson()) {
            if (value)
                object.insert(key, *value);
        }
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

inline QString ids(const QList<CalendarCaseHoraire> &items)
{
    QStringList found;
    for (const CalendarCaseHoraire &item : items)
        found.append(item.idCaseHoraire.value_or(QStringLiteral("?")));
    return found.join(QLatin1Char(','));
}

inline QString text(const OptionalText &value)
{
    return value.value_or(QStringLiteral("(absent)"));
}

// Openers that record their calls, as "name(argument, ...)", instead of opening or sending.
class RecordingOpeners : public CalendarOpeners
{
public:
    QStringList calls;

    void openAppointmentEditor(const OptionalText &id, const QDateTime &date) override
    {
        record(u"appointment editor"_qs, {text(id), stamp(date)});
    }
    void openUnavailableSlotEditor(const OptionalText &id, const QDateTime &date) override
    {
        record(u"unavailable-slot editor"_qs, {text(id), stamp(date)});
    }
    void openAnimalInfo(const OptionalText &idAnimal, const OptionalText &idClient) override
    {
        record(u"animal record"_qs, {text(idAnimal), text(idClient)});
    }
    void openClientInfo(const OptionalText &idClient) override
    {
        record(u"client record"_qs, {text(idClient)});
    }
    void openRacePage(const QString &idRace) override
    {
        record(idRace == u"0"_qs ? u"new breed"_qs : u"breed("_qs + idRace + u")"_qs);
    }
    void openSoinsPage(const QString &idSoins, const QString &, const QString &) override
    {
        record(idSoins == u"0"_qs ? u"new service"_qs : u"service("_qs + idSoins + u")"_qs);
    }
    void openSchedule(const QDateTime &date) override { record(u"schedule"_qs, {stamp(date)}); }
    void openSettings() override { record(u"settings"_qs); }
    void openExportCsv() override { record(u"export"_qs); }
    void showLegend() override { record(u"legend"_qs); }
    void refreshSearchList() override { record(u"search list"_qs); }
    void insertOuvertureFermeture(const QDateTime &date) override
    {
        record(u"opening and closing"_qs, {stamp(date)});
    }
    void insertVacances(const QDateTime &date) override { record(u"vacation"_qs, {stamp(date)}); }
    void insertJourConge(const QDateTime &date) override { record(u"day off"_qs, {stamp(date)}); }
    void insertNoteDuJour(const QDateTime &date) override
    {
        record(u"note of the day"_qs, {stamp(date)});
    }
    void confirmCancellation(const OptionalText &id) override { record(u"cancel"_qs, {text(id)}); }
    void updateCaseStatut(const OptionalText &id, const QString &idStatut) override
    {
        record(u"status"_qs, {text(id), idStatut});
    }
    void sendSms(SmsText::Kind kind, const CaseHoraire &) override
    {
        switch (kind) {
        case SmsText::Kind::Confirmation:
            record(u"confirmation sms"_qs);
            break;
        case SmsText::Kind::SoinsTermines:
            record(u"care finished sms"_qs);
            break;
        case SmsText::Kind::Rappel:
            record(u"reminder sms"_qs);
            break;
        }
    }
    void sendReceipt(const CaseHoraire &) override { record(u"receipt"_qs); }
    void updateAnimalRappel(const CaseHoraire &, Reminder reminder) override
    {
        record(u"reminder"_qs, {reminder == Reminder::Send ? u"send"_qs : u"cancel"_qs});
    }

private:
    static QString stamp(const QDateTime &date)
    {
        return date.isValid() ? date.toString(u"yyyy-MM-dd HH:mm"_qs) : u"none"_qs;
    }
    void record(const QString &name, const QStringList &arguments = {})
    {
        calls.append(arguments.isEmpty() ? name
                                         : name + u"("_qs + arguments.join(u", "_qs) + u")"_qs);
    }
};

// The main screen with openers that record their calls.
class RecordingCalendar : public MainCalendarState
{
public:
    RecordingCalendar(AppContext &context, const QString &key)
        : MainCalendarState(context, key, std::make_unique<RecordingOpeners>()),
          calls(static_cast<RecordingOpeners &>(openers()).calls)
    {
    }

    QStringList &calls;
};

// The action of the entry that a menu shows under `label`.
template <class Action>
inline Action actionLabelled(const ActionMenu<Action> &menu, const QString &label)
{
    for (const ActionMenuEntry<Action> &entry : menu.entries) {
        if (entry.label == label)
            return entry.action;
    }
    qFatal("No menu entry is labelled %s", qPrintable(label));
}

inline MainCalendarMenus::CellAction cellAction(const QString &label)
{
    return actionLabelled(MainCalendarMenus::cellule(), label);
}

// The entries' menus share their actions: the appointment's, the reminder's, then the others'.
inline MainCalendarMenus::EntryAction entryAction(const QString &label)
{
    for (const char *kind : {"1", "-98", "-4"}) {
        const auto menu = MainCalendarMenus::caseHoraire(QString::fromLatin1(kind));
        for (const auto &entry : menu->entries) {
            if (entry.label == label)
                return entry.action;
        }
    }
    qFatal("No entry menu has an entry labelled %s", qPrintable(label));
}

inline AppSettings rigSettings()
{
    AppSettings settings;
    settings.keyRecheckFiller = filler;
    settings.supportEmail = QStringLiteral("soutien@kavirel.ca");
    settings.supportPhone = QStringLiteral("8005550100");
    return settings;
}

// The service answering the whole start with two groomers and no entries, and a preferences
// store holding `storedGroomer` under "nomToiletteur".
struct CalendarRig
{
    TestBackend backend{rigSettings()};
    RecordingPlugin preferences{Channels::preferences};
    RecordingPlugin launcher{Channels::links};
    std::optional<QString> storedGroomer;

    CalendarRig()
    {
        Clock::setForTesting(now);
        preferences.answerWith([this](const QString &method, const QVariant &) {
            if (method != QLatin1String("getString"))
                return ChannelResult::success(true);
            return ChannelResult::success(storedGroomer ? QVariant(*storedGroomer) : QVariant());
        });
        script(Endpoint::validateLicenseKeyAndOptions, acceptedRecheck);
        script(Endpoint::getParam_V1, R"([{"nomSalon":"Salon Kavirel","hreOuverture":"8.0"}])");
        script(Endpoint::getStatut,
               R"([{"idStatut":"3","statut":"Confirmé","couleur":"#3366cc"}])");
        script(Endpoint::getToiletteurBySession, twoGroomers);
        script(Endpoint::getCaseHoraireByToiletteurV4, "[]");
        script(Endpoint::getRappel, "[]");
    }
    ~CalendarRig() { Clock::setForTesting({}); }
    CalendarRig(const CalendarRig &) = delete;
    CalendarRig &operator=(const CalendarRig &) = delete;

    void script(const QString &endpoint, const QByteArray &body, int delayMs = 0)
    {
        backend.server.script(endpoint, answer(body, delayMs));
    }

    [[nodiscard]] UiServices &ui() { return backend.context->ui(); }
    [[nodiscard]] Navigator &navigator() { return *ui().navigator(); }

    RecordingCalendar *open(const QString &key = openingKey)
    {
        auto *calendar = new RecordingCalendar(*backend.context, key);
        navigator().push(MainCalendarState::view, calendar, QStringLiteral("fr_CA"));
        return calendar;
    }

    // Opens the screen and waits until its first entry load has ended.
    RecordingCalendar *openAndSettle()
    {
        RecordingCalendar *calendar = open();
        if (!TestWaits::waitFor(
                [&] {
                    return requestCount(Endpoint::getCaseHoraireByToiletteurV4) == 1 &&
                           !calendar->loading()->isLoading();
                },
                10000))
            return nullptr;
        return calendar;
    }

    [[nodiscard]] QStringList endpoints() const
    {
        QStringList found;
        for (const DevService::RecordedRequest &request : backend.server.requests())
            found.append(request.endpoint);
        return found;
    }
    [[nodiscard]] qsizetype requestCount(const QString &endpoint) const
    {
        return endpoints().count(endpoint);
    }
    [[nodiscard]] DevService::FormFields lastFields(const QString &endpoint) const
    {
        const auto &requests = backend.server.requests();
        for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
            if (it->endpoint == endpoint)
                return it->fields;
        }
        return {};
    }
    [[nodiscard]] QString lastField(const QString &endpoint, const QString &name) const
    {
        for (const auto &[key, value] : lastFields(endpoint)) {
            if (key == name)
                return value;
        }
        return QStringLiteral("(not sent)");
    }
    // The preference writes, as "key=value".
    [[nodiscard]] QStringList preferenceWrites() const
    {
        QStringList writes;
        for (const RecordingPlugin::Call &call : preferences.calls()) {
            if (call.method == QLatin1String("getString"))
                continue;
            const QVariantMap arguments = call.arguments.toMap();
            writes.append(call.method + QLatin1Char(' ') + arguments.value("key").toString() +
                          (arguments.contains("value")
                               ? QLatin1Char('=') + arguments.value("value").toString()
                               : QString()));
        }
        return writes;
    }
    // The addresses handed to the device.
    [[nodiscard]] QStringList launches() const
    {
        QStringList found;
        for (const RecordingPlugin::Call &call : launcher.calls()) {
            if (call.method == QLatin1String("launch"))
                found.append(call.arguments.toString());
        }
        return found;
    }
};

} // namespace MainCalendarTesting
