#include "settings/paramAppPage.h"

#include "core/utils.h"
#include "net/endpoints.h"
#include "records/paramAppInfo.h"
#include "ui/appContext.h"

#include <QRegularExpression>
#include <array>

using namespace Qt::StringLiterals;

struct ParamAppPageState::FieldAccess
{
    const QString &(ParamAppPageState::*get)() const;
    void (ParamAppPageState::*set)(const QString &);
    OptionalText ParamAppInfo::*readFrom;
    QString sentAs;
    bool typed;
};

namespace {

using Field = ParamAppPageState::Field;

// The order of the save request's fields, after "license".
constexpr std::array sendOrder{
    Field::AfficherAdresse, Field::HeureRappel, Field::HreOuverture, Field::HreFermeture,
    Field::MsgConfirmation, Field::MsgRappel,   Field::MsgTermine,   Field::NoTPS,
    Field::NoTVQ,           Field::TauxTPS,     Field::TauxTVQ,      Field::NomSalon,
    Field::UrlRdv,
};

// The hours are read on a fixed day; the hour needs its two digits.
std::optional<QTime> readHour(const QString &text)
{
    static const QRegularExpression pattern(u"^[0-9]{2}:[0-9]{2}(:[0-9]{2})?$"_s);
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const QDateTime parsed =
        QDateTime::fromString(u"2000-01-01 "_s + text,
                              text.size() == 5 ? u"yyyy-MM-dd HH:mm"_s : u"yyyy-MM-dd HH:mm:ss"_s);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.time();
}

} // namespace

const ParamAppPageState::FieldAccess &ParamAppPageState::access(Field field)
{
    using S = ParamAppPageState;
    static const std::array<FieldAccess, 13> table{{
        {&S::controllerNomSalon, &S::setControllerNomSalon, &ParamAppInfo::nomSalon, u"nomSalon"_s,
         true},
        {&S::controllerUrlRdv, &S::setControllerUrlRdv, &ParamAppInfo::urlRdv, u"urlRdv"_s, true},
        {&S::controllerAfficherAdresse, &S::setControllerAfficherAdresse,
         &ParamAppInfo::afficherAdresse, u"afficherAdresse"_s, true},
        {&S::controllerHeureRappel, &S::setControllerHeureRappel, &ParamAppInfo::heureRappel,
         u"heureRappel"_s, false},
        {&S::controllerHreOuverture, &S::setControllerHreOuverture, &ParamAppInfo::hreOuverture,
         u"heureOuverture"_s, false},
        {&S::controllerHreFermeture, &S::setControllerHreFermeture, &ParamAppInfo::hreFermeture,
         u"heureFermeture"_s, false},
        {&S::controllerMsgConfirmation, &S::setControllerMsgConfirmation,
         &ParamAppInfo::msgConfirmation, u"msgConfirmation"_s, true},
        {&S::controllerMsgRappel, &S::setControllerMsgRappel, &ParamAppInfo::msgRappel,
         u"msgRappel"_s, true},
        {&S::controllerMsgTermine, &S::setControllerMsgTermine, &ParamAppInfo::msgTermine,
         u"msgTermine"_s, true},
        {&S::controllerNoTPS, &S::setControllerNoTPS, &ParamAppInfo::noTPS, u"noTPS"_s, true},
        {&S::controllerNoTVQ, &S::setControllerNoTVQ, &ParamAppInfo::noTVQ, u"noTVQ"_s, true},
        {&S::controllerTauxTPS, &S::setControllerTauxTPS, &ParamAppInfo::tauxTPS, u"tauxTPS"_s,
         true},
        {&S::controllerTauxTVQ, &S::setControllerTauxTVQ, &ParamAppInfo::tauxTVQ, u"tauxTVQ"_s,
         true},
    }};
    return table.at(static_cast<std::size_t>(field));
}

ParamAppPageState::ParamAppPageState(AppContext &context, const QString &licenseKey,
                                     QObject *parent)
    // The back action asks after edits, as the back arrow does: leaving by it must not lose
    // them silently.
    : EditingScreen(context.ui(), Options{}, parent), m_context(context),
      m_globalLicenceKey(licenseKey)
{
    fillParamApp();
}

QString ParamAppPageState::text(Field field) const
{
    return (this->*access(field).get)();
}

void ParamAppPageState::setText(Field field, const QString &text)
{
    (this->*access(field).set)(text);
}

void ParamAppPageState::typeText(Field field, const QString &text)
{
    // A focused field reports the load's fill of it as typing: what changes nothing is no edit.
    if (!access(field).typed || text == this->text(field))
        return;
    setText(field, text);
    setIsModified(true);
    if (field == Field::TauxTPS)
        setErreurTauxTPS({});
    else if (field == Field::TauxTVQ)
        setErreurTauxTVQ({});
}

void ParamAppPageState::tapHeure(Field field)
{
    if (access(field).typed)
        return;
    const std::optional<QTime> shown = readHour(text(field));
    if (!shown)
        return;
    PickerRequest::Options hourAndMinute;
    hourAndMinute.mode = PickerRequest::Mode::Time;
    hourAndMinute.wheelText = PickerRequest::WheelText::Units;
    ui().openPicker(hourAndMinute, {}, *shown,
                    {this, [this, field](const QDate &, const QTime &chosen) {
                         setText(field, chosen.toString(u"HH:mm"_s));
                         setIsModified(true);
                     }});
}

void ParamAppPageState::fillParamApp()
{
    m_context.webService().readRecords<ParamAppInfo>(
        Endpoint::getParam_V1, m_globalLicenceKey, {}, StatusRule::Any, this,
        [this](const RecordsResult<ParamAppInfo> &answer) {
            if (answer && !answer->isEmpty())
                fill(answer->constFirst());
        });
}

void ParamAppPageState::fill(const ParamAppInfo &settings)
{
    for (int index = 0; index <= static_cast<int>(Field::TauxTVQ); ++index) {
        const auto field = static_cast<Field>(index);
        if (const OptionalText &loaded = settings.*access(field).readFrom)
            setText(field, *loaded);
    }
}

bool ParamAppPageState::checkRate(Field field)
{
    const std::optional<double> rate = Utils::strToDouble(text(field));
    const bool accepted = rate && *rate > -1 && *rate < 1;
    const QString message = accepted ? QString() : rateRefused;
    if (field == Field::TauxTPS)
        setErreurTauxTPS(message);
    else
        setErreurTauxTVQ(message);
    return accepted;
}

void ParamAppPageState::save()
{
    const bool tpsAccepted = checkRate(Field::TauxTPS);
    const bool tvqAccepted = checkRate(Field::TauxTVQ);
    if (!tpsAccepted || !tvqAccepted)
        return;
    FormFields fields;
    fields.reserve(sendOrder.size());
    for (const Field field : sendOrder)
        fields.append({access(field).sentAs, text(field)});
    sendSave(m_context.webService(), Endpoint::updateParam_V2, m_globalLicenceKey, fields);
}
