#include "settings/langue.h"

QString Langue::exportCSVBody()
{
    return QStringLiteral(
        "Fichier d'exportation compatible avec Excel.\n"
        "Si les caractères accentuées ne s'affichent pas bien dans Excel, suivre les étapes "
        "suivantes: \n"
        "1. Fermer le fichier s'il est encore ouvert dans Excel1. Ouvrir Bloc-note (Notepad en "
        "anglais)\n"
        "2. Faire Fichier > Ouvrir et choisir le fichier CSV d'exportation \n"
        "3. Faire Fichier > Enregistrer sous ...\n"
        "4. Modifier Encodge UTF-8 pour ANSI\n"
        "5. Cliquer Enregistrer \n"
        "6. Ouvrir le fichier avec Excel, les accents devraient s'afficher correctement.");
}
