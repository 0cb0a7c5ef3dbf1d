#include "formInput.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <cmath>

namespace DevService {

std::optional<double> readDecimal(const QString &text)
{
    QString written = text.trimmed();
    written.replace(QLatin1Char(','), QLatin1Char('.'));
    if (written.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(written, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> readDecimalOrZero(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    return readDecimal(text);
}

std::optional<QDate> readDate(const QString &text)
{
    const QString written = text.trimmed();
    if (written.size() != 10)
        return std::nullopt;
    const QDate date = QDate::fromString(written, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<qint64> readId(const QString &text)
{
    const QString written = text.trimmed();
    if (written.isEmpty() || written.size() > 15)
        return std::nullopt;
    for (const QChar c : written) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return written.toLongLong();
}

std::optional<int> readWholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QString> readPhone(const QString &text)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    const QString written = text.trimmed();
    if (written.isEmpty())
        return written;
    if (written.size() != 10 || !wholeNumber.match(written).hasMatch())
        return std::nullopt;
    return written;
}

bool isClockTextOrEmpty(const QString &text)
{
    if (text.isEmpty())
        return true;
    return text.size() == 5 && QTime::fromString(text, QStringLiteral("HH:mm")).isValid();
}

QString decimalText(double value)
{
    QString written = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!written.contains(QLatin1Char('.')) && !written.contains(QLatin1Char('e')))
        written += QStringLiteral(".0");
    return written;
}

QString moneyText(double value)
{
    const double cents = std::round(value * 100.0) / 100.0;
    return QString::number(cents == 0.0 ? 0.0 : cents, 'f', 2);
}

QString flagText(const QString &text)
{
    return text == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
}

QString dateText(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace DevService
