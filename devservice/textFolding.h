#pragma once

#include <QString>
#include <QStringList>

namespace DevService {

// The text lower-cased and stripped of its accents, so that "Éloïse" and "eloise" compare equal.
[[nodiscard]] QString foldForSearch(const QString &text);

// Whether the search text is found in one of the texts, ignoring case and accents;
// an empty search text matches everything. Phones also match by their digits alone.
[[nodiscard]] bool matchesSearch(const QString &search, const QStringList &texts,
                                 const QStringList &phones = {});

} // namespace DevService
