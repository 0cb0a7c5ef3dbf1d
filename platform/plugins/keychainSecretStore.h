#pragma once

#include "secretStore.h"

#include <memory>

// The desktop's secret store through QtKeychain (the Secret Service on Linux).
class KeychainSecretStore : public SecretStore,
                            public std::enable_shared_from_this<KeychainSecretStore>
{
public:
    explicit KeychainSecretStore(QString service);

    void read(const QString &key, Answer answer) override;
    void write(const QString &key, const QString &value, Answer answer) override;
    void remove(const QString &key, Answer answer) override;

private:
    // QtKeychain reports an unlock prompt that the user cancelled as a missing entry: the
    // entry is then still there, locked. Asks the Secret Service without unlocking anything.
    void answerMissingOrLocked(const QString &key, Answer answer);

    QString m_service;
};
