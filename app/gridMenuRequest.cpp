#include "gridMenuRequest.h"

#include <algorithm>

namespace {

// Along one axis: after the anchor when the menu fits there, else before it, else against the
// area's far edge (its near edge for a menu larger than the area).
double placeAlong(double anchor, double length, double areaLength)
{
    const double margin = GridMenuRequest::edgeMargin;
    if (anchor + length <= areaLength - margin)
        return anchor;
    if (anchor - length >= margin)
        return anchor - length;
    return std::max(0.0, areaLength - margin - length);
}

} // namespace

GridMenuRequest::GridMenuRequest(int columns, QColor background, QList<GridMenuEntry> entries,
                                 QPointF anchor, QObject *context, Chosen chosen, Layout layout,
                                 QObject *parent)
    : QObject(parent), m_columns(columns), m_background(background), m_entries(std::move(entries)),
      m_anchor(anchor), m_context(context), m_chosen(std::move(chosen)), m_layout(layout)
{
}

QPointF GridMenuRequest::placement(QSizeF menuSize, QSizeF area) const
{
    return {placeAlong(m_anchor.x(), menuSize.width(), area.width()),
            placeAlong(m_anchor.y(), menuSize.height(), area.height())};
}

QStringList GridMenuRequest::icons() const
{
    QStringList icons;
    for (const GridMenuEntry &entry : m_entries)
        icons.append(entry.icon);
    return icons;
}

QStringList GridMenuRequest::labels() const
{
    QStringList labels;
    for (const GridMenuEntry &entry : m_entries)
        labels.append(entry.label);
    return labels;
}

QVariantList GridMenuRequest::iconColours() const
{
    QVariantList colours;
    for (const GridMenuEntry &entry : m_entries)
        colours.append(entry.iconColour.isValid() ? QVariant(entry.iconColour) : QVariant());
    return colours;
}

QVariantList GridMenuRequest::enabledEntries() const
{
    QVariantList enabled;
    for (const GridMenuEntry &entry : m_entries)
        enabled.append(entry.enabled);
    return enabled;
}

void GridMenuRequest::choose(int index)
{
    if (m_closed || index < 0 || index >= m_entries.size() || !m_entries.at(index).enabled)
        return;
    m_closed = true;
    // The menu may be deleted once closed: keep what the report needs.
    const QPointer<QObject> context = m_context;
    const Chosen chosen = m_chosen;
    emit closed();
    if (context && chosen)
        chosen(index);
}

void GridMenuRequest::dismiss()
{
    if (m_closed)
        return;
    m_closed = true;
    emit closed();
}
