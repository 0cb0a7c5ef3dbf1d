#pragma once

#include <QCoreApplication>
#include <QQuickWindow>

// Closes a window that Qt Quick draws on its render thread, so that nothing it sent outlives it.
// The render thread emits the window's signals (a frame swapped, the scene graph let go) from
// its own thread. For a window made by QML, Qt Qml 6.4 forwards each of them to the UI thread
// through a small object that frees itself on delivery only while the window is there: one
// delivered after the window is gone is leaked, and the sanitized build fails the test for it.
// Hidden and released first, the window is drawn no more (both wait for the render thread), and
// what it already sent is delivered while it is still there.
inline void closeRenderedWindow(QQuickWindow *window)
{
    if (!window)
        return;
    window->hide();
    window->releaseResources();
    QCoreApplication::sendPostedEvents();
}
