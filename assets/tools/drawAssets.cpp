// Draws the application's two pictures. Run once after a change and commit the PNGs:
//   cmake -S assets/tools -B /tmp/kavirel-assets && cmake --build /tmp/kavirel-assets
//   /tmp/kavirel-assets/drawAssets assets/images
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

const QColor purple(0x80, 0x00, 0x80);
const QColor teal(0x39, 0xC9, 0xBB);

void drawPaw(QPainter &painter, QPointF centre, qreal size, qreal angle, const QColor &colour)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(0, size * 0.25), size * 0.42, size * 0.34);
    const QPointF toes[] = {{-0.42, -0.22}, {-0.15, -0.45}, {0.15, -0.45}, {0.42, -0.22}};
    for (const QPointF toe : toes)
        painter.drawEllipse(toe * size, size * 0.15, size * 0.2);
    painter.restore();
}

QImage background()
{
    QImage image(1080, 1920, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(0x3A, 0x10, 0x4E));
    sky.setColorAt(0.55, QColor(0x6B, 0x2A, 0x7E));
    sky.setColorAt(1, QColor(0x17, 0x6F, 0x6E));
    painter.fillRect(image.rect(), sky);

    QRadialGradient glow(QPointF(780, 380), 700);
    glow.setColorAt(0, QColor(255, 255, 255, 60));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(image.rect(), glow);

    // Bath bubbles, larger towards the bottom.
    painter.setPen(QPen(QColor(255, 255, 255, 70), 3));
    for (int i = 0; i < 26; ++i) {
        const qreal y = 1920 - (i * 67) % 1500;
        const qreal x = (i * 389) % 1080;
        const qreal radius = 18 + (y / 1920) * 70 * ((i % 3) + 1) / 3;
        painter.setBrush(QColor(255, 255, 255, 22));
        painter.drawEllipse(QPointF(x, y), radius, radius);
    }

    // A trail of paw prints walking up across the screen.
    for (int step = 0; step < 9; ++step) {
        const QPointF centre(170 + step * 95 + (step % 2) * 70, 1650 - step * 170);
        drawPaw(painter, centre, 70, 25, QColor(255, 255, 255, 38));
    }
    return image;
}

QImage icon()
{
    QImage image(512, 512, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 512, 512);
    fill.setColorAt(0, purple);
    fill.setColorAt(1, teal);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(16, 16, 480, 480), 110, 110);
    painter.setBrush(QColor(255, 255, 255, 45));
    painter.drawEllipse(QPointF(395, 130), 48, 48);
    painter.drawEllipse(QPointF(120, 400), 30, 30);
    drawPaw(painter, QPointF(256, 270), 230, -12, Qt::white);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const bool saved =
        background().save(folder.filePath(QStringLiteral("backgroundKavirel.png"))) &&
        icon().save(folder.filePath(QStringLiteral("icon.png")));
    return saved ? 0 : 1;
}
