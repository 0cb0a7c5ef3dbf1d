#pragma once

#include "calendar/calendarAreaModel.h"
#include "calendar/calendarEntryText.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The entries of an area of the calendar drawn by one item, each a rounded rectangle in its
// colour with its text over it. The area's rows are in the coordinates of this item's parent;
// the item draws the part of them that it covers, so that inside a scrolled area it can stay
// in view and only the entries shown cost their text's layout. A delegate per entry made a
// reload of a busy week cost several frames; here a reload lays out again only the texts that
// changed and repaints only where entries changed.
class CalendarEntriesItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CalendarAreaModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
public:
    explicit CalendarEntriesItem(QQuickItem *parent = nullptr);

    [[nodiscard]] CalendarAreaModel *model() const { return m_model; }
    void setModel(CalendarAreaModel *model);
    [[nodiscard]] QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);

    // The rectangles drawn, in the order of the model's rows, in this item's coordinates; they
    // follow the model once the item has been polished.
    [[nodiscard]] QList<QRectF> entryRects() const;

    void paint(QPainter *painter) override;

signals:
    void modelChanged();
    void textColorChanged();

protected:
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    struct Entry
    {
        QRectF rect;
        QColor color;
        QString text;
        // Laid out once the entry is in view.
        std::shared_ptr<const CalendarEntryText> laidOut;

        [[nodiscard]] bool looksLike(const Entry &other) const
        {
            return rect == other.rect && color == other.color && text == other.text;
        }
    };

    void takeRows();
    // The part of the parent's coordinates that this item covers.
    [[nodiscard]] QRectF coveredArea() const;

    QPointer<CalendarAreaModel> m_model;
    QColor m_textColor;
    const CalendarEntryFont m_font;
    QList<Entry> m_entries;
    bool m_rowsChanged = false;
};
