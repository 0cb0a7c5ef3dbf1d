#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace DevService {

// A form's fields in the order they were posted.
using FormFields = QList<std::pair<QString, QString>>;

[[nodiscard]] inline QString fieldValue(const FormFields &fields, const QString &name)
{
    for (const auto &[key, value] : fields) {
        if (key == name)
            return value;
    }
    return {};
}

// What the stand-in service sends back for one request.
struct ServiceAnswer
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain; charset=utf-8";
};

} // namespace DevService
