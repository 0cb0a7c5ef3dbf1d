#pragma once

#include "net/answerForms.h"
#include "net/webService.h"
#include "ui/appContext.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The answers of the writes (the saves, the day entries, the status changes and the reminders)
// as the user meets them. A write that got no answer it could read (the service out of reach,
// the connection cut, the time-out, a status its rule refuses) is said once, in the login's
// words, and changes nothing else: the screen keeps what the user typed, and the same write can
// be tried again.
namespace WriteAnswers {

// The answer's text; none when there was none, which has then been said.
[[nodiscard]] inline std::optional<QString> textOrSaid(UiServices &ui, const TextResult &answer)
{
    if (answer)
        return *answer;
    ui.textToast(UiServices::connectionFailedToast);
    return std::nullopt;
}

// Posts an action answered by an action answer, which counts only with a 2xx status: a text that
// holds "error" is shown whole as a toast, any other (an empty one too) runs `accepted`. The
// answer reaches `requester` only while it exists.
inline void postAction(AppContext &context, const QString &endpoint, const QString &license,
                       const FormFields &fields, QObject *requester, std::function<void()> accepted)
{
    context.webService().postText(
        endpoint, license, fields, StatusRule::Only2xx, requester,
        [&ui = context.ui(), accepted = std::move(accepted)](const TextResult &answer) {
            const std::optional<QString> text = textOrSaid(ui, answer);
            if (!text)
                return;
            if (AnswerForm::isRefused(*text))
                ui.textToast(*text);
            else if (accepted)
                accepted();
        });
}

} // namespace WriteAnswers
