#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <optional>

// The font of the entries' texts, with the ellipsis that ends a text cut short.
struct CalendarEntryFont
{
    CalendarEntryFont();

    QFont font;
    QString ellipsis;
    // The ellipsis on a line of its own.
    QTextLayout ellipsisLayout;
    double ellipsisWidth = 0;
};

// The text of a calendar entry laid out once in its box: wrapped at word boundaries only, so
// that a narrow column never shows a word one piece a line; a word too long for a line of its
// own is cut short with an ellipsis. When the lines do not all fit the height, the last line
// that fits ends with an ellipsis. The first line is shown even when the box is lower than it.
// Line breaks in the text start new lines.
class CalendarEntryText
{
public:
    CalendarEntryText(const QString &text, const CalendarEntryFont &font, QSizeF box);

    // What each shown line reads, the ellipsis included.
    [[nodiscard]] QStringList lines() const;
    // Where the shown lines' glyphs go, relative to the box's top left corner.
    [[nodiscard]] QRectF boundingRect() const;
    void draw(QPainter *painter, QPointF boxTopLeft) const;

private:
    // A line of m_layout drawn up to `end` and closed by the ellipsis at `ellipsisX`. When `end`
    // goes past the line, the rest of its paragraph laid out on one line gives what follows.
    struct Cut
    {
        int line = 0;
        int end = 0;
        double ellipsisX = 0;
        std::optional<QTextLine> rest;
    };

    void layOut(QSizeF box);
    // Cuts line `index` short with an ellipsis; `leftOut` is the line that did not fit after it.
    [[nodiscard]] Cut cutLine(int index, const std::optional<QTextLine> &leftOut,
                              double width) const;
    [[nodiscard]] const Cut *cutOf(int line) const;
    [[nodiscard]] QList<QGlyphRun> glyphRuns() const;
    void appendCutLineGlyphs(QList<QGlyphRun> &runs, const Cut &cut) const;

    const CalendarEntryFont &m_font;
    QTextLayout m_layout;
    // The first lines of m_layout are drawn, whole or cut.
    int m_shownLines = 0;
    // The shown lines cut short, in their order.
    QList<Cut> m_cuts;
    // Drawing prepared glyphs is much quicker than drawing the layout's lines. They are made by
    // the first drawing, on the thread that draws, which owns the fonts they hold.
    mutable std::optional<QList<QGlyphRun>> m_glyphRuns;
};
