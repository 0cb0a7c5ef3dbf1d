#include <start/bezierContainer.h>
#include <start/customClipper.h>

#include <QImage>
#include <QPainter>
#include <QTest>

// The login screen's decorative shape: its outline, its fill and its turn.
class TestBezierContainer : public QObject
{
    Q_OBJECT

private slots:
    void clipOutlineIsTheDrawnPath();
    void paintsTheRoseGradientRightOfTheCurve_data();
    void paintsTheRoseGradientRightOfTheCurve();
    void turnsAboutItsCentre();
};

namespace {

QString describe(const QPainterPath &path)
{
    QStringList words;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo())
            words << QStringLiteral("M");
        else if (element.isLineTo())
            words << QStringLiteral("L");
        else if (element.isCurveTo())
            words << QStringLiteral("C");
        words << QString::number(element.x, 'g', 6) << QString::number(element.y, 'g', 6);
    }
    return words.join(QLatin1Char(' '));
}

bool near(QRgb actual, int red, int green, int blue)
{
    return std::abs(qRed(actual) - red) <= 3 && std::abs(qGreen(actual) - green) <= 3 &&
           std::abs(qBlue(actual) - blue) <= 3 && qAlpha(actual) == 255;
}

} // namespace

void TestBezierContainer::clipOutlineIsTheDrawnPath()
{
    // Each quadratic curve is held as the cubic with control points two thirds of the way
    // from its ends to its control point.
    const QPainterPath path = ClipPainter::getClip(QSizeF(100, 200));
    QCOMPARE(describe(path), QStringLiteral("M 0 0 L 0 200 L 100 200 L 100 0 "
                                            "C 33.3333 0 6.66667 20 20 60 "
                                            "C 26.6667 86.6667 27.6667 106.667 23 120 "
                                            "C 7.66667 173.333 33.3333 200 100 200 "
                                            "L 0 200 L 0 0"));
    QCOMPARE(path.fillRule(), Qt::WindingFill);
}

void TestBezierContainer::paintsTheRoseGradientRightOfTheCurve_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("expected"); // invalid: nothing painted
    QTest::newRow("top right, near the top colour") << QPoint(90, 10) << QColor(215, 51, 103);
    QTest::newRow("bottom right, near the bottom colour")
        << QPoint(90, 190) << QColor(203, 44, 144);
    QTest::newRow("left of the curve") << QPoint(5, 100) << QColor();
    QTest::newRow("top left corner") << QPoint(3, 3) << QColor();
}

void TestBezierContainer::paintsTheRoseGradientRightOfTheCurve()
{
    QFETCH(QPoint, point);
    QFETCH(QColor, expected);
    BezierContainer container;
    container.setSize(QSizeF(100, 200));
    QImage image(100, 200, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        container.paint(&painter);
    }
    const QRgb pixel = image.pixel(point);
    if (expected.isValid())
        QVERIFY2(near(pixel, expected.red(), expected.green(), expected.blue()),
                 qPrintable(QColor::fromRgba(pixel).name(QColor::HexArgb)));
    else
        QCOMPARE(qAlpha(pixel), 0);
}

void TestBezierContainer::turnsAboutItsCentre()
{
    BezierContainer container;
    QCOMPARE(BezierContainer::rotationRadians, -M_PI / 3.5);
    QVERIFY(qFuzzyCompare(container.rotation(), -180.0 / 3.5));
    QCOMPARE(container.transformOrigin(), QQuickItem::Center);
}

QTEST_MAIN(TestBezierContainer)
#include "tst_bezier_container.moc"
