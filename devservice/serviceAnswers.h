#pragma once

#include "serviceAnswer.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace DevService {

// The answer forms of the service. Texts are plain UTF-8; record lists are JSON arrays.
[[nodiscard]] ServiceAnswer textAnswer(const QString &text, int status = 200);
[[nodiscard]] ServiceAnswer succesAnswer();
// A save refused because the record would double one that exists.
[[nodiscard]] ServiceAnswer doublonAnswer(const QString &what);
// A request refused: the text always contains "error".
[[nodiscard]] ServiceAnswer refusal(const QString &reason);
// The store failed under a valid request.
[[nodiscard]] ServiceAnswer storeFailure();
[[nodiscard]] ServiceAnswer recordListAnswer(const QList<QJsonObject> &records);

} // namespace DevService
