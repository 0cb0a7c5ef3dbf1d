#include "core/fieldText.h"

namespace {

[[nodiscard]] bool breaksTheLine(QChar character)
{
    return character.category() == QChar::Other_Control || character == QChar::LineSeparator ||
           character == QChar::ParagraphSeparator;
}

} // namespace

QString FieldText::singleLine(const QString &text)
{
    QString cleaned;
    cleaned.reserve(text.size());
    bool inRun = false;
    for (const QChar character : text) {
        const bool control = breaksTheLine(character);
        if (!control)
            cleaned.append(character);
        else if (!inRun)
            cleaned.append(QLatin1Char(' '));
        inRun = control;
    }
    return cleaned;
}

QValidator::State OneLineValidator::validate(QString &input, int &position) const
{
    const QString cleaned = FieldText::singleLine(input);
    if (cleaned != input) {
        // A run before the cursor shrinks to one blank: the cursor moves back by what it lost.
        position = static_cast<int>(FieldText::singleLine(input.left(position)).size());
        input = cleaned;
    }
    return Acceptable;
}
