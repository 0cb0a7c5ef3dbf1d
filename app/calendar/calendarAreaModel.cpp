#include "calendarAreaModel.h"

#include <QVariantList>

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

// Most changes touch one area only (a tap selects a header), so the others keep their delegates.
void CalendarAreaModel::setRows(QList<CalendarRow> rows)
{
    if (rows == m_rows)
        return;
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges)
        emit countChanged();
}
