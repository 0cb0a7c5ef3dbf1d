#pragma once

#include "core/backgroundWork.h"
#include "search/searchEntries.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <utility>

// The entries of a search list, one per record of the latest answer, in the answer's order.
// What an entry shows is worked out when the view asks for it, so that a long answer is shown
// at once and only the entries on screen cost anything.
class SearchListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A search tab holds its own list.")
public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        SubtitleRole,
        AvatarTextRole,
        AvatarColorRole,
        AvatarIsGlyphRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
};

template <class Record> class SearchRecordsModel final : public SearchListModel
{
public:
    using SearchListModel::SearchListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_records.size());
    }

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const Record &record = m_records.at(index.row());
        switch (role) {
        case TitleRole:
            return SearchEntries::title(record);
        case SubtitleRole:
            return SearchEntries::subtitle(record);
        case AvatarTextRole:
            return SearchEntries::avatarText(record);
        case AvatarColorRole:
            return SearchEntries::avatarColor(record);
        case AvatarIsGlyphRole:
            return SearchEntries::avatarIsGlyph(record);
        default:
            return {};
        }
    }

    [[nodiscard]] const QList<Record> &records() const { return m_records; }
    [[nodiscard]] const Record *recordAt(int row) const
    {
        return row >= 0 && row < m_records.size() ? &m_records.at(row) : nullptr;
    }

    // The records replaced are let go of off the UI thread.
    void setRecords(QList<Record> records)
    {
        beginResetModel();
        QList<Record> replaced = std::exchange(m_records, std::move(records));
        endResetModel();
        releaseOffThread(std::move(replaced));
    }

private:
    QList<Record> m_records;
};
