#include "ui/pickerRequest.h"

#include <QLocale>
#include <algorithm>

namespace {

const QLocale pickerLocale(QLocale::French, QLocale::Canada);

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QDate firstOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), 1);
}

} // namespace

PickerRequest::PickerRequest(Options options, const QDate &date, const QTime &time, Chosen chosen,
                             QObject *parent)
    : QObject(parent), m_options(std::move(options)),
      m_date(std::clamp(date, m_options.minimum, m_options.maximum)),
      m_time(time.hour(), time.minute()), m_page(firstOfMonth(m_date)), m_chosen(std::move(chosen))
{
}

PickerRequest::Options PickerRequest::wheelSheet()
{
    Options sheet;
    sheet.look = Look::Sheet;
    sheet.confirmText = QStringLiteral("Valider");
    return sheet;
}

QList<int> PickerRequest::wheels() const
{
    QList<Wheel> shown;
    if (showsDate())
        shown = m_options.yearFirst ? QList{Wheel::Year, Wheel::Month, Wheel::Day}
                                    : QList{Wheel::Day, Wheel::Month, Wheel::Year};
    if (showsTime())
        shown << Wheel::Hour << Wheel::Minute;
    QList<int> values;
    for (const Wheel wheel : shown)
        values.append(static_cast<int>(wheel));
    return values;
}

QString PickerRequest::pageTitle() const
{
    return pickerLocale.standaloneMonthName(pageMonth()) + u' ' + QString::number(pageYear());
}

int PickerRequest::count(Wheel wheel, int yearIndex, int monthIndex) const
{
    switch (wheel) {
    case Wheel::Day:
        return QDate(minimumDate().year() + std::max(yearIndex, 0),
                     std::clamp(monthIndex, 0, 11) + 1, 1)
            .daysInMonth();
    case Wheel::Month:
        return 12;
    case Wheel::Year:
        return maximumDate().year() - minimumDate().year() + 1;
    case Wheel::Hour:
        return 24;
    case Wheel::Minute:
        return 60;
    }
    return 0;
}

QString PickerRequest::label(Wheel wheel, int index) const
{
    switch (wheel) {
    case Wheel::Day:
        // The sheet shows the day as it is said; the dialogs line their numbers up.
        return look() == Look::Sheet ? QString::number(index + 1) : twoDigits(index + 1);
    case Wheel::Month:
        return monthNames() ? pickerLocale.standaloneMonthName(index + 1, QLocale::LongFormat)
                            : twoDigits(index + 1);
    case Wheel::Year:
        return QString::number(minimumDate().year() + index);
    case Wheel::Hour:
    case Wheel::Minute:
        return twoDigits(index);
    }
    return {};
}

QString PickerRequest::caption(Wheel wheel) const
{
    if (wheelText() != WheelText::Captions)
        return {};
    static const QStringList captions{QStringLiteral("Jour"), QStringLiteral("Mois"),
                                      QStringLiteral("Année"), QStringLiteral("Heure"),
                                      QStringLiteral("Minute")};
    return captions.value(static_cast<int>(wheel));
}

QString PickerRequest::unit(Wheel wheel) const
{
    if (wheelText() != WheelText::Units)
        return {};
    if (wheel == Wheel::Hour)
        return QStringLiteral("h");
    if (wheel == Wheel::Minute)
        return QStringLiteral("min");
    return {};
}

int PickerRequest::shownIndex(Wheel wheel) const
{
    switch (wheel) {
    case Wheel::Day:
        return day() - 1;
    case Wheel::Month:
        return month() - 1;
    case Wheel::Year:
        return year() - minimumDate().year();
    case Wheel::Hour:
        return hour();
    case Wheel::Minute:
        return minute();
    }
    return 0;
}

void PickerRequest::turnPage(int months)
{
    m_page = m_page.addMonths(months);
    emit pageChanged();
}

void PickerRequest::choose(int year, int month, int day)
{
    const QDate chosen(year, month, day);
    if (!chosen.isValid() || chosen == m_date)
        return;
    m_date = chosen;
    emit shownChanged();
}

void PickerRequest::confirmDateTime(int year, int month, int day, int hour, int minute)
{
    if (m_closed)
        return;
    const QDate first(year, month, 1);
    const QTime time(hour, minute);
    if ((showsDate() && !first.isValid()) || (showsTime() && !time.isValid())) {
        cancel();
        return;
    }
    const QDate date = showsDate()
                           ? std::clamp(first.addDays(std::clamp(day, 1, first.daysInMonth()) - 1),
                                        minimumDate(), maximumDate())
                           : m_date;
    m_closed = true;
    // A copy: closing lets this request go.
    const Chosen chosen = m_chosen;
    emit closed();
    chosen(date, showsTime() ? time : m_time);
}

void PickerRequest::confirmDate(int year, int month, int day)
{
    confirmDateTime(year, month, day, hour(), minute());
}

void PickerRequest::confirmTime(int hour, int minute)
{
    confirmDateTime(year(), month(), day(), hour, minute);
}

void PickerRequest::confirmWheels(const QList<int> &indexes)
{
    const auto at = [&indexes](Wheel wheel) { return indexes.value(static_cast<int>(wheel)); };
    confirmDateTime(minimumDate().year() + at(Wheel::Year), at(Wheel::Month) + 1,
                    at(Wheel::Day) + 1, at(Wheel::Hour), at(Wheel::Minute));
}

void PickerRequest::cancel()
{
    if (std::exchange(m_closed, true))
        return;
    emit closed();
}
