#include "answerForms.h"

QStringList AnswerForm::FieldAnswer::list(qsizetype index) const
{
    QString text = field(index);
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char(';'));
}
