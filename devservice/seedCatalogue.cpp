#include "seedCatalogue.h"

namespace DevService::SeedCatalogue {

const QList<Groomer> &groomers()
{
    static const QList<Groomer> list = {
        {QStringLiteral("Marie-Ève"),
         QStringLiteral("Tremblay"),
         QStringLiteral("MET"),
         {2, 3, 4, 5, 6}},
        {QStringLiteral("Jérôme"), QStringLiteral("Gagnon"), QStringLiteral("JG"), {1, 2, 3, 4, 5}},
        {QStringLiteral("Sophie"), QStringLiteral("Côté"), QStringLiteral("SC"), {1, 3, 4, 5, 6}},
    };
    return list;
}

const QList<Status> &statuses()
{
    static const QList<Status> list = {
        {QStringLiteral("1"), QStringLiteral("Inscrit"), QStringLiteral("#800080"),
         QStringLiteral("mauve")},
        {QStringLiteral("2"), QStringLiteral("SMS de confirmation envoyé"),
         QStringLiteral("#cc8400"), QStringLiteral("orange")},
        {QStringLiteral("3"), QStringLiteral("Confirmé"), QStringLiteral("#009900"),
         QStringLiteral("vert")},
        {QStringLiteral("4"), QStringLiteral("No show"), QStringLiteral("#d21919"),
         QStringLiteral("rouge")},
        {QStringLiteral("5"), QStringLiteral("Message laissé"), QStringLiteral("#7e3f12"),
         QStringLiteral("brun")},
        {QStringLiteral("7"), QStringLiteral("Client arrivé"), QStringLiteral("#1e88e5"),
         QStringLiteral("bleu")},
        {QStringLiteral("8"), QStringLiteral("Soins terminés"), QStringLiteral("#607d8b"),
         QStringLiteral("gris-bleu")},
        {QStringLiteral("99"), QStringLiteral("Annulé"), QStringLiteral("#2f1a2f"),
         QStringLiteral("noir")},
    };
    return list;
}

// The slot editor offers the third kind first for a new slot.
const QList<SlotKind> &slotKinds()
{
    static const QList<SlotKind> list = {
        {-1, QStringLiteral("Ouverture"), QStringLiteral("#9e9e9e"), QStringLiteral("gris")},
        {-2, QStringLiteral("Fermeture"), QStringLiteral("#9e9e9e"), QStringLiteral("gris")},
        {-3, QStringLiteral("Non disponible"), QStringLiteral("#795548"), QStringLiteral("brun")},
        {-4, QStringLiteral("Vacances"), QStringLiteral("#ff9800"), QStringLiteral("orange")},
        {-5, QStringLiteral("Journée congé"), QStringLiteral("#8bc34a"),
         QStringLiteral("vert lime")},
        {-6, QStringLiteral("Pause dîner"), QStringLiteral("#607d8b"), QStringLiteral("gris-bleu")},
        {-7, QStringLiteral("Formation"), QStringLiteral("#3f51b5"), QStringLiteral("indigo")},
        {-99, QStringLiteral("Note du jour"), QStringLiteral("#f7de4a"), QStringLiteral("jaune")},
    };
    return list;
}

const QStringList &speciesNames()
{
    static const QStringList list = {QStringLiteral("Chien"), QStringLiteral("Chat")};
    return list;
}

const QList<Size> &sizes()
{
    static const QList<Size> list = {
        {QStringLiteral("Chien - Très petit"), QStringLiteral("TP"), 1, 0.0, 0},
        {QStringLiteral("Chien - Petit"), QStringLiteral("P"), 1, 0.25, 5},
        {QStringLiteral("Chien - Moyen"), QStringLiteral("M"), 1, 0.5, 10},
        {QStringLiteral("Chien - Grand"), QStringLiteral("G"), 1, 0.75, 20},
        {QStringLiteral("Chien - Géant"), QStringLiteral("XG"), 1, 1.0, 30},
        {QStringLiteral("Chat - Poil court"), QStringLiteral("C"), 2, 0.0, 0},
        {QStringLiteral("Chat - Poil long"), QStringLiteral("L"), 2, 0.5, 10},
    };
    return list;
}

namespace {

const QString scissored = QStringLiteral("[CC][CU]");
const QString stripped = QStringLiteral("[CE]");
const QString lionCut = QStringLiteral("[TL]");

} // namespace

const QList<Breed> &breeds()
{
    static const QList<Breed> list = {
        {QStringLiteral("Chihuahua"), QStringLiteral("Chihuahua"), 1, false},
        {QStringLiteral("Yorkshire terrier"), QStringLiteral("Yorkshire Terrier"), 1, true,
         scissored},
        {QStringLiteral("Poméranien"), QStringLiteral("Pomeranian"), 1, true},
        {QStringLiteral("Bichon maltais"), QStringLiteral("Maltese"), 1, true, scissored},
        {QStringLiteral("Caniche toy"), QStringLiteral("Toy Poodle"), 1, true, scissored},
        {QStringLiteral("Papillon"), QStringLiteral("Papillon"), 1, false, {}, false},
        {QStringLiteral("Shih tzu"), QStringLiteral("Shih Tzu"), 2, true, scissored},
        {QStringLiteral("Lhassa apso"), QStringLiteral("Lhasa Apso"), 2, true, scissored},
        {QStringLiteral("Bichon frisé"), QStringLiteral("Bichon Frise"), 2, true, scissored},
        {QStringLiteral("Caniche nain"), QStringLiteral("Miniature Poodle"), 2, true, scissored},
        {QStringLiteral("Schnauzer nain"), QStringLiteral("Miniature Schnauzer"), 2, false,
         stripped},
        {QStringLiteral("Cavalier King Charles"), QStringLiteral("Cavalier King Charles Spaniel"),
         2, false},
        {QStringLiteral("Westie"), QStringLiteral("West Highland White Terrier"), 2, false,
         stripped},
        {QStringLiteral("Scottish terrier"), QStringLiteral("Scottish Terrier"), 2, false,
         stripped},
        {QStringLiteral("Cairn terrier"), QStringLiteral("Cairn Terrier"), 2, false, stripped},
        {QStringLiteral("Jack Russell terrier"), QStringLiteral("Jack Russell Terrier"), 2, false,
         stripped},
        {QStringLiteral("Teckel"), QStringLiteral("Dachshund"), 2, false},
        {QStringLiteral("Bouledogue français"), QStringLiteral("French Bulldog"), 2, false},
        {QStringLiteral("Carlin"), QStringLiteral("Pug"), 2, false},
        {QStringLiteral("Havanais"), QStringLiteral("Havanese"), 2, true, scissored},
        {QStringLiteral("Coton de Tuléar"), QStringLiteral("Coton de Tulear"), 2, true, scissored},
        {QStringLiteral("Beagle"), QStringLiteral("Beagle"), 3, false},
        {QStringLiteral("Cocker américain"), QStringLiteral("American Cocker Spaniel"), 3, true,
         scissored},
        {QStringLiteral("Cocker anglais"), QStringLiteral("English Cocker Spaniel"), 3, true,
         scissored},
        {QStringLiteral("Épagneul breton"), QStringLiteral("Brittany"), 3, false},
        {QStringLiteral("Schnauzer standard"), QStringLiteral("Standard Schnauzer"), 3, false,
         stripped},
        {QStringLiteral("Border collie"), QStringLiteral("Border Collie"), 3, true},
        {QStringLiteral("Berger australien"), QStringLiteral("Australian Shepherd"), 3, true},
        {QStringLiteral("Berger des Shetland"), QStringLiteral("Shetland Sheepdog"), 3, true},
        {QStringLiteral("Welsh corgi Pembroke"), QStringLiteral("Pembroke Welsh Corgi"), 3, false},
        {QStringLiteral("Bouledogue anglais"), QStringLiteral("English Bulldog"), 3, false},
        {QStringLiteral("Springer anglais"), QStringLiteral("English Springer Spaniel"), 3, true},
        {QStringLiteral("Croisé"), QStringLiteral("Mixed Breed"), 3, false},
        {QStringLiteral("Labrador retriever"), QStringLiteral("Labrador Retriever"), 4, false},
        {QStringLiteral("Golden retriever"), QStringLiteral("Golden Retriever"), 4, true},
        {QStringLiteral("Berger allemand"), QStringLiteral("German Shepherd"), 4, true},
        {QStringLiteral("Husky sibérien"), QStringLiteral("Siberian Husky"), 4, true},
        {QStringLiteral("Boxer"), QStringLiteral("Boxer"), 4, false},
        {QStringLiteral("Caniche royal"), QStringLiteral("Standard Poodle"), 4, true, scissored},
        {QStringLiteral("Labradoodle"), QStringLiteral("Labradoodle"), 4, true, scissored},
        {QStringLiteral("Goldendoodle"), QStringLiteral("Goldendoodle"), 4, true, scissored},
        {QStringLiteral("Samoyède"), QStringLiteral("Samoyed"), 4, true},
        {QStringLiteral("Chow-chow"), QStringLiteral("Chow Chow"), 4, true},
        {QStringLiteral("Bouvier bernois"), QStringLiteral("Bernese Mountain Dog"), 5, true},
        {QStringLiteral("Terre-neuve"), QStringLiteral("Newfoundland"), 5, true},
        {QStringLiteral("Saint-Bernard"), QStringLiteral("Saint Bernard"), 5, true},
        {QStringLiteral("Grand danois"), QStringLiteral("Great Dane"), 5, false},
        {QStringLiteral("Malamute d'Alaska"),
         QStringLiteral("Alaskan Malamute"),
         5,
         true,
         {},
         false},
        {QStringLiteral("Européen"), QStringLiteral("Domestic Shorthair"), 6, false},
        {QStringLiteral("Siamois"), QStringLiteral("Siamese"), 6, false},
        {QStringLiteral("Bengal"), QStringLiteral("Bengal"), 6, false},
        {QStringLiteral("Sphynx"), QStringLiteral("Sphynx"), 6, false},
        {QStringLiteral("Abyssin"), QStringLiteral("Abyssinian"), 6, false},
        {QStringLiteral("British shorthair"), QStringLiteral("British Shorthair"), 6, false},
        {QStringLiteral("Chartreux"), QStringLiteral("Chartreux"), 6, false},
        {QStringLiteral("Persan"), QStringLiteral("Persian"), 7, true, lionCut},
        {QStringLiteral("Maine coon"), QStringLiteral("Maine Coon"), 7, true, lionCut},
        {QStringLiteral("Ragdoll"), QStringLiteral("Ragdoll"), 7, false, lionCut},
        {QStringLiteral("Himalayen"), QStringLiteral("Himalayan"), 7, true, lionCut},
        {QStringLiteral("Norvégien"), QStringLiteral("Norwegian Forest Cat"), 7, true, lionCut},
    };
    return list;
}

const QList<Soins> &soins()
{
    // code, description, species, hours, price, absolute time, absolute price, every breed, in use
    static const QList<Soins> list = {
        {QStringLiteral("CB"), QStringLiteral("Bain et séchage"), 1, 1.0, 35},
        {QStringLiteral("CT"), QStringLiteral("Toilettage complet"), 1, 2.0, 60},
        {QStringLiteral("CC"), QStringLiteral("Coupe aux ciseaux"), 1, 2.5, 75, false, false,
         false},
        {QStringLiteral("CU"), QStringLiteral("Coupe du visage et des pattes"), 1, 0.5, 20, false,
         false, false},
        {QStringLiteral("CE"), QStringLiteral("Épilation (stripping)"), 1, 2.0, 80, false, false,
         false, true, QStringLiteral("1,2")},
        {QStringLiteral("CH"), QStringLiteral("Coupe hygiénique"), 1, 0.5, 20},
        {QStringLiteral("CG"), QStringLiteral("Coupe de griffes"), 1, 0.25, 15, true, true},
        {QStringLiteral("CO"), QStringLiteral("Nettoyage des oreilles"), 1, 0.25, 10, true, true},
        {QStringLiteral("CD"), QStringLiteral("Brossage des dents"), 1, 0.25, 12, true, true},
        {QStringLiteral("CN"), QStringLiteral("Vidange des glandes anales"), 1, 0.25, 10, true,
         true},
        {QStringLiteral("CM"), QStringLiteral("Démêlage"), 1, 0.5, 25},
        {QStringLiteral("CP"), QStringLiteral("Traitement antipuces"), 1, 0.5, 20, false, true},
        {QStringLiteral("CS"), QStringLiteral("Bain spa et masque"), 1, 1.25, 45},
        {QStringLiteral("CL"), QStringLiteral("Lavage seulement"), 1, 0.75, 25},
        {QStringLiteral("CX"), QStringLiteral("Première visite du chiot"), 1, 1.0, 40, true, true},
        {QStringLiteral("CR"), QStringLiteral("Rasage complet"), 1, 1.5, 55},
        {QStringLiteral("CZ"), QStringLiteral("Forfait été (ancien)"), 1, 1.5, 50, false, false,
         true, false},
        {QStringLiteral("TB"), QStringLiteral("Bain pour chat"), 2, 1.0, 50},
        {QStringLiteral("TC"), QStringLiteral("Toilettage complet pour chat"), 2, 1.5, 70},
        {QStringLiteral("TL"), QStringLiteral("Coupe lion"), 2, 1.5, 80, false, false, false, true,
         QStringLiteral("1,3")},
        {QStringLiteral("TG"), QStringLiteral("Coupe de griffes pour chat"), 2, 0.25, 15, true,
         true},
        {QStringLiteral("TD"), QStringLiteral("Démêlage pour chat"), 2, 0.75, 35},
        {QStringLiteral("TR"), QStringLiteral("Rasage du ventre"), 2, 0.5, 25},
        {QStringLiteral("TH"), QStringLiteral("Coupe hygiénique pour chat"), 2, 0.5, 25},
        {QStringLiteral("TP"), QStringLiteral("Traitement antipuces pour chat"), 2, 0.5, 25, false,
         true},
    };
    return list;
}

} // namespace DevService::SeedCatalogue
