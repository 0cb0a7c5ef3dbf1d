#pragma once

#include "settings/extractionChoice.h"

#include <QDateTime>
#include <QtQml/qqmlregistration.h>

// The schedule screen: a model, a groomer and a period that the user can change. It sends
// nothing and saves nothing; it closes without a result.
class HorairePageState : public ExtractionChoice
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through the navigator")
public:
    inline static const QString view = QStringLiteral("settings/HorairePage");
    inline static const QString horaire = QStringLiteral("Horaire");

    // The calendar's groomer lists, as it holds them, its selected groomer and date.
    HorairePageState(UiServices &ui, const QString &licenseKey, const QStringList &listIdToiletteur,
                     const QStringList &listToiletteur, const QString &nomToiletteur,
                     const QDateTime &dateRDV, QObject *parent = nullptr);

    Q_INVOKABLE void onSelectModele(const QString &name) { onSelectExtraction(name); }

protected:
    // "enreg." and the save icon do nothing here.
    void save() override {}
};
