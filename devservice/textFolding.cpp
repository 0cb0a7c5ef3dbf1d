#include "textFolding.h"

namespace DevService {

QString foldForSearch(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c.toLower());
    }
    return folded;
}

namespace {

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

// A search made only of digits and the usual phone separators.
bool looksLikePhone(const QString &search)
{
    for (const QChar c : search) {
        if (!c.isDigit() && !QStringLiteral(" -.()").contains(c))
            return false;
    }
    return true;
}

} // namespace

bool matchesSearch(const QString &search, const QStringList &texts, const QStringList &phones)
{
    const QString folded = foldForSearch(search.trimmed());
    if (folded.isEmpty())
        return true;
    for (const QString &text : texts) {
        if (foldForSearch(text).contains(folded))
            return true;
    }
    for (const QString &phone : phones) {
        if (phone.contains(folded))
            return true;
    }
    const QString digits = digitsOf(folded);
    if (!digits.isEmpty() && looksLikePhone(folded)) {
        for (const QString &phone : phones) {
            if (digitsOf(phone).contains(digits))
                return true;
        }
    }
    return false;
}

} // namespace DevService
