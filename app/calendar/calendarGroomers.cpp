#include "calendar/calendarGroomers.h"

#include "core/preferences.h"
#include "core/utils.h"
#include "net/answerForms.h"
#include "net/endpoints.h"
#include "ui/uiServices.h"

namespace {

// Places in the groomers' answer: their ids and their names.
constexpr qsizetype groomerIdsField = 1;
constexpr qsizetype groomerNamesField = 2;

} // namespace

CalendarGroomers::CalendarGroomers(WebService &webService, UiServices &ui, QObject *parent)
    : QObject(parent), m_webService(webService), m_ui(ui)
{
    m_idToiletteurConnecte = QStringLiteral("1");
    m_typeCompte = QStringLiteral("admin");
    m_idToiletteur = QStringLiteral("1");
}

void CalendarGroomers::getData_fillListToiletteuse(const QString &licenseKey)
{
    m_webService.postText(Endpoint::getToiletteurBySession, licenseKey,
                          {{QStringLiteral("idToiletteur"), m_idToiletteurConnecte},
                           {QStringLiteral("typeCompte"), m_typeCompte}},
                          StatusRule::Any, this,
                          [this](const TextResult &answer) { groomersAnswered(answer); });
}

void CalendarGroomers::groomersAnswered(const TextResult &answer)
{
    if (!answer) {
        emit listFailed();
        return;
    }
    const AnswerForm::FieldAnswer fields(*answer);
    if (!fields.has(groomerNamesField)) {
        groomersMissing();
        return;
    }
    const QStringList names = fields.list(groomerNamesField);
    const QStringList ids = fields.list(groomerIdsField);
    if (ids.isEmpty() || ids.size() != names.size()) {
        groomersMissing();
        return;
    }
    setListToiletteur(names);
    setListIdToiletteur(ids);
    // A user whose own groomer is not listed sees the first one rather than no calendar.
    const int own = std::max(0, Utils::findInArrayString(ids, m_idToiletteurConnecte));
    setNomToiletteur(names.at(own));
    setIdToiletteur(ids.at(own));
    loadSharedPref();
}

void CalendarGroomers::groomersMissing()
{
    m_ui.textToast(groomersMissingToast);
    emit listFailed();
}

void CalendarGroomers::loadSharedPref()
{
    Preferences::getString(Preferences::nomToiletteur, this,
                           [this](const Preferences::ReadResult &read) {
                               // A store that cannot be read remembers no groomer.
                               if (read)
                                   setPrefs(true);
                               const std::optional<QString> stored = read.value_or(std::nullopt);
                               onSelectToiletteuse(stored.value_or(m_nomToiletteur));
                           });
}

void CalendarGroomers::onSelectToiletteuse(const QString &name)
{
    setNomToiletteur(name);
    Preferences::setString(Preferences::nomToiletteur, name);
    // A name no longer listed shows the first groomer; the name looked for stays stored.
    const int position = Utils::findInArrayString(m_listToiletteur, name);
    showGroomerAt(position < 0 && !m_listToiletteur.isEmpty() ? 0 : position);
}

void CalendarGroomers::selectToiletteurAt(int position)
{
    if (position < 0 || position >= m_listToiletteur.size())
        return;
    Preferences::setString(Preferences::nomToiletteur, m_listToiletteur.at(position));
    showGroomerAt(position);
}

void CalendarGroomers::showGroomerAt(int position)
{
    if (position >= 0 && position < m_listToiletteur.size())
        setNomToiletteur(m_listToiletteur.at(position));
    if (position >= 0 && position < m_listIdToiletteur.size())
        setIdToiletteur(m_listIdToiletteur.at(position));
    emit groomerChosen();
}
