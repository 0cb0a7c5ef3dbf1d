#pragma once

#include "core/stateProperty.h"
#include "search/searchTabs.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class CalendarOpeners;
class WebService;

// The main screen's search tabs "Client", "Race" and "Soins": their lists, the text of their
// fields and the text each sends, the key their requests carry, and the record pages that a
// choice in them opens.
class CalendarSearchTabs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen makes its search tabs.")

    // The text of each tab's field.
    KAVIREL_PROPERTY(QString, controllerClient, setControllerClient)
    KAVIREL_PROPERTY(QString, controllerRace, setControllerRace)
    KAVIREL_PROPERTY(QString, controllerSoins, setControllerSoins)
    // The text each tab sends: its field's as it was last typed, sent again once a record page
    // opened from the tab closes saved.
    KAVIREL_PROPERTY(QString, filtreClient, setFiltreClient)
    KAVIREL_PROPERTY(QString, filtreRace, setFiltreRace)
    KAVIREL_PROPERTY(QString, filtreSoins, setFiltreSoins)

    Q_PROPERTY(ClientSearch *clientSearch READ clientSearch CONSTANT)
    Q_PROPERTY(RaceSearch *raceSearch READ raceSearch CONSTANT)
    Q_PROPERTY(SoinsSearch *soinsSearch READ soinsSearch CONSTANT)

public:
    enum class Tab { Client, Race, Soins };

    CalendarSearchTabs(WebService &webService, CalendarOpeners &openers, QObject *parent = nullptr);

    [[nodiscard]] ClientSearch *clientSearch() { return &m_clientSearch; }
    [[nodiscard]] RaceSearch *raceSearch() { return &m_raceSearch; }
    [[nodiscard]] SoinsSearch *soinsSearch() { return &m_soinsSearch; }

    // The key from the main screen's re-check on.
    void setLicenseKey(const QString &key);

    [[nodiscard]] static QString hint(Tab tab);
    [[nodiscard]] const QString &fieldText(Tab tab) const;
    // A change of the tab's field: its text is the one it sends from then on.
    void setFieldText(Tab tab, const QString &text);
    // The text of the tab's field is the one it sends from then on.
    void sendFieldText(Tab tab);
    // The tab asks the service again with the text it sends, showing the ring alone until the
    // answer (`restart`) or over its list (`refresh`).
    void restart(Tab tab);
    void refresh(Tab tab);

private:
    // What differs from one tab to the next, beside its list.
    struct Parts
    {
        QString hint;
        SearchTabState &(*list)(CalendarSearchTabs &);
        QString CalendarSearchTabs::*fieldText;
        void (CalendarSearchTabs::*setFieldText)(const QString &);
        QString CalendarSearchTabs::*sentText;
        void (CalendarSearchTabs::*setSentText)(const QString &);
    };

    [[nodiscard]] static const Parts &parts(Tab tab);

    ClientSearch m_clientSearch;
    RaceSearch m_raceSearch;
    SoinsSearch m_soinsSearch;
};
