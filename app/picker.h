#pragma once

#include "stateProperty.h"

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
public:
    using DateChosen = std::function<void(const QDate &)>;
    using TimeChosen = std::function<void(const QTime &)>;

    explicit Picker(QObject *parent = nullptr) : QObject(parent) {}

    void openDate(Kind kind, const QString &title, const QDate &initial, const QDate &minimum,
                  const QDate &maximum, DateChosen chosen);
    void openTime(const QTime &initial, TimeChosen chosen);

    // A date outside the allowed range is brought back inside it.
    Q_INVOKABLE void confirmDate(int year, int month, int day);
    Q_INVOKABLE void confirmTime(int hour, int minute);
    Q_INVOKABLE void cancel();

private:
    void open();

    DateChosen m_dateChosen;
    TimeChosen m_timeChosen;
};
