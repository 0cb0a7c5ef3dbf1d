#pragma once

#include "core/stateProperty.h"

#include <QDate>
#include <QObject>
#include <QTime>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The date or time picker a screen's state has open, at most one at a time. The view presents
// it while `isOpen`; a test confirms or cancels in the user's place through the same methods.
class Picker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each screen's state holds its picker")
public:
    // Day, month and year wheels; a month calendar; hour and minute wheels.
    enum class Kind { DateWheels, MonthCalendar, TimeWheels };
    Q_ENUM(Kind)

private:
    KAVIREL_READONLY_PROPERTY(bool, isOpen, setIsOpen)
    KAVIREL_READONLY_PROPERTY(Kind, kind, setKind)
    KAVIREL_READONLY_PROPERTY(QString, title, setTitle)
    // The date (date kinds) or the time of day (time kind) the picker opens on.
    KAVIREL_READONLY_PROPERTY(QDate, date, setDate)
    KAVIREL_READONLY_PROPERTY(QTime, time, setTime)
    KAVIREL_READONLY_PROPERTY(QDate, minimumDate, setMinimumDate)
    KAVIREL_READONLY_PROPERTY(QDate, maximumDate, setMaximumDate)
    // The same as numbers: QML would turn a QDate into a Date at midnight UTC, the day before
    // in the salon's time zone.
    Q_PROPERTY(int year READ year NOTIFY dateChanged)
    Q_PROPERTY(int month READ month NOTIFY dateChanged)
    Q_PROPERTY(int day READ day NOTIFY dateChanged)
    Q_PROPERTY(int hour READ hour NOTIFY timeChanged)
    Q_PROPERTY(int minute READ minute NOTIFY timeChanged)
    Q_PROPERTY(int minimumYear READ minimumYear NOTIFY minimumDateChanged)
    Q_PROPERTY(int maximumYear READ maximumYear NOTIFY maximumDateChanged)
public:
    using DateChosen = std::function<void(const QDate &)>;
    using TimeChosen = std::function<void(const QTime &)>;

    explicit Picker(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] int year() const { return date().year(); }
    [[nodiscard]] int month() const { return date().month(); }
    [[nodiscard]] int day() const { return date().day(); }
    [[nodiscard]] int hour() const { return time().hour(); }
    [[nodiscard]] int minute() const { return time().minute(); }
    [[nodiscard]] int minimumYear() const { return minimumDate().year(); }
    [[nodiscard]] int maximumYear() const { return maximumDate().year(); }

    void openDate(Kind kind, const QString &title, const QDate &initial, const QDate &minimum,
                  const QDate &maximum, DateChosen chosen);
    void openTime(const QTime &initial, TimeChosen chosen);

    // A date outside the allowed range is brought back inside it, a day past the month's end
    // to its last day; what is not a date or a time closes the picker with no change.
    Q_INVOKABLE void confirmDate(int year, int month, int day);
    Q_INVOKABLE void confirmTime(int hour, int minute);
    Q_INVOKABLE void cancel();

private:
    void open();

    DateChosen m_dateChosen;
    TimeChosen m_timeChosen;
};
