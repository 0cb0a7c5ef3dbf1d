#pragma once

#include <QStringList>

namespace DevService::RecordKeys {

// The JSON keys of each record that the app reads, in the app's order: the one table that the
// service writes its answers with and that the tests check the app's records against.
[[nodiscard]] const QStringList &caseHoraire();
[[nodiscard]] const QStringList &client();
[[nodiscard]] const QStringList &animal();
[[nodiscard]] const QStringList &soins();
[[nodiscard]] const QStringList &race();
[[nodiscard]] const QStringList &espece();
[[nodiscard]] const QStringList &taille();
[[nodiscard]] const QStringList &statut();
[[nodiscard]] const QStringList &typeCase();
[[nodiscard]] const QStringList &paramApp();

} // namespace DevService::RecordKeys
