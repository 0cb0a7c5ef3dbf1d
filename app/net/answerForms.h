#pragma once

#include <QString>
#include <QStringList>

// How the web service's text answers are judged: plain, case-sensitive substring tests.
namespace AnswerForm {

// A save answer: done when it holds "succes", a duplicate when it holds "doublon".
[[nodiscard]] inline bool saveSucceeded(const QString &answer)
{
    return answer.contains(QLatin1String("succes"));
}
[[nodiscard]] inline bool isDuplicate(const QString &answer)
{
    return answer.contains(QLatin1String("doublon"));
}
// An action answer, a login or a key re-check is refused when it holds "error".
[[nodiscard]] inline bool isRefused(const QString &answer)
{
    return answer.contains(QLatin1String("error"));
}

// A field answer: fields separated by "~", counted from 0.
class FieldAnswer
{
public:
    explicit FieldAnswer(const QString &answer) : m_fields(answer.split(QLatin1Char('~'))) {}

    [[nodiscard]] qsizetype size() const { return m_fields.size(); }
    [[nodiscard]] bool has(qsizetype index) const { return index >= 0 && index < m_fields.size(); }
    [[nodiscard]] QString field(qsizetype index) const
    {
        return has(index) ? m_fields[index] : QString();
    }
    // A list inside a field: items separated by ";", with a ";" after the last one. What follows
    // the last ";" is dropped, so a list written without the final ";" loses its last item.
    [[nodiscard]] QStringList list(qsizetype index) const;

private:
    QStringList m_fields;
};

} // namespace AnswerForm
