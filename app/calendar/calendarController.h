#pragma once

#include "calendar/calendarKinds.h"
#include "calendar/calendarPeriod.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The shown date and view of the calendar, its navigation by periods and its selected cell.
class CalendarController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Invalid until the calendar is moved: the calendar then shows the selected date.
    Q_PROPERTY(QDate displayDate READ displayDate WRITE setDisplayDate NOTIFY displayDateChanged)
    Q_PROPERTY(Calendar::View view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(
        QDateTime selectedDate READ selectedDate WRITE setSelectedDate NOTIFY selectedDateChanged)
    Q_PROPERTY(QDate shownDate READ shownDate NOTIFY periodChanged)
    Q_PROPERTY(QDate firstDay READ firstDay NOTIFY periodChanged)
    Q_PROPERTY(QDate lastDay READ lastDay NOTIFY periodChanged)
    Q_PROPERTY(QString title READ title NOTIFY periodChanged)
public:
    explicit CalendarController(QObject *parent = nullptr);

    [[nodiscard]] QDate displayDate() const { return m_displayDate; }
    void setDisplayDate(QDate displayDate);
    [[nodiscard]] Calendar::View view() const { return m_view; }
    void setView(Calendar::View view);
    [[nodiscard]] QDateTime selectedDate() const { return m_selectedDate; }
    void setSelectedDate(const QDateTime &selectedDate);

    // The display date, else the selected date, else today.
    [[nodiscard]] QDate shownDate() const;
    [[nodiscard]] CalendarPeriod::Days daysShown() const;
    [[nodiscard]] QDate firstDay() const { return daysShown().first; }
    [[nodiscard]] QDate lastDay() const { return daysShown().last(); }
    [[nodiscard]] QString title() const;

    // One day, week or month, by the view.
    Q_INVOKABLE void backward();
    Q_INVOKABLE void forward();
    Q_INVOKABLE void goToToday();

signals:
    void displayDateChanged();
    void viewChanged();
    void selectedDateChanged();
    // The shown period or its title may have changed.
    void periodChanged();

private:
    QDate m_displayDate;
    Calendar::View m_view = Calendar::View::Week;
    QDateTime m_selectedDate;
};
