#include "start/bezierContainer.h"

#include "start/customClipper.h"
#include "ui/theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

BezierContainer::BezierContainer(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setTransformOrigin(QQuickItem::Center);
    setRotation(qRadiansToDegrees(rotationRadians));
}

void BezierContainer::paint(QPainter *painter)
{
    const QSizeF area = size();
    QLinearGradient gradient(0, 0, 0, area.height());
    gradient.setColorAt(0, Theme::roseTop());
    gradient.setColorAt(1, Theme::rose());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(ClipPainter::getClip(area), gradient);
}
