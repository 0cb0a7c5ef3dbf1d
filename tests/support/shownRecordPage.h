#pragma once

#include "quickItems.h"
#include "recordPageTesting.h"
#include "screenshots.h"
#include "windowClosing.h"

#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>

// The visible items of that name under `root`, in the order of the item tree.
inline QList<QQuickItem *> findItems(QQuickItem *root, const QString &objectName)
{
    return QuickItems::findAll(root, [&](QQuickItem *item) {
        return item->objectName() == objectName && item->isVisible();
    });
}

// The application's shell around a screen opened on the stand-in service (`Opened`), showing
// the navigator's pages, dialogs and toasts in a window away from the screen's corner.
template <class Opened> struct ShownScreen : Opened
{
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;

    ShownScreen()
    {
        UiServices::setInstance(&this->ui());
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.load(QUrl(QStringLiteral("qrc:/Kavirel/CalendarApp.qml")));
        if (engine.rootObjects().isEmpty())
            qFatal("The application's shell did not load");
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        window->setPosition(120, 80);
        window->resize(480, 900);
        window->show();
    }
    ~ShownScreen()
    {
        closeRenderedWindow(window);
        UiServices::setInstance(nullptr);
    }

    [[nodiscard]] QQuickItem *item(const QString &objectName) const
    {
        return QuickItems::find(window->contentItem(), [&](QQuickItem *candidate) {
            return candidate->objectName() == objectName && candidate->isVisible();
        });
    }
    [[nodiscard]] QQuickItem *showingText(const QString &text) const
    {
        return QuickItems::find(window->contentItem(), [&](QQuickItem *candidate) {
            return candidate->isVisible() && candidate->property("text").toString() == text;
        });
    }
    // The text input of a field of the editors' kind, found by the field's name.
    [[nodiscard]] QQuickItem *inputOf(const QString &fieldName) const
    {
        QQuickItem *field = item(fieldName);
        return field
                   ? QuickItems::find(field,
                                      [](QQuickItem *candidate) {
                                          return candidate->objectName() == QStringLiteral("input");
                                      })
                   : nullptr;
    }
    [[nodiscard]] QString textOf(const QString &objectName) const
    {
        QQuickItem *found = item(objectName);
        return found ? found->property("text").toString() : QStringLiteral("<none>");
    }
    void tap(QQuickItem *target)
    {
        QVERIFY(target);
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }
    // Turns the mouse wheel over the middle of the list that holds the item until the item lies
    // wholly in sight, as a person scrolls to a field before tapping it.
    void scrollIntoView(QQuickItem *target)
    {
        QVERIFY(target);
        QQuickItem *list = target->parentItem();
        while (list && !list->inherits("QQuickFlickable"))
            list = list->parentItem();
        QVERIFY(list);
        const auto offset = [&] {
            const QRectF sight = list->mapRectToScene(list->boundingRect())
                                     .intersected(QRectF(QPointF(), QSizeF(window->size())));
            const QRectF item = target->mapRectToScene(target->boundingRect());
            return item.bottom() > sight.bottom() ? 1 : item.top() < sight.top() ? -1 : 0;
        };
        for (int turn = 0; turn < 40 && offset() != 0; ++turn) {
            const QPointF over = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
            const qreal before = list->property("contentY").toReal();
            QWheelEvent wheel(over, window->mapToGlobal(over), QPoint(), QPoint(0, -120 * offset()),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(window, &wheel);
            QTRY_VERIFY(list->property("contentY").toReal() != before);
            QTRY_VERIFY(!list->property("moving").toBool());
        }
        QCOMPARE(offset(), 0);
    }
    // Focuses a field, selects its text and types over it.
    void typeInto(const QString &objectName, const QString &text)
    {
        typeIntoInput(item(objectName), text);
    }
    void typeIntoInput(QQuickItem *input, const QString &text)
    {
        QVERIFY(input);
        tap(input);
        QTRY_VERIFY(input->hasActiveFocus());
        QMetaObject::invokeMethod(input, "selectAll");
        for (const QChar character : text)
            QTest::keyClick(window, character.toLatin1());
    }
    // Whether nothing in the item is half-way through a change of scale.
    [[nodiscard]] static bool isStill(QQuickItem *item)
    {
        if (item->scale() != 0.0 && item->scale() != 1.0)
            return false;
        const QList<QQuickItem *> children = item->childItems();
        return std::all_of(children.cbegin(), children.cend(), &ShownScreen::isStill);
    }
    // Until the popups have finished opening (fully shown) or closing (the overlay hidden).
    void waitForPopups(bool shownFully)
    {
        QQuickItem *overlay = QuickItems::find(window->contentItem(), [](QQuickItem *candidate) {
            return candidate->inherits("QQuickOverlay");
        });
        QVERIFY(overlay);
        if (!shownFully) {
            QTRY_VERIFY(!overlay->isVisible());
            return;
        }
        // What is still on its way in; empty once every shown popup is fully there.
        const auto moving = [overlay] {
            QString what;
            if (!overlay->isVisible())
                return QStringLiteral("the overlay");
            for (QQuickItem *popup : overlay->childItems()) {
                if (popup->isVisible() && !QuickItems::entered(popup))
                    what += QStringLiteral("%1 at opacity %2, scale %3; ")
                                .arg(QString::fromLatin1(popup->metaObject()->className()))
                                .arg(popup->opacity())
                                .arg(popup->scale());
            }
            return what;
        };
        QTRY_COMPARE_WITH_TIMEOUT(moving(), QString(), 20000);
    }
    // Saves a picture at rest whose app bar is drawn: on a real display a grab can come before
    // the tool bar's background (it is dark, under a dialog's scrim too). Offscreen never draws
    // it.
    void saveScreen(const QString &name)
    {
        const bool drawsAppBar = QGuiApplication::platformName() != QStringLiteral("offscreen");
        QVERIFY(Screenshots::saveStill(window, name, [&](const QImage &picture) {
            const QColor appBar = picture.pixelColor(window->width() / 2, 4);
            return !drawsAppBar || (appBar.alpha() == 255 && appBar.lightness() < 128);
        }));
    }
};

// A record screen against the seeded salon, in the application's shell.
template <class State> using ShownRecordPage = ShownScreen<OpenedRecordPage<State>>;
