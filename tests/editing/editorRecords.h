#pragma once

#include "editorTesting.h"

// The records the editor's tests script the stand-in with, and the steps that bring a new
// appointment to a chosen service or to a savable form.
namespace EditorRecords {

using namespace Qt::StringLiterals;
using Opening = OpenedEditor::Opening;

inline QJsonArray clients()
{
    return {
        record({{"idClient", "11"},
                {"prenomClient", "Éloïse"},
                {"nomClient", "Tremblay"},
                {"telMaison", "5145550123"},
                {"telCell", ""},
                {"animaux", "Max"}}),
        record({{"idClient", "12"},
                {"prenomClient", "Marc"},
                {"nomClient", "Gagnon"},
                {"telMaison", "4505550000"},
                {"telCell", "5149990000"},
                {"note", "chat nerveux"}}),
        record({{"idClient", "13"},
                {"prenomClient", "Luc"},
                {"nomClient", "Roy"},
                {"telMaison", "8195550000"},
                {"telCell", ""},
                {"animaux", "Tremblotte"}}),
    };
}

inline QJsonArray breeds()
{
    return {
        record({{"idRace", "4"},
                {"nomRaceFr", "Caniche"},
                {"tempsExtra", "0.25"},
                {"tarifExtra", "5"}}),
        record({{"idRace", "5"},
                {"nomRaceFr", "Cane Corso"},
                {"tempsExtra", "0.5"},
                {"tarifExtra", "10"}}),
        record(
            {{"idRace", "6"}, {"nomRaceFr", "Épagneul"}, {"tempsExtra", "0"}, {"tarifExtra", "0"}}),
    };
}

inline QJsonArray services(const char *tempsAbsolu = "0", const char *tarifAbsolu = "0")
{
    return {record({{"idSoins", "9"},
                    {"codeDisplay", "CB"},
                    {"soinsTempsExtra", "1.5"},
                    {"tarifExtra", "35"},
                    {"tempsAbsolu", tempsAbsolu},
                    {"tarifAbsolu", tarifAbsolu}})};
}

// Max twice (positions 0 and 2), then the element standing for a new animal.
inline QJsonArray animals()
{
    return {
        record({{"idAnimal", "31"},
                {"nomAnimal", "Max"},
                {"nomRace", "Cane Corso"},
                {"note", "premier"},
                {"tarifExtra", "3"},
                {"soinsTempsExtra", "0"}}),
        record({{"idAnimal", "32"}, {"nomAnimal", "Rex"}, {"nomRace", "Caniche"}}),
        record({{"idAnimal", "33"},
                {"nomAnimal", "Max"},
                {"nomRace", "Caniche"},
                {"note", "second"},
                {"tarifExtra", ""},
                {"soinsTempsExtra", "0.25"}}),
        record({{"idAnimal", "0"},
                {"nomAnimal", ""},
                {"nomRace", ""},
                {"soinsTempsExtra", "0"},
                {"tarifExtra", "0"}}),
    };
}

// A new appointment with the breeds loaded, an animal named Rex whose extras are given, the
// breed Caniche committed and the service CB chosen.
inline void chooseService(OpenedEditor &editor, const Opening &opening, const QString &minutesExtra,
                          const QString &priceExtra, const char *tempsAbsolu = "0",
                          const char *tarifAbsolu = "0")
{
    editor.answer(Endpoint::getRace, breeds());
    editor.answer(Endpoint::getSoinsByRaceToiletteur, services(tempsAbsolu, tarifAbsolu));
    editor.open(opening);
    CaseHorairePageState &state = *editor.screen;
    QTRY_COMPARE(state.listRaceInfo().size(), 3);
    state.setControllerNomAnimal(u"Rex"_s);
    state.setControllerTempsExtra(minutesExtra);
    state.setControllerTarifExtra(priceExtra);
    OpenedEditor::typeAndLeave(state.controllerRace(), u"caniche"_s);
    QTRY_COMPARE(state.listCodeSoins(), QStringList{u"CB"_s});
    state.selectSoinsAt(0);
}

// A new appointment ready to save: a new client with a cell number, Rex, 90 minutes at 9:30.
inline void fillSavable(OpenedEditor &editor, const Opening &opening = {})
{
    chooseService(editor, opening, u"0"_s, u"0.00"_s, "1");
    CaseHorairePageState &state = *editor.screen;
    state.controllerTelCell()->setTextQuietly(u"5145550199"_s);
    state.setControllerPrenom(u"Zoé"_s);
    state.setControllerNom(u"Côté"_s);
}

// Appointment 77 of client 11 for Max, with the service CB, over the values given.
inline QJsonObject
appointment(std::initializer_list<std::pair<const char *, const char *>> over = {})
{
    QJsonObject entry = record({{"idCaseHoraire", "77"},
                                {"idClient", "11"},
                                {"dateJour", "2024-05-01"},
                                {"hreDebut", "9.5"},
                                {"hreFin", "11"},
                                {"prixFinal", "45"},
                                {"prixAvTx", "51.74"},
                                {"codeDisplay", "CB"},
                                {"nomAnimal", "Max"},
                                {"telMaison", "5145550123"},
                                {"prenomClient", "Éloïse"},
                                {"nomClient", "Tremblay"},
                                {"tarifExtra", "0"},
                                {"soinsTempsExtra", "0.25"}});
    for (const auto &[key, value] : over)
        entry.insert(QLatin1String(key), QString::fromUtf8(value));
    return entry;
}

// The editor opened on an appointment, once its animal, breed and services are in: it can be
// saved as it stands.
inline void openAppointment(OpenedEditor &editor, const QJsonObject &entry = appointment())
{
    editor.answer(Endpoint::getRace, breeds());
    editor.answer(Endpoint::getAnimalFromClientV1, animals());
    editor.answer(Endpoint::getSoinsByRaceToiletteur, services());
    editor.answer(Endpoint::getCaseHoraireById, {entry});
    editor.open({.idCaseHoraire = u"77"_s, .dateRDV = std::nullopt});
    QTRY_COMPARE(editor.screen->listNomAnimal().size(), 4);
    QTRY_COMPARE(editor.screen->listCodeSoins(), QStringList{u"CB"_s});
}

inline QStringList fieldNames(const QList<DevService::FormFields> &requests, qsizetype index)
{
    QStringList found;
    for (const auto &[name, value] : requests.value(index))
        found.append(name);
    return found;
}

} // namespace EditorRecords
