#include "messages/placeholders.h"

namespace {

using Placeholder = std::pair<QString, QString>;

// The placeholder whose name begins the text, none when no name does.
const Placeholder *placeholderAtStart(QStringView text, const PlaceholderValues &values)
{
    for (const Placeholder &placeholder : values) {
        if (!placeholder.first.isEmpty() && text.startsWith(placeholder.first))
            return &placeholder;
    }
    return nullptr;
}

} // namespace

// A plain scan rather than a regular expression: the templates come from the service, and the
// expression engine refuses a whole text that holds a stray surrogate code, which left every
// placeholder of such a template unfilled.
QString fillPlaceholders(const QString &text, const PlaceholderValues &values)
{
    const QStringView source(text);
    QString filled;
    filled.reserve(text.size());
    qsizetype copiedUpTo = 0;
    qsizetype at = 0;
    while (at < source.size()) {
        const Placeholder *found = placeholderAtStart(source.sliced(at), values);
        if (!found) {
            ++at;
            continue;
        }
        filled.append(source.sliced(copiedUpTo, at - copiedUpTo));
        filled.append(found->second);
        at += found->first.size();
        copiedUpTo = at;
    }
    filled.append(source.sliced(copiedUpTo));
    return filled;
}
