#include "calendarEntryText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace {

// Wide enough for any paragraph on one line.
constexpr double unboundedWidth = 1e6;

QTextOption wrappingOption()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    return option;
}

QString textOf(const QTextLayout &layout, qsizetype from, qsizetype to)
{
    return layout.text().sliced(from, to - from).remove(QChar::LineSeparator);
}

} // namespace

CalendarEntryFont::CalendarEntryFont()
{
    // 10.5 logical pixels, which only a point size can express (72 points per 96 pixels).
    font.setPointSizeF(7.875);
    font.setWeight(QFont::Medium);
    const QChar ellipsisCharacter(u'\u2026');
    ellipsis = QFontMetricsF(font).inFont(ellipsisCharacter) ? QString(ellipsisCharacter)
                                                             : QStringLiteral("...");
    ellipsisLayout.setText(ellipsis);
    ellipsisLayout.setFont(font);
    ellipsisLayout.setTextOption(wrappingOption());
    ellipsisLayout.beginLayout();
    QTextLine line = ellipsisLayout.createLine();
    line.setLineWidth(unboundedWidth);
    ellipsisLayout.endLayout();
    ellipsisWidth = line.naturalTextWidth();
}

CalendarEntryText::CalendarEntryText(const QString &text, const CalendarEntryFont &font, QSizeF box)
    : m_font(font), m_layout(QString(text).replace(u'\n', QChar::LineSeparator), font.font)
{
    m_layout.setTextOption(wrappingOption());
    if (!text.isEmpty() && box.width() > 0 && box.height() > 0)
        layOut(box);
}

void CalendarEntryText::layOut(QSizeF box)
{
    const double width = box.width();
    const QString &text = m_layout.text();
    m_layout.beginLayout();
    double height = 0;
    std::optional<QTextLine> leftOut;
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        if (height > box.height() && m_wholeLines > 0) {
            // The start of the rest of its paragraph may still go before the ellipsis, after
            // the previous line's end, when there is room left there.
            const QTextLine previous = m_layout.lineAt(m_wholeLines - 1);
            const double previousEnd =
                previous.cursorToX(previous.textStart() + previous.textLength());
            if (text.at(line.textStart() - 1) != QChar::LineSeparator &&
                previousEnd + m_font.ellipsisWidth < width)
                line.setLineWidth(unboundedWidth);
            leftOut = line;
            break;
        }
        ++m_wholeLines;
    }
    m_layout.endLayout();

    if (leftOut) {
        cutLine(--m_wholeLines, leftOut, width);
    } else if (m_wholeLines == 1 && m_layout.lineAt(0).naturalTextWidth() > width) {
        // A single glyph wider than the box.
        cutLine(--m_wholeLines, std::nullopt, width);
    }
}

void CalendarEntryText::cutLine(int index, const std::optional<QTextLine> &leftOut, double width)
{
    const QTextLine line = m_layout.lineAt(index);
    const int start = line.textStart();
    const int lineEnd = start + line.textLength();
    const bool brokenByWrap =
        leftOut && m_layout.text().at(leftOut->textStart() - 1) != QChar::LineSeparator;
    m_cut = Cut{.line = index, .end = lineEnd, .ellipsisX = 0, .rest = {}};
    if (leftOut && !brokenByWrap) {
        // The line is whole but more lines follow: its line break gives way to the ellipsis.
        m_cut->end = lineEnd - 1;
        m_cut->ellipsisX = line.cursorToX(m_cut->end);
        if (line.naturalTextWidth() + m_font.ellipsisWidth < width)
            return;
    }
    // As much of the line and of the rest of its paragraph as leaves room for the ellipsis.
    const double lineWidth = line.cursorToX(lineEnd);
    const bool restOnOneLine = brokenByWrap && leftOut->width() > width;
    const auto fits = [&](int position) {
        const double x = position <= lineEnd
                             ? line.cursorToX(position)
                             : lineWidth + leftOut->cursorToX(position) - leftOut->x();
        return x + m_font.ellipsisWidth <= width;
    };
    if (restOnOneLine) {
        int restEnd = leftOut->textStart() + leftOut->textLength();
        // A paragraph's line break is no character to keep.
        if (m_layout.text().at(restEnd - 1) == QChar::LineSeparator)
            --restEnd;
        for (int next = m_layout.nextCursorPosition(m_cut->end); m_cut->end < restEnd && fits(next);
             next = m_layout.nextCursorPosition(next))
            m_cut->end = next;
        if (m_cut->end > lineEnd)
            m_cut->rest = leftOut;
    }
    while (m_cut->end > start && !fits(m_cut->end))
        m_cut->end = m_layout.previousCursorPosition(m_cut->end);
    m_cut->ellipsisX = m_cut->rest
                           ? lineWidth + m_cut->rest->cursorToX(m_cut->end) - m_cut->rest->x()
                           : line.cursorToX(m_cut->end);
}

