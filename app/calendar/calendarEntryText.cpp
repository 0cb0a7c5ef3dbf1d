#include "calendar/calendarEntryText.h"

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
    option.setWrapMode(QTextOption::WordWrap);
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
        if (height > box.height() && m_shownLines > 0) {
            // The start of the rest of its paragraph may still go before the ellipsis, after
            // the previous line's end, when there is room left there.
            const QTextLine previous = m_layout.lineAt(m_shownLines - 1);
            const double previousEnd =
                previous.cursorToX(previous.textStart() + previous.textLength());
            if (text.at(line.textStart() - 1) != QChar::LineSeparator &&
                previousEnd + m_font.ellipsisWidth < width)
                line.setLineWidth(unboundedWidth);
            leftOut = line;
            break;
        }
        ++m_shownLines;
    }
    m_layout.endLayout();

    // A word wider than the box stands alone on its line, past the box's edge: it is cut.
    const int lastWhole = leftOut ? m_shownLines - 1 : m_shownLines;
    for (int index = 0; index < lastWhole; ++index) {
        if (m_layout.lineAt(index).naturalTextWidth() > width)
            m_cuts.append(cutLine(index, std::nullopt, width));
    }
    if (leftOut)
        m_cuts.append(cutLine(m_shownLines - 1, leftOut, width));
}

CalendarEntryText::Cut
CalendarEntryText::cutLine(int index, const std::optional<QTextLine> &leftOut, double width) const
{
    const QTextLine line = m_layout.lineAt(index);
    const int start = line.textStart();
    const int lineEnd = start + line.textLength();
    const bool brokenByWrap =
        leftOut && m_layout.text().at(leftOut->textStart() - 1) != QChar::LineSeparator;
    Cut cut{.line = index, .end = lineEnd, .ellipsisX = 0, .rest = {}};
    if (leftOut && !brokenByWrap) {
        // The line is whole but more lines follow: its line break gives way to the ellipsis.
        cut.end = lineEnd - 1;
        cut.ellipsisX = line.cursorToX(cut.end);
        if (line.naturalTextWidth() + m_font.ellipsisWidth < width)
            return cut;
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
        for (int next = m_layout.nextCursorPosition(cut.end); cut.end < restEnd && fits(next);
             next = m_layout.nextCursorPosition(next))
            cut.end = next;
        if (cut.end > lineEnd)
            cut.rest = leftOut;
    }
    while (cut.end > start && !fits(cut.end))
        cut.end = m_layout.previousCursorPosition(cut.end);
    cut.ellipsisX = cut.rest ? lineWidth + cut.rest->cursorToX(cut.end) - cut.rest->x()
                             : line.cursorToX(cut.end);
    return cut;
}

const CalendarEntryText::Cut *CalendarEntryText::cutOf(int line) const
{
    for (const Cut &cut : m_cuts) {
        if (cut.line == line)
            return &cut;
    }
    return nullptr;
}

QList<QGlyphRun> CalendarEntryText::glyphRuns() const
{
    QList<QGlyphRun> runs;
    for (int i = 0; i < m_shownLines; ++i) {
        if (const Cut *cut = cutOf(i))
            appendCutLineGlyphs(runs, *cut);
        else
            runs.append(m_layout.lineAt(i).glyphRuns());
    }
    return runs;
}

void CalendarEntryText::appendCutLineGlyphs(QList<QGlyphRun> &runs, const Cut &cut) const
{
    const QTextLine line = m_layout.lineAt(cut.line);
    const int lineEnd = line.textStart() + line.textLength();
    const int end = std::min(cut.end, lineEnd);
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
    if (cut.rest) {
        // The start of the line left out, moved up after the line's end.
        const QTextLine &next = *cut.rest;
        appendMoved(next.glyphRuns(next.textStart(), cut.end - next.textStart()),
                    QPointF(line.cursorToX(lineEnd) - next.x(), line.y() - next.y()));
    }
    const QTextLine ellipsis = m_font.ellipsisLayout.lineAt(0);
    appendMoved(ellipsis.glyphRuns(),
                QPointF(cut.ellipsisX - ellipsis.x(), line.y() - ellipsis.y()));
}

QStringList CalendarEntryText::lines() const
{
    QStringList lines;
    for (int i = 0; i < m_shownLines; ++i) {
        const QTextLine line = m_layout.lineAt(i);
        const Cut *cut = cutOf(i);
        lines.append(
            cut ? textOf(m_layout, line.textStart(), cut->end) + m_font.ellipsis
                : textOf(m_layout, line.textStart(), line.textStart() + line.textLength()));
    }
    return lines;
}

QRectF CalendarEntryText::boundingRect() const
{
    QRectF bounds;
    for (int i = 0; i < m_shownLines; ++i) {
        const QTextLine line = m_layout.lineAt(i);
        if (const Cut *cut = cutOf(i))
            bounds |= QRectF(0, line.y(), cut->ellipsisX + m_font.ellipsisWidth, line.height());
        else
            bounds |= line.naturalTextRect();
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
