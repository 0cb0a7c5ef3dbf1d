#include "start/customClipper.h"

QPainterPath ClipPainter::getClip(const QSizeF &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path;
    // The curves cross the rectangle's own edges: non-zero winding decides what is filled.
    path.setFillRule(Qt::WindingFill);
    path.moveTo(0, 0);
    path.lineTo(0, h);
    path.lineTo(w, h);
    path.lineTo(w, 0);
    path.quadTo(0, 0, 0.2 * w, 0.3 * h);
    path.quadTo(0.3 * w, 0.5 * h, 0.23 * w, 0.6 * h);
    path.quadTo(0, h, w, h);
    path.lineTo(0, h);
    path.closeSubpath();
    return path;
}
