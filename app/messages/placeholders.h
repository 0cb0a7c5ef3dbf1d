#pragma once

#include <QList>
#include <QString>
#include <utility>

// Fills a template's placeholders in one pass over the template: every occurrence of a name is
// replaced by its value, and what a value brings in is never read again, so a value that holds
// a placeholder's name (a service described as "vGrandTotal") stays as it is. No name may be the
// beginning of another.
using PlaceholderValues = QList<std::pair<QString, QString>>;

[[nodiscard]] QString fillPlaceholders(const QString &text, const PlaceholderValues &values);
