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

// The text of a calendar entry laid out once in its box: wrapped at word boundaries (anywhere
// in a word too long for a line), and when the lines do not all fit the height, the last line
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
    void layOut(QSizeF box);
    // Cuts line `index` short with an ellipsis; `leftOut` is the line that did not fit after it.
    void cutLine(int index, const std::optional<QTextLine> &leftOut, double width);
    [[nodiscard]] QList<QGlyphRun> glyphRuns() const;
    void appendCutLineGlyphs(QList<QGlyphRun> &runs) const;

    const CalendarEntryFont &m_font;
    QTextLayout m_layout;
    // The lines of m_layout drawn whole.
    int m_wholeLines = 0;
    // The line after them, drawn up to `end` and closed by the ellipsis at `ellipsisX`. When
    // `end` goes past it, the rest of its paragraph laid out on one line gives what follows.
    struct Cut
    {
        int line = 0;
        int end = 0;
        double ellipsisX = 0;
        std::optional<QTextLine> rest;
    };
    std::optional<Cut> m_cut;
    // Drawing prepared glyphs is much quicker than drawing the layout's lines. They are made by
    // the first drawing, on the thread that draws, which owns the fonts they hold.
    mutable std::optional<QList<QGlyphRun>> m_glyphRuns;
};
