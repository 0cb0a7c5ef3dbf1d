#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

// A wheel date picker that slides up from the bottom of the screen, in French: a wheel of days,
// one of months and one of years between two dates, with its cancel and confirm actions at the
// top. The view turns the wheels; the dates stay here. A test confirms in the user's place.
class DatePickerRequest : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Date pickers are opened through UiServices")
    Q_PROPERTY(QStringList years READ years CONSTANT)
    Q_PROPERTY(QStringList months READ months CONSTANT)
    Q_PROPERTY(int initialYearIndex READ initialYearIndex CONSTANT)
    Q_PROPERTY(int initialMonthIndex READ initialMonthIndex CONSTANT)
    Q_PROPERTY(int initialDayIndex READ initialDayIndex CONSTANT)
    Q_PROPERTY(QString cancelText READ cancelText CONSTANT)
    Q_PROPERTY(QString confirmText READ confirmText CONSTANT)
    Q_PROPERTY(double sheetHeight READ sheetHeight CONSTANT)
    Q_PROPERTY(double titleHeight READ titleHeight CONSTANT)
    Q_PROPERTY(double rowHeight READ rowHeight CONSTANT)
public:
    using Confirmed = std::function<void(QDate)>;

    inline static const QString cancelLabel = QStringLiteral("Annuler");
    inline static const QString confirmLabel = QStringLiteral("Valider");

    // `initial` is kept between `minimum` and `maximum`.
    DatePickerRequest(QDate minimum, QDate maximum, QDate initial, QObject *context,
                      Confirmed confirmed, QObject *parent = nullptr);

    [[nodiscard]] QDate minimum() const { return m_minimum; }
    [[nodiscard]] QDate maximum() const { return m_maximum; }
    [[nodiscard]] QDate initial() const { return m_initial; }
    [[nodiscard]] QStringList years() const;
    // "janvier" to "décembre".
    [[nodiscard]] static QStringList months();
    [[nodiscard]] int initialYearIndex() const { return m_initial.year() - m_minimum.year(); }
    [[nodiscard]] int initialMonthIndex() const { return m_initial.month() - 1; }
    [[nodiscard]] int initialDayIndex() const { return m_initial.day() - 1; }
    [[nodiscard]] static QString cancelText() { return cancelLabel; }
    [[nodiscard]] static QString confirmText() { return confirmLabel; }
    [[nodiscard]] static double sheetHeight() { return 210; }
    [[nodiscard]] static double titleHeight() { return 44; }
    [[nodiscard]] static double rowHeight() { return 36; }

    // The number of days of that month: the day wheel's length.
    Q_INVOKABLE [[nodiscard]] int dayCount(int yearIndex, int monthIndex) const;
    // The date the wheels show: a day past the month's end is its last day, and the date is
    // kept between the limits.
    Q_INVOKABLE [[nodiscard]] QDate dateAt(int yearIndex, int monthIndex, int dayIndex) const;

    // The user confirmed the date the wheels show: the picker closes, then reports it.
    Q_INVOKABLE void confirm(int yearIndex, int monthIndex, int dayIndex);
    Q_INVOKABLE void cancel();

signals:
    void closed();

private:
    QDate m_minimum;
    QDate m_maximum;
    QDate m_initial;
    QPointer<QObject> m_context;
    Confirmed m_confirmed;
    bool m_closed = false;
};
