#include "casehoraire.h"
#include "recordText.h"
#include "utils.h"

using namespace Qt::StringLiterals;
using recordText::join;

namespace {

enum class Kind { Appointment, Money, Opening, Closing, Reminder, NoteOfTheDay, Unavailable };

[[nodiscard]] Kind kindOf(const OptionalText &typeCase)
{
    if (!typeCase)
        return Kind::Unavailable;
    if (*typeCase == "1"_L1)
        return Kind::Appointment;
    if (*typeCase == "0"_L1)
        return Kind::Money;
    if (*typeCase == "-1"_L1)
        return Kind::Opening;
    if (*typeCase == "-2"_L1)
        return Kind::Closing;
    if (*typeCase == "-98"_L1)
        return Kind::Reminder;
    if (*typeCase == "-99"_L1)
        return Kind::NoteOfTheDay;
    return Kind::Unavailable;
}

// Every display text needs the entry's hours readable, whatever its kind shows.
struct Hours
{
    QString start;
    QString end;
};

[[nodiscard]] std::optional<Hours> hoursOf(const CaseHoraire &entry)
{
    const auto start = utils::getDateTimeFromStrings(entry.dateJour, entry.hreDebut);
    const auto end = utils::getDateTimeFromStrings(entry.dateJour, entry.hreFin);
    if (!start || !end)
        return std::nullopt;
    return Hours{utils::getTimePart(*start), utils::getTimePart(*end)};
}

[[nodiscard]] OptionalText phoneText(const OptionalText &tel)
{
    if (!tel)
        return std::nullopt;
    return utils::phoneFormat(*tel, u"-"_s);
}

[[nodiscard]] QString moneyText(const CaseHoraire &entry)
{
    return utils::getMoneyFormat(entry.prixFinal) + u"$"_s;
}

// A note paragraph of the long text, left out when the note is absent or blank.
void appendNote(QString &text, const QString &label, const OptionalText &note)
{
    if (!note)
        return;
    const QString trimmed = note->trimmed();
    if (!trimmed.isEmpty())
        text += u"\n\n"_s + label + trimmed;
}

const QString newLine = u"\n"_s;

} // namespace

std::optional<QString> CaseHoraire::toStringShort() const
{
    const auto hours = hoursOf(*this);
    if (!hours)
        return std::nullopt;
    switch (kindOf(typeCase)) {
    case Kind::Appointment:
        return join(hours->start, newLine, hours->end, newLine, nomAnimal, newLine, u"["_s,
                    codeSoins, u"]"_s, newLine, nomFr, newLine, utils::getMoneyFormat(prixFinal),
                    u"$ "_s);
    case Kind::Money:
        return moneyText(*this);
    case Kind::Opening:
        return join(u"Ouvert"_s, newLine, hours->end, newLine, noteRDV);
    case Kind::Closing:
        return join(u"Fermé yo yo"_s, newLine, hours->start, newLine, noteRDV);
    case Kind::Reminder:
        return join(u"Rappel"_s, newLine, hours->start);
    case Kind::NoteOfTheDay:
        return noteRDV;
    case Kind::Unavailable:
        break;
    }
    return join(hours->start, newLine, hours->end, newLine, descFr, newLine, noteRDV);
}

std::optional<QString> CaseHoraire::toStringLong() const
{
    const auto hours = hoursOf(*this);
    if (!hours)
        return std::nullopt;
    switch (kindOf(typeCase)) {
    case Kind::Appointment: {
        auto text = join(hours->start, u" - "_s, hours->end, newLine, phoneText(tel), u" "_s,
                         prenomClient, u" "_s, nomClient, newLine, nomAnimal, newLine, u"["_s,
                         codeSoins, u"]"_s, newLine, nomFr, newLine, moneyText(*this));
        if (text) {
            appendNote(*text, u"Note RDV: "_s, noteRDV);
            appendNote(*text, u"NoteClient: "_s, noteClient);
        }
        return text;
    }
    case Kind::Money:
        return moneyText(*this);
    case Kind::Opening:
        return join(u"Ouvert"_s, newLine, hours->end, newLine, noteRDV);
    case Kind::Closing:
        return join(u"Fermé"_s, newLine, hours->start, newLine, noteRDV);
    case Kind::NoteOfTheDay:
        return noteRDV;
    case Kind::Reminder:
    case Kind::Unavailable:
        break;
    }
    return join(hours->start, u" - "_s, hours->end, newLine, descFr, newLine, noteRDV);
}

std::optional<QString> CaseHoraire::toStringSingleLine() const
{
    const auto hours = hoursOf(*this);
    if (!hours)
        return std::nullopt;
    switch (kindOf(typeCase)) {
    case Kind::Appointment:
        return join(phoneText(tel), u" ["_s, codeSoins, u"] "_s, nomAnimal, u" "_s, nomClient);
    case Kind::Money:
        return moneyText(*this);
    case Kind::Opening:
        return join(u"Ouvert "_s, hours->end, u" "_s, noteRDV, newLine);
    case Kind::Closing:
        return join(u"Fermé "_s, hours->start, u" "_s, noteRDV, u"\n1"_s);
    case Kind::NoteOfTheDay:
        return noteRDV;
    case Kind::Reminder:
    case Kind::Unavailable:
        break;
    }
    return join(descFr, u" "_s, noteRDV);
}
