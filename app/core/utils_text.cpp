#include "core/utils.h"

namespace Utils {

QString phoneFormat(const QString &text, const QString &separator)
{
    if (text.size() != 10)
        return text;
    return text.left(3) + separator + text.mid(3, 3) + separator + text.mid(6);
}

int findInArrayString(const QStringList &list, const QString &value)
{
    return static_cast<int>(list.indexOf(value));
}

} // namespace Utils
