#include "core/utils.h"
#include "records/casehoraire.h"
#include "records/recordText.h"

using namespace Qt::StringLiterals;
using RecordText::join;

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

struct Hours
{
    QString start;
    QString end;
};

[[nodiscard]] Hours hoursOf(const CaseHoraire::Span &span)
{
    return Hours{Utils::getTimePart(span.from), Utils::getTimePart(span.to)};
}

// Every display text needs the entry's hours readable, whatever its kind shows.
template <class Text>
[[nodiscard]] std::optional<QString> withOwnSpan(const CaseHoraire &entry, const Text &text)
{
    const auto span = entry.span();
    if (!span)
        return std::nullopt;
    return text(*span);
}

[[nodiscard]] OptionalText phoneText(const OptionalText &tel)
{
    if (!tel)
        return std::nullopt;
    return Utils::phoneFormat(*tel, u"-"_s);
}

[[nodiscard]] QString moneyText(const CaseHoraire &entry)
{
    return Utils::getMoneyFormat(entry.prixFinal) + u"$"_s;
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

std::optional<CaseHoraire::Span> CaseHoraire::span() const
{
    auto from = Utils::getDateTimeFromStrings(dateJour, hreDebut);
    auto to = Utils::getDateTimeFromStrings(dateJour, hreFin);
    if (!from || !to)
        return std::nullopt;
    return Span{std::move(*from), std::move(*to)};
}

std::optional<QString> CaseHoraire::toStringShort() const
{
    return withOwnSpan(*this, [this](const Span &span) { return toStringShort(span); });
}

std::optional<QString> CaseHoraire::toStringShort(const Span &span) const
{
    const Hours hours = hoursOf(span);
    switch (kindOf(typeCase)) {
    case Kind::Appointment:
        return join(hours.start, newLine, hours.end, newLine, nomAnimal, newLine, u"["_s, codeSoins,
                    u"]"_s, newLine, nomFr, newLine, Utils::getMoneyFormat(prixFinal), u"$ "_s);
    case Kind::Money:
        return moneyText(*this);
    case Kind::Opening:
        return join(u"Ouvert"_s, newLine, hours.end, newLine, noteRDV);
    case Kind::Closing:
        return join(u"Fermé yo yo"_s, newLine, hours.start, newLine, noteRDV);
    case Kind::Reminder:
        return join(u"Rappel"_s, newLine, hours.start);
    case Kind::NoteOfTheDay:
        return noteRDV;
    case Kind::Unavailable:
        break;
    }
    return join(hours.start, newLine, hours.end, newLine, descFr, newLine, noteRDV);
}

std::optional<QString> CaseHoraire::toStringLong() const
{
    return withOwnSpan(*this, [this](const Span &span) { return toStringLong(span); });
}

std::optional<QString> CaseHoraire::toStringLong(const Span &span) const
{
    const Hours hours = hoursOf(span);
    switch (kindOf(typeCase)) {
    case Kind::Appointment: {
        auto text = join(hours.start, u" - "_s, hours.end, newLine, phoneText(tel), u" "_s,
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
        return join(u"Ouvert"_s, newLine, hours.end, newLine, noteRDV);
    case Kind::Closing:
        return join(u"Fermé"_s, newLine, hours.start, newLine, noteRDV);
    case Kind::NoteOfTheDay:
        return noteRDV;
    case Kind::Reminder:
    case Kind::Unavailable:
        break;
    }
    return join(hours.start, u" - "_s, hours.end, newLine, descFr, newLine, noteRDV);
}

std::optional<QString> CaseHoraire::toStringSingleLine() const
{
    return withOwnSpan(*this, [this](const Span &span) { return toStringSingleLine(span); });
}

std::optional<QString> CaseHoraire::toStringSingleLine(const Span &span) const
{
    const Hours hours = hoursOf(span);
    switch (kindOf(typeCase)) {
    case Kind::Appointment:
        return join(phoneText(tel), u" ["_s, codeSoins, u"] "_s, nomAnimal, u" "_s, nomClient);
    case Kind::Money:
        return moneyText(*this);
    case Kind::Opening:
        return join(u"Ouvert "_s, hours.end, u" "_s, noteRDV, newLine);
    case Kind::Closing:
        return join(u"Fermé "_s, hours.start, u" "_s, noteRDV, u"\n1"_s);
    case Kind::NoteOfTheDay:
        return noteRDV;
    case Kind::Reminder:
    case Kind::Unavailable:
        break;
    }
    return join(descFr, u" "_s, noteRDV);
}
