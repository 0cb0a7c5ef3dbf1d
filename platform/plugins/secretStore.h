#pragma once

#include "../platformExport.h"

#include <QString>
#include <functional>

// The platform's secret store as the preferences plugin sees it: texts under keys. Each call
// answers once, later, on the UI thread. A locked store may ask the user to unlock it.
class PLATFORM_EXPORT SecretStore
{
public:
    enum class Outcome {
        // Read: the text was found. Write or removal: done.
        Done,
        // Read: nothing is stored under the key.
        Missing,
        // No store answered, or the user cancelled its unlock prompt.
        Unavailable,
    };
    using Answer = std::function<void(Outcome, const QString &text)>;

    virtual ~SecretStore() = default;
    virtual void read(const QString &key, Answer answer) = 0;
    virtual void write(const QString &key, const QString &value, Answer answer) = 0;
    virtual void remove(const QString &key, Answer answer) = 0;
};
