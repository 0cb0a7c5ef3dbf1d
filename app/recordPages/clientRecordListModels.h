#pragma once

#include "net/webService_answer.h"
#include "records/animalInfo.h"
#include "records/casehoraire.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// One of the client record's lists, as its tab draws it. Until a load has succeeded it has no
// data (the tab shows its progress ring); while a request is under way over data it is
// pending (the tab covers the old list). Each load is numbered: an answer older than one
// already shown is dropped, so a late answer never replaces a newer list. A failed load clears
// the list until a later one succeeds.
class ClientRecordListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by ClientRecordLists")
    Q_PROPERTY(bool hasData READ hasData NOTIFY hasDataChanged)
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged)
public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] bool hasData() const { return m_hasData; }
    [[nodiscard]] bool pending() const { return m_answered < m_requested; }

    // A load leaves: the number its answer comes back with.
    [[nodiscard]] quint64 requestStarted();

signals:
    void hasDataChanged();
    void pendingChanged();

protected:
    // The answer of load `number` replaces `records` (a failure empties them) unless a newer
    // answer was taken already.
    template <class Record>
    void takeAnswer(quint64 number, const RecordsResult<Record> &result, QList<Record> &records)
    {
        if (number <= m_answered)
            return;
        beginResetModel();
        records = result.value_or(QList<Record>());
        endResetModel();
        settle(number, result.has_value());
    }

private:
    void settle(quint64 number, bool succeeded);

    quint64 m_requested = 0;
    quint64 m_answered = 0;
    bool m_hasData = false;
};

// The "Animaux" tab: an avatar with the animal's initial, its name above its breed.
class ClientAnimalListModel : public ClientRecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by ClientRecordLists")
public:
    enum Role { AvatarLetterRole = Qt::UserRole + 1, TitleRole, SubtitleRole };

    using ClientRecordListModel::ClientRecordListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<AnimalInfo> &records() const { return m_records; }
    void answered(quint64 number, const RecordsResult<AnimalInfo> &result)
    {
        takeAnswer(number, result, m_records);
    }

private:
    QList<AnimalInfo> m_records;
};

// The "RDV" tab: an avatar in the appointment's colour with its service's code, the service
// above the animal, the day and hour above the note, and the price.
class ClientAppointmentListModel : public ClientRecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by ClientRecordLists")
public:
    enum Role {
        AvatarLetterRole = Qt::UserRole + 1,
        AvatarColourRole,
        TitleRole,
        SubtitleRole,
        PriceRole
    };

    using ClientRecordListModel::ClientRecordListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<CaseHoraire> &records() const { return m_records; }
    void answered(quint64 number, const RecordsResult<CaseHoraire> &result)
    {
        takeAnswer(number, result, m_records);
    }

private:
    QList<CaseHoraire> m_records;
};
