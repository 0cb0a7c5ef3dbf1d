#include "calendar/calendarAreaModel.h"

#include <QVariantList>

#include <algorithm>

int CalendarAreaModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CalendarAreaModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CalendarRow &row = m_rows.at(index.row());
    switch (Role(role)) {
    case XRole:
        return row.rect.x();
    case YRole:
        return row.rect.y();
    case WidthRole:
        return row.rect.width();
    case HeightRole:
        return row.rect.height();
    case TextRole:
        return row.text;
    case DetailRole:
        return row.detail;
    case ColorRole:
        return row.color;
    case DayRole:
        return row.day;
    case ItemIndexRole:
        return row.itemIndex;
    case ColumnRole:
        return row.column;
    case ColumnCountRole:
        return row.columnCount;
    case IsTodayRole:
        return row.isToday;
    case IsSelectedRole:
        return row.isSelected;
    case InPeriodRole:
        return row.inPeriod;
    case ContinuesBeforeRole:
        return row.continuesBefore;
    case ContinuesAfterRole:
        return row.continuesAfter;
    case DotsRole: {
        QVariantList dots;
        dots.reserve(row.dots.size());
        for (const QColor &dot : row.dots)
            dots.append(dot);
        return dots;
    }
    case MoreCountRole:
        return row.moreCount;
    }
    return {};
}

QHash<int, QByteArray> CalendarAreaModel::roleNames() const
{
    return {
        {XRole, "x"},
        {YRole, "y"},
        {WidthRole, "width"},
        {HeightRole, "height"},
        {TextRole, "text"},
        {DetailRole, "detail"},
        {ColorRole, "color"},
        {DayRole, "day"},
        {ItemIndexRole, "itemIndex"},
        {ColumnRole, "column"},
        {ColumnCountRole, "columnCount"},
        {IsTodayRole, "isToday"},
        {IsSelectedRole, "isSelected"},
        {InPeriodRole, "inPeriod"},
        {ContinuesBeforeRole, "continuesBefore"},
        {ContinuesAfterRole, "continuesAfter"},
        {DotsRole, "dots"},
        {MoreCountRole, "moreCount"},
    };
}

void CalendarAreaModel::setRows(QList<CalendarRow> rows)
{
    // Rows that stay keep their delegates, and only the rows that changed are drawn again: a
    // reload or a tap that moves nothing redraws nothing.
    const qsizetype oldCount = m_rows.size();
    const qsizetype kept = std::min(oldCount, rows.size());
    if (rows.size() < oldCount) {
        beginRemoveRows({}, int(kept), int(oldCount - 1));
        m_rows.resize(kept);
        endRemoveRows();
    }
    qsizetype firstChanged = -1;
    qsizetype lastChanged = -1;
    for (qsizetype row = 0; row < kept; ++row) {
        if (m_rows.at(row) == rows.at(row))
            continue;
        m_rows[row] = std::move(rows[row]);
        if (firstChanged < 0)
            firstChanged = row;
        lastChanged = row;
    }
    if (firstChanged >= 0)
        emit dataChanged(index(int(firstChanged)), index(int(lastChanged)));
    if (rows.size() > kept) {
        beginInsertRows({}, int(kept), int(rows.size() - 1));
        m_rows.append(rows.sliced(kept));
        endInsertRows();
    }
    if (m_rows.size() != oldCount)
        emit countChanged();
}
