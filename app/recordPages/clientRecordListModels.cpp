#include "recordPages/clientRecordListModels.h"

#include "core/hexColor.h"
#include "core/utils.h"
#include "ui/theme.h"

namespace {

// The avatar's text: the first character of a name or code, none for an empty or missing one.
QString initial(const OptionalText &text)
{
    return text.value_or(QString()).left(1);
}

QString textOf(const OptionalText &text)
{
    return text.value_or(QString());
}

} // namespace

quint64 ClientRecordListModel::requestStarted()
{
    const bool wasPending = pending();
    ++m_requested;
    if (!wasPending)
        emit pendingChanged();
    return m_requested;
}

void ClientRecordListModel::settle(quint64 number, bool succeeded)
{
    const bool wasPending = pending();
    m_answered = number;
    if (m_hasData != succeeded) {
        m_hasData = succeeded;
        emit hasDataChanged();
    }
    if (wasPending != pending())
        emit pendingChanged();
}

int ClientAnimalListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

QVariant ClientAnimalListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AnimalInfo &animal = m_records.at(index.row());
    switch (role) {
    case AvatarLetterRole:
        return initial(animal.nomAnimal).toUpper();
    case TitleRole:
        return textOf(animal.nomAnimal);
    case SubtitleRole:
        return textOf(animal.nomRace);
    default:
        return {};
    }
}

QHash<int, QByteArray> ClientAnimalListModel::roleNames() const
{
    return {{AvatarLetterRole, "avatarLetter"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"}};
}

int ClientAppointmentListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

QVariant ClientAppointmentListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CaseHoraire &entry = m_records.at(index.row());
    switch (role) {
    case AvatarLetterRole:
        return initial(entry.codeSoins);
    case AvatarColourRole:
        // A colour that is not hexadecimal leaves the avatar grey rather than unreadable.
        return HexColor::fromText(textOf(entry.couleur)).value_or(Theme::grey());
    case TitleRole:
        return textOf(entry.descSoins) + u'\n' + textOf(entry.nomAnimal);
    case SubtitleRole:
        return textOf(entry.dateJour) + u' ' + Utils::floatToTimeFormat(entry.hreDebut) + u'\n' +
               textOf(entry.noteRDV);
    case PriceRole:
        return Utils::getMoneyFormat(entry.prixFinal);
    default:
        return {};
    }
}

QHash<int, QByteArray> ClientAppointmentListModel::roleNames() const
{
    return {{AvatarLetterRole, "avatarLetter"},
            {AvatarColourRole, "avatarColour"},
            {TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {PriceRole, "price"}};
}
