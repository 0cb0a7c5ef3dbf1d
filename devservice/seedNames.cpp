#include "seedCatalogue.h"

namespace DevService::SeedCatalogue {

const QStringList &firstNames()
{
    static const QStringList list = {
        QStringLiteral("Éloïse"),        QStringLiteral("Gaétan"),    QStringLiteral("Hélène"),
        QStringLiteral("Jérôme"),        QStringLiteral("Geneviève"), QStringLiteral("François"),
        QStringLiteral("Amélie"),        QStringLiteral("Stéphane"),  QStringLiteral("Mélanie"),
        QStringLiteral("Réjean"),        QStringLiteral("Josée"),     QStringLiteral("Benoît"),
        QStringLiteral("Céline"),        QStringLiteral("Frédéric"),  QStringLiteral("Chloé"),
        QStringLiteral("Étienne"),       QStringLiteral("Noémie"),    QStringLiteral("Sébastien"),
        QStringLiteral("Léa"),           QStringLiteral("Mathéo"),    QStringLiteral("Zoé"),
        QStringLiteral("Raphaël"),       QStringLiteral("Émilie"),    QStringLiteral("Félix"),
        QStringLiteral("Andrée"),        QStringLiteral("Luc"),       QStringLiteral("Nathalie"),
        QStringLiteral("Marc-André"),    QStringLiteral("Isabelle"),  QStringLiteral("Sylvain"),
        QStringLiteral("Manon"),         QStringLiteral("Olivier"),   QStringLiteral("Véronique"),
        QStringLiteral("Gilles"),        QStringLiteral("Annie"),     QStringLiteral("Pierre-Luc"),
        QStringLiteral("Marie-Claude"),  QStringLiteral("Éric"),      QStringLiteral("Julie"),
        QStringLiteral("Denis"),         QStringLiteral("Lyne"),      QStringLiteral("Yannick"),
        QStringLiteral("Karine"),        QStringLiteral("Martin"),    QStringLiteral("Sonia"),
        QStringLiteral("Jean-François"), QStringLiteral("Caroline"),  QStringLiteral("Guillaume"),
        QStringLiteral("Audrey"),        QStringLiteral("Maxime"),
    };
    return list;
}

const QStringList &lastNames()
{
    static const QStringList list = {
        QStringLiteral("Tremblay"),  QStringLiteral("Gagnon"),     QStringLiteral("Roy"),
        QStringLiteral("Côté"),      QStringLiteral("Bouchard"),   QStringLiteral("Gauthier"),
        QStringLiteral("Morin"),     QStringLiteral("Lavoie"),     QStringLiteral("Fortin"),
        QStringLiteral("Gagné"),     QStringLiteral("Ouellet"),    QStringLiteral("Pelletier"),
        QStringLiteral("Bélanger"),  QStringLiteral("Lévesque"),   QStringLiteral("Bergeron"),
        QStringLiteral("Leblanc"),   QStringLiteral("Paquette"),   QStringLiteral("Girard"),
        QStringLiteral("Simard"),    QStringLiteral("Boucher"),    QStringLiteral("Caron"),
        QStringLiteral("Beaulieu"),  QStringLiteral("Cloutier"),   QStringLiteral("Dubé"),
        QStringLiteral("Poirier"),   QStringLiteral("Fournier"),   QStringLiteral("Lapointe"),
        QStringLiteral("Leclerc"),   QStringLiteral("Lefebvre"),   QStringLiteral("Poulin"),
        QStringLiteral("Thibault"),  QStringLiteral("St-Pierre"),  QStringLiteral("Nadeau"),
        QStringLiteral("Martin"),    QStringLiteral("Landry"),     QStringLiteral("Martel"),
        QStringLiteral("Bédard"),    QStringLiteral("Grenier"),    QStringLiteral("Lessard"),
        QStringLiteral("Bernier"),   QStringLiteral("Richard"),    QStringLiteral("Michaud"),
        QStringLiteral("Hébert"),    QStringLiteral("Desjardins"), QStringLiteral("Couture"),
        QStringLiteral("Turcotte"),  QStringLiteral("Lachance"),   QStringLiteral("Parent"),
        QStringLiteral("Blais"),     QStringLiteral("Gosselin"),   QStringLiteral("Savard"),
        QStringLiteral("Proulx"),    QStringLiteral("Beaudoin"),   QStringLiteral("Demers"),
        QStringLiteral("Perron"),    QStringLiteral("Boudreau"),   QStringLiteral("Vachon"),
        QStringLiteral("Labbé"),     QStringLiteral("Marcotte"),   QStringLiteral("Pépin"),
        QStringLiteral("Thériault"), QStringLiteral("D'Amours"),
    };
    return list;
}

const QStringList &streets()
{
    static const QStringList list = {
        QStringLiteral("rue Saint-Jean"),
        QStringLiteral("avenue Cartier"),
        QStringLiteral("boulevard René-Lévesque Ouest"),
        QStringLiteral("rue de la Couronne"),
        QStringLiteral("chemin Sainte-Foy"),
        QStringLiteral("avenue Maguire"),
        QStringLiteral("rue Saint-Joseph Est"),
        QStringLiteral("boulevard Charest Ouest"),
        QStringLiteral("avenue Myrand"),
        QStringLiteral("rue des Érables"),
        QStringLiteral("3e Avenue"),
        QStringLiteral("boulevard Henri-Bourassa"),
        QStringLiteral("avenue Royale"),
        QStringLiteral("rue Saint-Vallier Ouest"),
        QStringLiteral("chemin des Quatre-Bourgeois"),
        QStringLiteral("rue de l'Église"),
        QStringLiteral("avenue du Bourg-Royal"),
    };
    return list;
}

const QStringList &towns()
{
    static const QStringList list = {
        QStringLiteral("Québec, QC G1R 1N4"),
        QStringLiteral("Québec, QC G1S 2K9"),
        QStringLiteral("Québec, QC G1L 3T5"),
        QStringLiteral("Lévis, QC G6V 6Z3"),
        QStringLiteral("L'Ancienne-Lorette, QC G2E 3L9"),
        QStringLiteral("Beauport, QC G1E 4R2"),
        QStringLiteral("Charlesbourg, QC G1H 2C7"),
        QStringLiteral("Sainte-Foy, QC G1V 4G5"),
    };
    return list;
}

const QStringList &animalNames()
{
    static const QStringList list = {
        QStringLiteral("Max"),      QStringLiteral("Bella"),    QStringLiteral("Charlie"),
        QStringLiteral("Luna"),     QStringLiteral("Rocky"),    QStringLiteral("Coco"),
        QStringLiteral("Milo"),     QStringLiteral("Daisy"),    QStringLiteral("Oscar"),
        QStringLiteral("Chloé"),    QStringLiteral("Filou"),    QStringLiteral("Gribouille"),
        QStringLiteral("Pepsi"),    QStringLiteral("Caramel"),  QStringLiteral("Moka"),
        QStringLiteral("Biscuit"),  QStringLiteral("Noisette"), QStringLiteral("Praline"),
        QStringLiteral("Tofu"),     QStringLiteral("Ti-Loup"),  QStringLiteral("Princesse"),
        QStringLiteral("Nala"),     QStringLiteral("Simba"),    QStringLiteral("Minou"),
        QStringLiteral("Félix"),    QStringLiteral("Cannelle"), QStringLiteral("Pistache"),
        QStringLiteral("Réglisse"), QStringLiteral("Gaïa"),     QStringLiteral("Éclair"),
        QStringLiteral("Zeus"),     QStringLiteral("Rex"),      QStringLiteral("Kiwi"),
        QStringLiteral("Maya"),     QStringLiteral("Lola"),     QStringLiteral("Ruby"),
        QStringLiteral("Teddy"),    QStringLiteral("Bijou"),    QStringLiteral("Poutine"),
        QStringLiteral("Sushi"),
    };
    return list;
}

const QStringList &clientNotes()
{
    static const QStringList list = {
        QStringLiteral("Préfère les rendez-vous le matin"),
        QStringLiteral("Paie comptant"),
        QStringLiteral("Appeler au cellulaire seulement"),
        QStringLiteral("Client depuis l'ouverture du salon"),
        QStringLiteral("Demande toujours Marie-Ève"),
        QStringLiteral("Arrive souvent en retard"),
        QStringLiteral("Stationnement à l'arrière, porte de côté"),
    };
    return list;
}

const QStringList &animalNotes()
{
    static const QStringList list = {
        QStringLiteral("Mord quand on touche les pattes arrière"),
        QStringLiteral("Très calme, adore le bain"),
        QStringLiteral("Peur du séchoir — sécher à la serviette"),
        QStringLiteral("Peau sensible : shampoing hypoallergénique"),
        QStringLiteral("Museler pour les griffes"),
        QStringLiteral("Coupe courte l'été, longue l'hiver"),
    };
    return list;
}

const QStringList &appointmentNotes()
{
    static const QStringList list = {
        QStringLiteral("Coupe un peu plus courte que la dernière fois"),
        QStringLiteral("Apporte son propre shampoing"),
        QStringLiteral("Rappeler la veille"),
        QStringLiteral("Le propriétaire attend sur place"),
        QStringLiteral("Nœuds derrière les oreilles"),
    };
    return list;
}

const QStringList &dayNotes()
{
    static const QStringList list = {
        QStringLiteral("Livraison de shampoing en après-midi"),
        QStringLiteral("Réunion d'équipe à 8 h"),
        QStringLiteral("Nettoyer les cages à fond"),
        QStringLiteral("Commander des rubans"),
        QStringLiteral("Technicien pour le séchoir"),
    };
    return list;
}

} // namespace DevService::SeedCatalogue
