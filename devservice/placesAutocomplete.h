#pragma once

#include "serviceAnswer.h"

#include <QStringList>
#include <QUrlQuery>

namespace DevService {

// A stand-in for the address autocomplete web service: GET on its path, answering in its JSON
// form from a few hundred seeded Québec addresses.
namespace PlacesAutocomplete {

inline const QString path = QStringLiteral("/maps/api/place/autocomplete/json");
// The key the stand-in accepts unless told another: 39 letters, digits and underscores.
inline const QString defaultKey = QStringLiteral("kavirel_devservice_places_key_000000001");

// The seeded addresses, each as "<number> <street>, <city>, QC, Canada".
[[nodiscard]] const QStringList &addresses();

// The answer to one query: the addresses that the input begins, ignoring case and accents
// (also without their civic number), at most five; an error for a wrong key or no input.
[[nodiscard]] ServiceAnswer answer(const QUrlQuery &query, const QString &acceptedKey);

} // namespace PlacesAutocomplete
} // namespace DevService
