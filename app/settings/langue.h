#pragma once

#include <QString>

// Texts of the application that several screens may show.
class Langue
{
public:
    // The body of a shared CSV file: how to open it in Excel with its accents intact.
    [[nodiscard]] static QString exportCSVBody();
};
