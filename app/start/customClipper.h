#pragma once

#include <QPainterPath>
#include <QSizeF>

// The outline of the login screen's decorative shape, for a rectangle of the given size
// (origin at the top left, y downwards).
class ClipPainter
{
public:
    [[nodiscard]] static QPainterPath getClip(const QSizeF &size);
};
