#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace DevService {

// Readers of posted form texts: each gives nothing when the text cannot be taken as it is meant.

// A decimal number written with "," or "." as separator; blanks around it are ignored.
[[nodiscard]] std::optional<double> readDecimal(const QString &text);
// Like readDecimal, but an empty text counts as zero.
[[nodiscard]] std::optional<double> readDecimalOrZero(const QString &text);
// A date written "yyyy-MM-dd".
[[nodiscard]] std::optional<QDate> readDate(const QString &text);
// A record id: a whole number of zero or more.
[[nodiscard]] std::optional<qint64> readId(const QString &text);
// A whole number, negative ones included.
[[nodiscard]] std::optional<int> readWholeNumber(const QString &text);
// A phone as the app's form lets it through, blanks around it removed: empty, or ten
// characters that read as a whole number (a leading sign is allowed).
[[nodiscard]] std::optional<QString> readPhone(const QString &text);
// A time of day written "HH:mm"; the empty text is accepted too.
[[nodiscard]] bool isClockTextOrEmpty(const QString &text);

// Texts the service writes.
// The shortest text that reads back the same number, always with a decimal point ("9.0", "0.25").
[[nodiscard]] QString decimalText(double value);
// Money with two decimals and "." as separator.
[[nodiscard]] QString moneyText(double value);
// "1" for the text "1", "0" for anything else.
[[nodiscard]] QString flagText(const QString &text);
[[nodiscard]] QString dateText(QDate date);

} // namespace DevService
