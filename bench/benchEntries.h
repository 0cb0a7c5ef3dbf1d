#pragma once

#include "records/casehoraire.h"

#include <QByteArray>
#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

// A groomer's calendar as the web service sends it: every key of an entry with French texts,
// `perDay` entries a day from the first day on, between 08:00 and 18:00 so that neighbours
// overlap, of the kinds of a real salon in plausible shares (mostly appointments, one in ten of
// them cancelled, some sales, hours, vacations, days off, reminders and notes of the day).
namespace BenchEntries {

using namespace Qt::StringLiterals;

inline QString kindOf(int index)
{
    static const QStringList kinds{u"1"_s,  u"1"_s,   u"1"_s,   u"1"_s,  u"1"_s,  u"1"_s,  u"1"_s,
                                   u"1"_s,  u"1"_s,   u"0"_s,   u"-1"_s, u"-2"_s, u"-4"_s, u"-5"_s,
                                   u"-6"_s, u"-98"_s, u"-99"_s, u"1"_s,  u"1"_s,  u"1"_s};
    return kinds.at(index % kinds.size());
}

// The entry at `index`, the `slot`th of its day. `tag` goes into its texts, so that calendars
// made with different tags share no text.
inline QJsonObject entry(int index, QDate day, int slot, const QString &tag = {})
{
    static const QStringList firstNames{u"Élise"_s,  u"François"_s,  u"Geneviève"_s,
                                        u"Jérôme"_s, u"Marie-Ève"_s, u"Benoît"_s};
    static const QStringList lastNames{u"Tremblay"_s, u"Gagnon"_s,   u"Côté"_s,
                                       u"Bélanger"_s, u"Lévesque"_s, u"Bouchard"_s};
    static const QStringList animals{u"Pistache"_s, u"Câline"_s,    u"Noisette"_s,
                                     u"Réglisse"_s, u"Frimousse"_s, u"Ti-Loup"_s};
    static const QStringList services{u"Toilettage complet"_s, u"Bain et brossage"_s,
                                      u"Coupe des griffes"_s, u"Tonte d'été"_s};
    const QString kind = kindOf(index);
    const int client = (index * 7) % 400;
    const double start = 8 + (slot % 20) * 0.5;
    QJsonObject object;
    for (const auto &field : CaseHoraire().toJson())
        object.insert(field.first, QJsonValue::Null);
    const auto set = [&object](const QString &key, const QString &value) {
        object.insert(key, value);
    };
    set(u"typeCase"_s, kind);
    set(u"idCaseHoraire"_s, QString::number(100'000 + index));
    set(u"idClient"_s, QString::number(client));
    set(u"prenomClient"_s, firstNames.at(client % firstNames.size()));
    set(u"nomClient"_s, lastNames.at(client / 7 % lastNames.size()) + tag);
    set(u"idAnimal"_s, QString::number(client * 2));
    set(u"nomAnimal"_s, animals.at(client % animals.size()));
    set(u"nomFr"_s, u"Caniche royal"_s);
    set(u"idStatut"_s, kind == "1"_L1 && index % 10 == 3 ? u"99"_s : u"3"_s);
    set(u"dateJour"_s, day.toString(Qt::ISODate));
    set(u"dateJourYear"_s, QString::number(day.year()));
    set(u"dateJourMonth"_s, QString::number(day.month()));
    set(u"dateJourDay"_s, QString::number(day.day()));
    set(u"hreDebut"_s, QString::number(start));
    set(u"hreFin"_s, QString::number(start + 0.75 + (index % 4) * 0.25));
    set(u"idSoins"_s, QString::number(index % 4 + 1));
    set(u"codeSoins"_s, u"TC"_s);
    set(u"descFr"_s, services.at(index % services.size()));
    set(u"idEspece"_s, u"1"_s);
    set(u"proprioPresent"_s, u"0"_s);
    set(u"couleur"_s, u"#39c9bb"_s);
    set(u"descCouleur"_s, u"turquoise"_s);
    set(u"prenomToiletteur"_s, u"Marie"_s);
    set(u"nomToiletteur"_s, u"Roy"_s);
    set(u"note"_s, u"Mord parfois, museler pour les griffes."_s);
    set(u"codeDifficulte"_s, u"2"_s);
    set(u"codeDegriffe"_s, u"0"_s);
    const QString phone = u"514555%1"_s.arg(client, 4, 10, QChar(u'0'));
    set(u"tel"_s, phone);
    set(u"telCell"_s, phone);
    set(u"telMaison"_s, u"450555%1"_s.arg(client, 4, 10, QChar(u'0')));
    set(u"tarifExtra"_s, u"0.00"_s);
    set(u"soinsTempsExtra"_s, u"0"_s);
    set(u"tarifEstime"_s, u"65.00"_s);
    set(u"tarifDeBase"_s, u"55.00"_s);
    set(u"tempsDeBase"_s, u"1.5"_s);
    set(u"noteClient"_s, u"Préfère les rendez-vous du matin."_s);
    set(u"noteClient2"_s, u""_s);
    set(u"noteClient3"_s, u""_s);
    set(u"noteClient4"_s, u""_s);
    set(u"idToiletteur"_s, u"1"_s);
    set(u"codeToiletteur"_s, u"MR"_s);
    set(u"codeDisplay"_s, u"TC"_s);
    set(u"noteRDV"_s, index % 3 == 0 ? u"Apporter la laisse"_s + tag : QString());
    set(u"prixFinal"_s, QString::number(40 + index % 60) + u".00"_s);
    set(u"prixAvTx"_s, QString::number((40 + index % 60) * 1.14975, 'f', 2));
    set(u"tauxTPS"_s, u"0.05"_s);
    set(u"tauxTVQ"_s, u"0.09975"_s);
    set(u"adresseDep"_s, u"%1, rue des Érables, Québec"_s.arg(client));
    set(u"courriel"_s, u"client%1@exemple.ca"_s.arg(client));
    set(u"descSoins"_s, services.at(index % services.size()));
    return object;
}

// `count` entries, `perDay` a day from `firstDay` on.
inline QByteArray answer(QDate firstDay, int perDay, int count, const QString &tag = {})
{
    QByteArray bytes = "[";
    for (int index = 0; index < count; ++index) {
        if (index > 0)
            bytes += ',';
        bytes += QJsonDocument(entry(index, firstDay.addDays(index / perDay), index % perDay, tag))
                     .toJson(QJsonDocument::Compact);
    }
    return bytes + ']';
}

// As many entries as make about `size` bytes.
inline QByteArray answerOfSize(QDate firstDay, int perDay, qsizetype size)
{
    const qsizetype entrySize = answer(firstDay, perDay, 1).size();
    return answer(firstDay, perDay, int(size / entrySize));
}

} // namespace BenchEntries
