#pragma once

#include <QString>
#include <optional>

namespace DevService {

class SalonStore;

struct Session
{
    qint64 groomerId = 0;
    QString accountType;
};

// The session that an access key opened, when the key is known.
[[nodiscard]] std::optional<Session> findSession(const SalonStore &store, const QString &key);
// Opens a session for a groomer and gives its new access key.
[[nodiscard]] std::optional<QString> openSession(SalonStore &store, qint64 groomerId);

[[nodiscard]] QString newPasswordSalt();
[[nodiscard]] QString passwordHash(const QString &salt, const QString &password);

} // namespace DevService
