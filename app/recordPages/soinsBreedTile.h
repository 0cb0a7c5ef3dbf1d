#pragma once

#include "records/raceInfo.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What one breed's tile of the service record shows.
struct SoinsBreedTile
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString badge MEMBER badge)
    Q_PROPERTY(bool ticked MEMBER ticked)
public:
    QString title;
    // "Temps : 00h15", a line break, "Tarif :    12.00".
    QString subtitle;
    // The first letter of the breed's size code; empty when the breed has none.
    QString badge;
    bool ticked = false;

    [[nodiscard]] static SoinsBreedTile of(const RaceInfo &race, bool ticked);

    friend bool operator==(const SoinsBreedTile &, const SoinsBreedTile &) = default;
};
