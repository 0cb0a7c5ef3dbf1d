#include "ui/glyphs.h"

#include <QFontDatabase>

bool Glyphs::loadFont()
{
    static const bool loaded = QFontDatabase::addApplicationFont(fontFile) >= 0;
    return loaded;
}

char32_t Glyphs::materialCodePoint(char32_t myGlyph)
{
    switch (myGlyph) {
    case clientArrived:
        return 0xE174; // how_to_reg
    case animal:
        return 0xE574; // category
    case service:
        return 0xE14E; // content_cut
    case dog:
        return 0xE91D; // pets
    case cat:
        return 0xE799; // cruelty_free
    default:
        return 0;
    }
}

QString Glyphs::textFor(char32_t myGlyph)
{
    const char32_t codePoint = materialCodePoint(myGlyph);
    return codePoint == 0 ? QString() : QString::fromUcs4(&codePoint, 1);
}
