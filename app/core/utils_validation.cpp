#include "core/utils.h"

#include <QRegularExpression>

namespace Utils {

namespace {

bool readsAsWholeNumber(const QString &trimmed)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    return wholeNumber.match(trimmed).hasMatch();
}

} // namespace

QString validateHeures(const QString &start, const QString &end)
{
    const std::optional<double> startHours = strTimeFloatFormat(start);
    const std::optional<double> endHours = strTimeFloatFormat(end);
    // Hours that cannot be read cannot be in order either.
    if (!startHours || !endHours || *startHours >= *endHours)
        return QStringLiteral("heures incohérentes");
    return {};
}

QString validateTel(const OptionalText &text)
{
    const QString trimmed = text ? text->trimmed() : QString();
    if (trimmed.isEmpty())
        return QStringLiteral("est vide");
    if (trimmed.size() != 10)
        return QStringLiteral("doit contenir 10 chiffres.");
    if (!readsAsWholeNumber(trimmed))
        return QStringLiteral("a des caractères invalides");
    return {};
}

} // namespace Utils
