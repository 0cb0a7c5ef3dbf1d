#include "messages/placeholders.h"

#include <QRegularExpression>

QString fillPlaceholders(const QString &text, const PlaceholderValues &values)
{
    QStringList names;
    for (const auto &[name, value] : values)
        names.append(QRegularExpression::escape(name));
    const QRegularExpression anyName(names.join(QLatin1Char('|')));
    QString filled;
    filled.reserve(text.size());
    qsizetype copiedUpTo = 0;
    for (const QRegularExpressionMatch &match : anyName.globalMatch(text)) {
        filled.append(QStringView(text).sliced(copiedUpTo, match.capturedStart() - copiedUpTo));
        const QString found = match.captured();
        for (const auto &[name, value] : values) {
            if (name == found) {
                filled.append(value);
                break;
            }
        }
        copiedUpTo = match.capturedEnd();
    }
    filled.append(QStringView(text).sliced(copiedUpTo));
    return filled;
}
