#include "ui/gridMenuRequest.h"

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

// One value of each entry, in the entries' order, for the view.
template <class Value, class Of> QList<Value> eachEntry(const QList<GridMenuEntry> &entries, Of of)
{
    QList<Value> values;
    values.reserve(entries.size());
    for (const GridMenuEntry &entry : entries)
        values.append(of(entry));
    return values;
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
    return eachEntry<QString>(m_entries, [](const GridMenuEntry &entry) { return entry.icon; });
}

QStringList GridMenuRequest::labels() const
{
    return eachEntry<QString>(m_entries, [](const GridMenuEntry &entry) { return entry.label; });
}

QVariantList GridMenuRequest::iconColours() const
{
    return eachEntry<QVariant>(m_entries, [](const GridMenuEntry &entry) {
        return entry.iconColour.isValid() ? QVariant(entry.iconColour) : QVariant();
    });
}

QVariantList GridMenuRequest::enabledEntries() const
{
    return eachEntry<QVariant>(m_entries,
                               [](const GridMenuEntry &entry) { return QVariant(entry.enabled); });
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
