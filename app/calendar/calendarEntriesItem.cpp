#include "calendar/calendarEntriesItem.h"

#include <QHash>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double radius = 4;
// Between an entry's edge and its text.
constexpr double textMargin = 3;

// A pixel left free at the right and bottom of an entry parts it from its neighbours.
QRectF drawnRect(const QRectF &laidOut)
{
    return {laidOut.topLeft(),
            QSizeF(std::max(0.0, laidOut.width() - 1), std::max(0.0, laidOut.height() - 1))};
}

// The agenda's lines lead with their hours.
QString textOf(const CalendarRow &row)
{
    return row.detail.isEmpty() ? row.text : row.detail + u'\n' + row.text;
}

QRectF textBoxOf(const QRectF &rect)
{
    return rect.adjusted(textMargin, textMargin, -textMargin, -textMargin);
}

// What painting an entry touches: its edges' antialiasing reaches the next pixel.
QRectF reachOf(const QRectF &rect)
{
    return rect.adjusted(-1, -1, 1, 1);
}

struct TextKey
{
    QString text;
    QSizeF box;

    friend bool operator==(const TextKey &, const TextKey &) = default;
    friend size_t qHash(const TextKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.text, key.box.width(), key.box.height());
    }
};

} // namespace

CalendarEntriesItem::CalendarEntriesItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CalendarEntriesItem::setModel(CalendarAreaModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        const auto rowsChanged = [this] {
            m_rowsChanged = true;
            polish();
        };
        connect(m_model, &QAbstractItemModel::dataChanged, this, rowsChanged);
        connect(m_model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
        connect(m_model, &QAbstractItemModel::modelReset, this, rowsChanged);
        connect(m_model, &QObject::destroyed, this, rowsChanged);
    }
    m_rowsChanged = true;
    polish();
    emit modelChanged();
}

void CalendarEntriesItem::setTextColor(const QColor &color)
{
    if (m_textColor == color)
        return;
    m_textColor = color;
    update();
    emit textColorChanged();
}

QList<QRectF> CalendarEntriesItem::entryRects() const
{
    QList<QRectF> rects;
    rects.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        rects.append(entry.rect.translated(-position()));
    return rects;
}

QRectF CalendarEntriesItem::coveredArea() const
{
    return {position(), size()};
}

void CalendarEntriesItem::takeRows()
{
    // Texts already laid out in a box of the same size are kept, wherever their rows went.
    QHash<TextKey, std::shared_ptr<const CalendarEntryText>> laidOutTexts;
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.laidOut)
            laidOutTexts.insert({entry.text, textBoxOf(entry.rect).size()}, entry.laidOut);
    }

    QList<Entry> entries;
    if (m_model) {
        entries.reserve(m_model->count());
        for (const CalendarRow &row : m_model->rows()) {
            Entry entry{.rect = drawnRect(row.rect),
                        .color = row.color,
                        .text = textOf(row),
                        .laidOut = {}};
            entry.laidOut = laidOutTexts.value({entry.text, textBoxOf(entry.rect).size()});
            entries.append(std::move(entry));
        }
    }

    QRectF changed;
    for (qsizetype i = 0; i < std::max(entries.size(), m_entries.size()); ++i) {
        const Entry *before = i < m_entries.size() ? &m_entries.at(i) : nullptr;
        const Entry *after = i < entries.size() ? &entries.at(i) : nullptr;
        if (before && after && before->looksLike(*after))
            continue;
        if (before)
            changed |= reachOf(before->rect);
        if (after)
            changed |= reachOf(after->rect);
    }
    m_entries = std::move(entries);
    changed &= coveredArea();
    if (!changed.isEmpty())
        update(changed.translated(-position()).toAlignedRect());
}

void CalendarEntriesItem::updatePolish()
{
    if (m_rowsChanged) {
        m_rowsChanged = false;
        takeRows();
    }
    if (!isVisible())
        return;
    const QRectF covered = coveredArea();
    for (Entry &entry : m_entries) {
        if (!entry.laidOut && reachOf(entry.rect).intersects(covered)) {
            entry.laidOut = std::make_shared<const CalendarEntryText>(entry.text, m_font,
                                                                      textBoxOf(entry.rect).size());
        }
    }
}

void CalendarEntriesItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    polish();
    update();
}

void CalendarEntriesItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue)
        polish();
}

void CalendarEntriesItem::paint(QPainter *painter)
{
    const QRectF dirty = (painter->hasClipping() ? painter->clipBoundingRect() : boundingRect())
                             .translated(position());
    painter->translate(-position());
    painter->setRenderHint(QPainter::Antialiasing);
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.rect.isEmpty() || !reachOf(entry.rect).intersects(dirty))
            continue;
        painter->setPen(Qt::NoPen);
        painter->setBrush(entry.color);
        painter->drawRoundedRect(entry.rect, radius, radius);
        if (!entry.laidOut)
            continue;
        painter->setPen(m_textColor);
        const QRectF textBox = textBoxOf(entry.rect);
        // A box lower than one line or narrower than the ellipsis: the text stays inside its
        // entry.
        const bool overflows =
            !entry.rect.contains(entry.laidOut->boundingRect().translated(textBox.topLeft()));
        if (overflows) {
            painter->save();
            painter->setClipRect(entry.rect, Qt::IntersectClip);
        }
        entry.laidOut->draw(painter, textBox.topLeft());
        if (overflows)
            painter->restore();
    }
}
