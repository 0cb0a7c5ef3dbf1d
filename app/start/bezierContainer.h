#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The decorative shape at the top right of the login screen: a rose gradient clipped by the
// outline of ClipPainter, turned about its centre. Its place and size are the view's to set.
class BezierContainer : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
public:
    // −π/3.5 radians.
    static constexpr double rotationRadians = -0.8975979010256552;

    explicit BezierContainer(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;
};
