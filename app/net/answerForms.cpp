#include "net/answerForms.h"

QStringList AnswerForm::FieldAnswer::list(qsizetype index) const
{
    QStringList items = field(index).split(QLatin1Char(';'));
    items.removeLast();
    return items;
}
