#pragma once

#include "calendar/calendarAreaModel.h"
#include "calendar/calendarController.h"
#include "calendar/calendarHitTest.h"
#include "calendar/calendarLayout.h"
#include "calendar/casehoraire_calendar.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// The calendar component's state: it lays out the items of its data source for the controller's
// view and period at the component's size, and turns points into tap details. Its view only
// places what the area models give and forwards the pointer's gestures.
class CalendarViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that shows the calendar")
    Q_PROPERTY(CalendarController *controller READ controller CONSTANT)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY sizeChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY sizeChanged)
    // How far the day and week grid, or the month view's agenda list, is scrolled.
    Q_PROPERTY(double scrollY READ scrollY WRITE setScrollY NOTIFY scrollYChanged)

    Q_PROPERTY(CalendarAreaModel *dayHeaders READ dayHeaders CONSTANT)
    Q_PROPERTY(CalendarAreaModel *rulerLabels READ rulerLabels CONSTANT)
    Q_PROPERTY(CalendarAreaModel *timedItems READ timedItems CONSTANT)
    Q_PROPERTY(CalendarAreaModel *allDayItems READ allDayItems CONSTANT)
    Q_PROPERTY(CalendarAreaModel *monthCells READ monthCells CONSTANT)
    Q_PROPERTY(CalendarAreaModel *agenda READ agenda CONSTANT)

    Q_PROPERTY(bool isMonth READ isMonth NOTIFY layoutChanged)
    Q_PROPERTY(double allDayTop READ allDayTop NOTIFY layoutChanged)
    Q_PROPERTY(double allDayHeight READ allDayHeight NOTIFY layoutChanged)
    Q_PROPERTY(double gridTop READ gridTop NOTIFY layoutChanged)
    Q_PROPERTY(double gridContentHeight READ gridContentHeight CONSTANT)
    Q_PROPERTY(double monthGridHeight READ monthGridHeight NOTIFY layoutChanged)
    Q_PROPERTY(double agendaTop READ agendaTop NOTIFY layoutChanged)
    Q_PROPERTY(double agendaContentHeight READ agendaContentHeight NOTIFY layoutChanged)
    // The selected 15-minute slot in grid coordinates; empty when it is not shown.
    Q_PROPERTY(QRectF selectedSlot READ selectedSlot NOTIFY layoutChanged)

    Q_PROPERTY(double headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(double viewHeaderHeight READ viewHeaderHeight CONSTANT)
    Q_PROPERTY(double rulerWidth READ rulerWidth CONSTANT)
    Q_PROPERTY(double slotHeight READ slotHeight CONSTANT)
    Q_PROPERTY(int slotCount READ slotCount CONSTANT)
public:
    explicit CalendarViewState(QObject *parent = nullptr);

    [[nodiscard]] CalendarController *controller() { return &m_controller; }
    [[nodiscard]] const CalendarCaseHoraireDataSource &dataSource() const { return m_source; }
    void setDataSource(CalendarCaseHoraireDataSource source);

    [[nodiscard]] double width() const { return m_width; }
    void setWidth(double width);
    [[nodiscard]] double height() const { return m_height; }
    void setHeight(double height);
    [[nodiscard]] double scrollY() const { return m_scrollY; }
    void setScrollY(double scrollY);

    [[nodiscard]] CalendarAreaModel *dayHeaders() { return &m_dayHeaders; }
    [[nodiscard]] CalendarAreaModel *rulerLabels() { return &m_rulerLabels; }
    [[nodiscard]] CalendarAreaModel *timedItems() { return &m_timedItems; }
    [[nodiscard]] CalendarAreaModel *allDayItems() { return &m_allDayItems; }
    [[nodiscard]] CalendarAreaModel *monthCells() { return &m_monthCells; }
    [[nodiscard]] CalendarAreaModel *agenda() { return &m_agenda; }

    [[nodiscard]] const CalendarLayout &layout() const { return m_layout; }
    [[nodiscard]] bool isMonth() const { return m_layout.isMonth(); }
    [[nodiscard]] double allDayTop() const { return m_layout.allDayTop(); }
    [[nodiscard]] double allDayHeight() const { return m_layout.allDayHeight(); }
    [[nodiscard]] double gridTop() const { return m_layout.gridTop(); }
    [[nodiscard]] static double gridContentHeight();
    [[nodiscard]] double monthGridHeight() const { return m_layout.monthGridHeight(); }
    [[nodiscard]] double agendaTop() const { return m_layout.agendaTop(); }
    [[nodiscard]] double agendaContentHeight() const { return m_layout.agendaContentHeight(); }
    [[nodiscard]] QRectF selectedSlot() const { return m_layout.selectedSlot; }
    [[nodiscard]] static double headerHeight();
    [[nodiscard]] static double viewHeaderHeight();
    [[nodiscard]] static double rulerWidth();
    [[nodiscard]] static double slotHeight();
    [[nodiscard]] static int slotCount();

    // What a point of the calendar touches, at the current scroll position.
    [[nodiscard]] CalendarTapDetails hitTest(QPointF point) const;

    // Gestures, in the calendar's own coordinates except the positions of the pointer while it
    // is down, which are the window's: the one where it went down anchors menus, and its moves
    // are measured from there. A press that moves farther than the platform's drag distance is
    // a swipe: it makes no tap and no long press, and selects nothing. The release of a press
    // that has had its long press is no tap either. A tap or a long press also selects the
    // place touched; the hours ruler is no place of a day, and a gesture there does nothing.
    Q_INVOKABLE void pointerDown(QPointF windowPosition);
    Q_INVOKABLE void pointerMoved(QPointF windowPosition);
    Q_INVOKABLE void tap(QPointF point);
    Q_INVOKABLE void longPress(QPointF point);

signals:
    void sizeChanged();
    void scrollYChanged();
    void layoutChanged();
    void pointerWentDown(QPointF windowPosition);
    void tapped(const CalendarTapDetails &details);
    void longPressed(const CalendarTapDetails &details);

private:
    void relayout();
    CalendarTapDetails selectAt(QPointF point);

    CalendarController m_controller;
    CalendarCaseHoraireDataSource m_source;
    double m_width = 0;
    double m_height = 0;
    double m_scrollY = 0;
    CalendarLayout m_layout;
    CalendarAreaModel m_dayHeaders;
    CalendarAreaModel m_rulerLabels;
    CalendarAreaModel m_timedItems;
    CalendarAreaModel m_allDayItems;
    CalendarAreaModel m_monthCells;
    CalendarAreaModel m_agenda;
    // What the press under way has become: held once its long press has come, a swipe once it
    // has gone farther than the drag distance from where it went down. Either way its release
    // is no tap.
    enum class Press { Down, Held, Swiped };
    QPointF m_pressPosition;
    Press m_press = Press::Down;
};
