#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

// One entry of a grid menu: an icon (a text in the Material Icons family) and its label. An
// entry without a colour of its own draws its icon in the menu's text colour; a greyed entry
// cannot be chosen.
struct GridMenuEntry
{
    QString icon;
    QString label;
    QColor iconColour = {};
    bool enabled = true;

    friend bool operator==(const GridMenuEntry &, const GridMenuEntry &) = default;
};

// An entry that says what choosing it does, as a value of its menu's own enum: the label is
// only shown.
template <class Action> struct ActionMenuEntry : GridMenuEntry
{
    Action action;
};

template <class Action> struct ActionMenu
{
    int columns = 1;
    QColor background;
    QList<ActionMenuEntry<Action>> entries;
};

// A popup menu of entries laid out in a grid on a coloured background (each icon above its
// label), or as a list (each icon beside its label, one entry a row), anchored on a point of
// the window. The view presents it and reports the user's choice; a test chooses in the user's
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
    Q_PROPERTY(QVariantList iconColours READ iconColours CONSTANT)
    Q_PROPERTY(QVariantList enabledEntries READ enabledEntries CONSTANT)
    Q_PROPERTY(bool listLayout READ listLayout CONSTANT)
    Q_PROPERTY(QPointF anchor READ anchor CONSTANT)
public:
    // The position of the entry chosen.
    using Chosen = std::function<void(int index)>;
    enum class Layout { Grid, List };

    // The entries as shown, and the report of a choice as the chosen entry's action.
    template <class Action>
    [[nodiscard]] static QList<GridMenuEntry>
    shownEntries(const QList<ActionMenuEntry<Action>> &entries)
    {
        return {entries.cbegin(), entries.cend()};
    }
    template <class Action>
    [[nodiscard]] static Chosen reportAction(const QList<ActionMenuEntry<Action>> &entries,
                                             std::function<void(Action)> chosen)
    {
        QList<Action> actions;
        for (const ActionMenuEntry<Action> &entry : entries)
            actions.append(entry.action);
        return [actions, chosen = std::move(chosen)](int index) { chosen(actions.at(index)); };
    }

    GridMenuRequest(int columns, QColor background, QList<GridMenuEntry> entries, QPointF anchor,
                    QObject *context, Chosen chosen, Layout layout = Layout::Grid,
                    QObject *parent = nullptr);

    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] QColor background() const { return m_background; }
    [[nodiscard]] const QList<GridMenuEntry> &entries() const { return m_entries; }
    [[nodiscard]] QStringList icons() const;
    [[nodiscard]] QStringList labels() const;
    // Null where an entry has no colour of its own.
    [[nodiscard]] QVariantList iconColours() const;
    [[nodiscard]] QVariantList enabledEntries() const;
    [[nodiscard]] QPointF anchor() const { return m_anchor; }
    [[nodiscard]] bool listLayout() const { return m_layout == Layout::List; }

    // Where the menu's top left corner goes in an area of the window's coordinates: a corner of
    // the menu on the anchor, the menu growing right and down from it, or left or up where it
    // would cross the area's edge on that side; a menu too large for either side is moved back
    // inside, against the far edge. It keeps `edgeMargin` from every edge when it can.
    Q_INVOKABLE [[nodiscard]] QPointF placement(QSizeF menuSize, QSizeF area) const;
    static constexpr double edgeMargin = 4;

    // The user tapped the entry at index: the menu closes, then the choice is reported. A
    // greyed entry does nothing.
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
    Layout m_layout;
    bool m_closed = false;
};