QList<QGlyphRun> CalendarEntryText::glyphRuns() const
{
    QList<QGlyphRun> runs;
    for (int i = 0; i < m_wholeLines; ++i)
        runs.append(m_layout.lineAt(i).glyphRuns());
    if (m_cut)
        appendCutLineGlyphs(runs);
    return runs;
}

void CalendarEntryText::appendCutLineGlyphs(QList<QGlyphRun> &runs) const
{
    const QTextLine line = m_layout.lineAt(m_cut->line);
    const int lineEnd = line.textStart() + line.textLength();
    const int end = std::min(m_cut->end, lineEnd);
    if (end > line.textStart())
        runs.append(line.glyphRuns(line.textStart(), end - line.textStart()));
    const auto appendMoved = [&runs](const QList<QGlyphRun> &moved, QPointF shift) {
        for (QGlyphRun run : moved) {
            QList<QPointF> positions = run.positions();
            for (QPointF &position : positions)
                position += shift;
            run.setPositions(positions);
            runs.append(run);
        }
    };
    if (m_cut->rest) {
        // The start of the line left out, moved up after the line's end.
        const QTextLine &next = *m_cut->rest;
        appendMoved(next.glyphRuns(next.textStart(), m_cut->end - next.textStart()),
                    QPointF(line.cursorToX(lineEnd) - next.x(), line.y() - next.y()));
    }
    const QTextLine ellipsis = m_font.ellipsisLayout.lineAt(0);
    appendMoved(ellipsis.glyphRuns(),
                QPointF(m_cut->ellipsisX - ellipsis.x(), line.y() - ellipsis.y()));
}

QStringList CalendarEntryText::lines() const
{
    QStringList lines;
    for (int i = 0; i < m_wholeLines; ++i) {
        const QTextLine line = m_layout.lineAt(i);
        lines.append(textOf(m_layout, line.textStart(), line.textStart() + line.textLength()));
    }
    if (m_cut) {
        const QTextLine line = m_layout.lineAt(m_cut->line);
        lines.append(textOf(m_layout, line.textStart(), m_cut->end) + m_font.ellipsis);
    }
    return lines;
}

QRectF CalendarEntryText::boundingRect() const
{
    QRectF bounds;
    for (int i = 0; i < m_wholeLines; ++i)
        bounds |= m_layout.lineAt(i).naturalTextRect();
    if (m_cut) {
        const QTextLine line = m_layout.lineAt(m_cut->line);
        bounds |= QRectF(0, line.y(), m_cut->ellipsisX + m_font.ellipsisWidth, line.height());
    }
    return bounds;
}

void CalendarEntryText::draw(QPainter *painter, QPointF boxTopLeft) const
{
    if (!m_glyphRuns)
        m_glyphRuns = glyphRuns();
    for (const QGlyphRun &run : std::as_const(*m_glyphRuns))
        painter->drawGlyphRun(boxTopLeft, run);
}
