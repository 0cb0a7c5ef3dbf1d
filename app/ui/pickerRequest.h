#pragma once

#include "core/contextCallback.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QTime>
#include <QtQml/qqmlregistration.h>

// The date, time or date-and-time picker a screen opened: the wheels it shows, what they hold
// and what the user chose. The view turns the wheels; the dates and their limits stay here. A
// test confirms or cancels in the user's place through the same methods.
class PickerRequest : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pickers are opened through UiServices")
public:
    enum class Mode { Date, Time, DateTime };
    Q_ENUM(Mode)
    // A sheet from the bottom of the screen with its actions at the top; a dialog of wheels
    // with its actions at the bottom; a dialog with a month calendar.
    enum class Look { Sheet, Wheels, MonthCalendar };
    Q_ENUM(Look)
    // What the wheels carry besides their values: nothing, a caption over each ("Jour"), or a
    // unit after each ("h").
    enum class WheelText { None, Captions, Units };
    Q_ENUM(WheelText)
    enum class Wheel { Day, Month, Year, Hour, Minute };
    Q_ENUM(Wheel)

    struct Options
    {
        Mode mode = Mode::Date;
        Look look = Look::Wheels;
        QString title;
        QString cancelText = QStringLiteral("Annuler");
        QString confirmText = QStringLiteral("OK");
        QDate minimum = QDate(1900, 1, 1);
        QDate maximum = QDate(3000, 12, 31);
        WheelText wheelText = WheelText::None;
        // The year, month and day wheels in that order, the month as its number.
        bool yearFirst = false;
    };

    // The day, month and year sheet of the calendar and the record screens, "Annuler" and
    // "Valider" at its top.
    [[nodiscard]] static Options wheelSheet();

    // The date and the time are handed over apart: a date and a time of day in the salon's
    // time zone may name no instant (a clock moved forward) yet be what the user chose.
    using Chosen = ContextCallback<const QDate &, const QTime &>;

private:
    Q_PROPERTY(Mode mode READ mode CONSTANT)
    Q_PROPERTY(Look look READ look CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString cancelText READ cancelText CONSTANT)
    Q_PROPERTY(QString confirmText READ confirmText CONSTANT)
    Q_PROPERTY(WheelText wheelText READ wheelText CONSTANT)
    // Months by their names ("mars") rather than their numbers.
    Q_PROPERTY(bool monthNames READ monthNames CONSTANT)
    // The wheels in the order they stand, as `Wheel` values.
    Q_PROPERTY(QList<int> wheels READ wheels CONSTANT)
    // The date and time shown, as numbers: QML would turn a QDate into a Date at midnight UTC,
    // the day before in the salon's time zone.
    Q_PROPERTY(int year READ year NOTIFY shownChanged)
    Q_PROPERTY(int month READ month NOTIFY shownChanged)
    Q_PROPERTY(int day READ day NOTIFY shownChanged)
    Q_PROPERTY(int hour READ hour NOTIFY shownChanged)
    Q_PROPERTY(int minute READ minute NOTIFY shownChanged)
    // The month calendar's page and its heading ("mai 2024").
    Q_PROPERTY(int pageYear READ pageYear NOTIFY pageChanged)
    Q_PROPERTY(int pageMonth READ pageMonth NOTIFY pageChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY pageChanged)

public:
    PickerRequest(Options options, const QDate &date, const QTime &time, Chosen chosen,
                  QObject *parent = nullptr);

    [[nodiscard]] Mode mode() const { return m_options.mode; }
    [[nodiscard]] Look look() const { return m_options.look; }
    [[nodiscard]] const QString &title() const { return m_options.title; }
    [[nodiscard]] const QString &cancelText() const { return m_options.cancelText; }
    [[nodiscard]] const QString &confirmText() const { return m_options.confirmText; }
    [[nodiscard]] WheelText wheelText() const { return m_options.wheelText; }
    [[nodiscard]] bool monthNames() const { return !m_options.yearFirst; }
    [[nodiscard]] QDate minimumDate() const { return m_options.minimum; }
    [[nodiscard]] QDate maximumDate() const { return m_options.maximum; }
    [[nodiscard]] QList<int> wheels() const;

    [[nodiscard]] QDate date() const { return m_date; }
    [[nodiscard]] QTime time() const { return m_time; }
    [[nodiscard]] int year() const { return m_date.year(); }
    [[nodiscard]] int month() const { return m_date.month(); }
    [[nodiscard]] int day() const { return m_date.day(); }
    [[nodiscard]] int hour() const { return m_time.hour(); }
    [[nodiscard]] int minute() const { return m_time.minute(); }
    [[nodiscard]] int pageYear() const { return m_page.year(); }
    [[nodiscard]] int pageMonth() const { return m_page.month(); }
    [[nodiscard]] QString pageTitle() const;

    // A wheel's length: the day wheel's follows the month and year its neighbours show.
    Q_INVOKABLE [[nodiscard]] int count(PickerRequest::Wheel wheel, int yearIndex,
                                        int monthIndex) const;
    Q_INVOKABLE [[nodiscard]] QString label(PickerRequest::Wheel wheel, int index) const;
    Q_INVOKABLE [[nodiscard]] QString caption(PickerRequest::Wheel wheel) const;
    Q_INVOKABLE [[nodiscard]] QString unit(PickerRequest::Wheel wheel) const;
    // Where a wheel stands when the picker opens.
    Q_INVOKABLE [[nodiscard]] int shownIndex(PickerRequest::Wheel wheel) const;

    // The month calendar: turns its page, and marks a day as the one chosen.
    Q_INVOKABLE void turnPage(int months);
    Q_INVOKABLE void choose(int year, int month, int day);

    // The user confirmed: the picker closes, then reports the choice. A day past the month's
    // end is its last day and a date outside the limits the nearest one allowed; what is not a
    // date or a time closes the picker with no change. A part the picker does not show is
    // ignored.
    Q_INVOKABLE void confirmDateTime(int year, int month, int day, int hour, int minute);
    Q_INVOKABLE void confirmDate(int year, int month, int day);
    Q_INVOKABLE void confirmTime(int hour, int minute);
    // The wheels' indexes, by `Wheel`.
    Q_INVOKABLE void confirmWheels(const QList<int> &indexes);
    Q_INVOKABLE void cancel();

signals:
    void shownChanged();
    void pageChanged();
    void closed();

private:
    [[nodiscard]] bool showsDate() const { return m_options.mode != Mode::Time; }
    [[nodiscard]] bool showsTime() const { return m_options.mode != Mode::Date; }

    Options m_options;
    QDate m_date;
    QTime m_time;
    // The first day of the month calendar's page.
    QDate m_page;
    Chosen m_chosen;
    bool m_closed = false;
};
