#pragma once

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <functional>

// Pictures of a test's window for the build folder, in the KAVIREL_SCREENSHOT_DIR that each test
// saving them defines. Those of a display server, with the style's true look, go to the folder
// itself; offscreen ones to its "offscreen" folder, so that the two runs of one test never write
// the same file at once.
namespace Screenshots {

// Popups come in and go out with animations that advance one frame at a time, so they last
// longer the busier the machine is.
constexpr int popupTimeout = 60'000;

[[nodiscard]] inline QString folder()
{
    const QDir root(QStringLiteral(KAVIREL_SCREENSHOT_DIR));
    return QGuiApplication::platformName() == QStringLiteral("offscreen")
               ? root.filePath(QStringLiteral("offscreen"))
               : root.path();
}

// Saves the first grab that `ready` accepts, grabbing again until one is; any grab without it.
[[nodiscard]] inline bool save(QQuickWindow *window, const QString &name,
                               const std::function<bool(const QImage &)> &ready = {})
{
    const QDir target(folder());
    if (!target.mkpath(QStringLiteral(".")))
        return false;
    QImage picture;
    const bool grabbed = TestWaits::waitFor([&] {
        picture = window->grabWindow();
        return !picture.isNull() && (!ready || ready(picture));
    });
    return grabbed && picture.save(target.filePath(name));
}

// Saves the window once it has come to rest: the pointer goes out of the way first, so that no
// tooltip or hover shade stays, then a grab must show the same as the one before it (a tap's
// ripple, a tab's sliding underline or a dialog's entrance are over). A window with something
// always moving on it (a busy indicator) never comes to rest: save() is for it.
[[nodiscard]] inline bool saveStill(QQuickWindow *window, const QString &name,
                                    const std::function<bool(const QImage &)> &ready = {})
{
    QTest::mouseMove(window, QPoint(window->width() - 2, window->height() - 2));
    QImage previous;
    return save(window, name, [&](const QImage &picture) {
        const bool still = picture == previous;
        previous = picture;
        return still && (!ready || ready(picture));
    });
}

// Popups (menus, tooltips) live in the window's overlay, which hides once the last one has gone.
[[nodiscard]] inline bool popupShown(QQuickWindow *window)
{
    const QList<QQuickItem *> children = window->contentItem()->childItems();
    return std::any_of(children.cbegin(), children.cend(), [](QQuickItem *child) {
        return child->inherits("QQuickOverlay") && child->isVisible();
    });
}

// Saves the window at rest once nothing covers it: every popup must have gone.
[[nodiscard]] inline bool saveUncovered(QQuickWindow *window, const QString &name)
{
    QTest::mouseMove(window, QPoint(window->width() - 2, window->height() - 2));
    return TestWaits::waitFor([window] { return !popupShown(window); }, popupTimeout) &&
           saveStill(window, name);
}

} // namespace Screenshots
