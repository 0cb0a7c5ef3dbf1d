#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

// One entry of a grid menu: an icon (a text in the Material Icons family) above its label.
struct GridMenuEntry
{
    QString icon;
    QString label;

    friend bool operator==(const GridMenuEntry &, const GridMenuEntry &) = default;
};

// A popup menu of entries laid out in a grid on a coloured background, anchored on a point of
// the screen. The view presents it and reports the user's choice; a test chooses in the user's
// place through the same methods. The choice reaches the screen that opened the menu only while
// that screen exists.
class GridMenuRequest : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Grid menus are opened through UiServices")
    Q_PROPERTY(int columns READ columns CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QStringList icons READ icons CONSTANT)
    Q_PROPERTY(QStringList labels READ labels CONSTANT)
    Q_PROPERTY(QPointF anchor READ anchor CONSTANT)
public:
    // Entries are told apart by their label.
    using Chosen = std::function<void(const QString &label)>;

    GridMenuRequest(int columns, QColor background, QList<GridMenuEntry> entries, QPointF anchor,
                    QObject *context, Chosen chosen, QObject *parent = nullptr);

    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] QColor background() const { return m_background; }
    [[nodiscard]] const QList<GridMenuEntry> &entries() const { return m_entries; }
    [[nodiscard]] QStringList icons() const;
    [[nodiscard]] QStringList labels() const;
    [[nodiscard]] QPointF anchor() const { return m_anchor; }

    // The user tapped the entry at index: the menu closes, then the choice is reported.
    Q_INVOKABLE void choose(int index);
    // The user tapped outside: the menu closes and nothing is reported.
    Q_INVOKABLE void dismiss();

signals:
    void closed();

private:
    int m_columns;
    QColor m_background;
    QList<GridMenuEntry> m_entries;
    QPointF m_anchor;
    QPointer<QObject> m_context;
    Chosen m_chosen;
    bool m_closed = false;
};
