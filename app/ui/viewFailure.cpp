#include "ui/viewFailure.h"

#include <QDebug>

void reportViewFailure(const QString &view, const QString &error)
{
    qWarning("Kavirel: the view %s failed to load: %s", qPrintable(view), qPrintable(error));
}
