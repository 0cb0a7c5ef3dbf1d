#pragma once

#include <QString>

// The one console line of a view (a page or a dialog's content) that failed to load.
void reportViewFailure(const QString &view, const QString &error);
