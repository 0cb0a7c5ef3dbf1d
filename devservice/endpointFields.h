#pragma once

#include "serviceAnswer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace DevService {

// How an endpoint answers, which decides how it says that a request is malformed.
enum class AnswerForm {
    RecordList,   // a JSON array; a malformed request gets status 400 and a text
    SaveAnswer,   // free text with "succes" or "doublon"
    ActionAnswer, // free text, refused when it contains "error"
    FieldAnswer,  // fields separated by "~", refused when it contains "error"
};

// The form fields that the app posts to one endpoint, in their order, after "license".
struct EndpointFields
{
    QString endpoint;
    AnswerForm form;
    QStringList fields;
};

// Every endpoint of the web service.
[[nodiscard]] const QList<EndpointFields> &endpointFields();
[[nodiscard]] const EndpointFields *findEndpointFields(const QString &endpoint);

// What is wrong with the names of a posted form, "license" first then `expected` in order:
// the unknown, repeated and missing fields, else the first field out of place; nothing when
// the names are right.
[[nodiscard]] std::optional<QString> formFault(const QStringList &expected,
                                               const FormFields &posted);

// The answer to a malformed request, in the endpoint's form.
[[nodiscard]] ServiceAnswer formFaultAnswer(AnswerForm form, const QString &fault);

} // namespace DevService
