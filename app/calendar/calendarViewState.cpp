#include "calendar/calendarViewState.h"
#include "calendar/calendarMetrics.h"
#include "core/clock.h"

#include <QGuiApplication>
#include <QLineF>
#include <QStyleHints>

CalendarViewState::CalendarViewState(QObject *parent) : QObject(parent)
{
    connect(&m_controller, &CalendarController::periodChanged, this, &CalendarViewState::relayout);
    connect(&m_controller, &CalendarController::selectedDateChanged, this,
            &CalendarViewState::relayout);
    relayout();
}

void CalendarViewState::setDataSource(CalendarCaseHoraireDataSource source)
{
    m_source = std::move(source);
    relayout();
}

void CalendarViewState::setWidth(double width)
{
    if (m_width == width)
        return;
    m_width = width;
    emit sizeChanged();
    relayout();
}

void CalendarViewState::setHeight(double height)
{
    if (m_height == height)
        return;
    m_height = height;
    emit sizeChanged();
    relayout();
}

void CalendarViewState::setScrollY(double scrollY)
{
    if (m_scrollY == scrollY)
        return;
    m_scrollY = scrollY;
    emit scrollYChanged();
}

double CalendarViewState::gridContentHeight()
{
    return CalendarMetrics::gridContentHeight;
}

double CalendarViewState::headerHeight()
{
    return CalendarMetrics::headerHeight;
}

double CalendarViewState::viewHeaderHeight()
{
    return CalendarMetrics::viewHeaderHeight;
}

double CalendarViewState::rulerWidth()
{
    return CalendarMetrics::rulerWidth;
}

double CalendarViewState::slotHeight()
{
    return CalendarMetrics::slotHeight;
}

int CalendarViewState::slotCount()
{
    return CalendarMetrics::slotCount;
}

CalendarTapDetails CalendarViewState::hitTest(QPointF point) const
{
    return ::hitTest(m_layout, point, m_scrollY);
}

void CalendarViewState::pointerDown(QPointF windowPosition)
{
    m_pressPosition = windowPosition;
    m_press = Press::Down;
    emit pointerWentDown(windowPosition);
}

void CalendarViewState::pointerMoved(QPointF windowPosition)
{
    if (QLineF(m_pressPosition, windowPosition).length() >
        QGuiApplication::styleHints()->startDragDistance())
        m_press = Press::Swiped;
}

CalendarTapDetails CalendarViewState::selectAt(QPointF point)
{
    CalendarTapDetails details = hitTest(point);
    if (details.element == Calendar::Element::Ruler)
        details = {};
    if (!details.isEmpty())
        m_controller.setSelectedDate(details.date);
    return details;
}

void CalendarViewState::tap(QPointF point)
{
    if (m_press != Press::Down)
        return;
    const CalendarTapDetails details = selectAt(point);
    if (!details.isEmpty())
        emit tapped(details);
}

void CalendarViewState::longPress(QPointF point)
{
    if (m_press == Press::Swiped)
        return;
    m_press = Press::Held;
    const CalendarTapDetails details = selectAt(point);
    if (!details.isEmpty())
        emit longPressed(details);
}

void CalendarViewState::relayout()
{
    m_layout = layoutCalendar({
        .view = m_controller.view(),
        .shownDate = m_controller.shownDate(),
        .selectedDate = m_controller.selectedDate(),
        .today = Clock::today(),
        .size = QSizeF(m_width, m_height),
        .source = m_source,
    });
    m_dayHeaders.setRows(m_layout.dayHeaders);
    m_rulerLabels.setRows(m_layout.rulerLabels);
    m_timedItems.setRows(m_layout.timedItems);
    m_allDayItems.setRows(m_layout.allDayItems);
    m_monthCells.setRows(m_layout.monthCells);
    m_agenda.setRows(m_layout.agenda);
    emit layoutChanged();
}
