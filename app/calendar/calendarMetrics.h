#pragma once

// Sizes of the calendar in device-independent pixels, and the hours that the day and week views
// show.
namespace CalendarMetrics {

constexpr int firstHour = 6;
constexpr int lastHour = 24;
constexpr int slotMinutes = 15;
constexpr int minutesPerDay = 24 * 60;
constexpr int firstMinute = firstHour * 60;
constexpr int lastMinute = lastHour * 60;
constexpr int slotCount = (lastMinute - firstMinute) / slotMinutes;
// An item shorter than one slot is drawn one slot long.
constexpr int shortestDrawnMinutes = slotMinutes;

constexpr double slotHeight = 25;
constexpr double pixelsPerMinute = slotHeight / slotMinutes;
constexpr double gridContentHeight = slotCount * slotHeight;
constexpr double rulerWidth = 40;
constexpr double headerHeight = 24;
constexpr double viewHeaderHeight = 48;
constexpr double allDayLineHeight = 20;

constexpr int monthRows = 6;
constexpr int daysPerWeek = 7;
// The month grid takes this share of the height under the headers; the agenda list the rest.
constexpr double monthGridShare = 0.7;
constexpr double agendaRowHeight = 48;

constexpr int maxIndicatorDots = 4;
// A dot and the gap after it.
constexpr double indicatorDotPitch = 8;

[[nodiscard]] constexpr long long floorDiv(long long value, long long divisor)
{
    const long long quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// The days touched by a range of wall-clock minutes, counted from the day of minute 0: the
// start's day to the day of the minute before the end, the start's day alone when it has no
// length.
[[nodiscard]] constexpr long long firstDayOf(long long start)
{
    return floorDiv(start, minutesPerDay);
}
[[nodiscard]] constexpr long long lastDayOf(long long start, long long end)
{
    return end > start ? floorDiv(end - 1, minutesPerDay) : firstDayOf(start);
}

} // namespace CalendarMetrics
