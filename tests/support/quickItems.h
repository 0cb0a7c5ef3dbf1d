#pragma once

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTest>
#include <cmath>
#include <functional>

// Finding and tapping items of a real window. Items made by repeaters and popups are not
// QObject children: walk the visual tree from the window's root item, which also holds the
// popups' overlay.
namespace QuickItems {

// The warnings that fail a view test: all of them, except the one Qt 6.4 prints, harmlessly,
// when a list shrinks while one of its delegates is still being made.
inline QRegularExpression unexpectedWarnings()
{
    return QRegularExpression(QStringLiteral(R"(^(?!DelegateModel::cancel: index out range).*)"));
}

// Long presses held half a second, as on a phone. A shorter hold would make the tests quicker,
// but on a busy machine the hold's timer can then run out before the release of a tap, or the
// first move of a drag, is handled: the tap or the drag becomes a long press.
inline void holdLongPressesAsOnAPhone()
{
    QGuiApplication::styleHints()->setMousePressAndHoldInterval(500);
}

inline QQuickItem *find(QQuickItem *item, const std::function<bool(QQuickItem *)> &matches)
{
    if (matches(item))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = find(child, matches))
            return found;
    }
    return nullptr;
}

inline QList<QQuickItem *> findAll(QQuickItem *item,
                                   const std::function<bool(QQuickItem *)> &matches)
{
    QList<QQuickItem *> found;
    if (matches(item))
        found.append(item);
    for (QQuickItem *child : item->childItems())
        found.append(findAll(child, matches));
    return found;
}

inline QQuickItem *named(QQuickWindow *window, const QString &objectName)
{
    return find(window->contentItem(),
                [&](QQuickItem *item) { return item->objectName() == objectName; });
}

// The items of that name whose own visible property is true, in the order of the item tree.
inline QList<QQuickItem *> allVisibleNamed(QQuickWindow *window, const QString &objectName)
{
    return findAll(window->contentItem(), [&](QQuickItem *item) {
        return item->objectName() == objectName && item->isVisible();
    });
}

inline QQuickItem *visibleButton(QQuickWindow *window, const QString &text)
{
    return find(window->contentItem(), [&](QQuickItem *item) {
        return item->inherits("QQuickAbstractButton") && item->isVisible() &&
               item->property("text").toString() == text;
    });
}

// The view item that presents this state.
inline QQuickItem *viewOf(QQuickWindow *window, const QObject *state)
{
    return find(window->contentItem(), [&](QQuickItem *item) {
        return item->property("pageState").value<QObject *>() == state && state != nullptr;
    });
}

// Whether a popup's entrance has ended: on a busy machine its transition may stop a hair short
// of full opacity and scale.
inline bool entered(const QQuickItem *popup)
{
    return std::abs(popup->opacity() - 1) <= 0.01 && std::abs(popup->scale() - 1) <= 0.01;
}

inline void tap(QQuickWindow *window, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

} // namespace QuickItems
