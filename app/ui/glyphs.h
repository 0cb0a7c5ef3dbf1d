#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The application's icon glyphs, named by their code points in the MyGlyphApp family, drawn
// with pictures of the Material Icons font that the module bundles. The one place where the
// two meet.
class Glyphs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)
public:
    static constexpr char32_t clientArrived = 0xF11E;
    static constexpr char32_t animal = 0xE800;
    static constexpr char32_t service = 0xE801;
    static constexpr char32_t dog = 0xF6D3;
    static constexpr char32_t cat = 0xF6BE;

    inline static const QString fontFile =
        QStringLiteral(":/Kavirel/fonts/MaterialIcons-Regular.ttf");

    explicit Glyphs(QObject *parent = nullptr) : QObject(parent) {}

    // Registers the bundled icon font with the application; false when it cannot be read.
    static bool loadFont();
    // The font is registered the first time a view asks for its family.
    [[nodiscard]] static QString family()
    {
        loadFont();
        return QStringLiteral("Material Icons");
    }
    // The Material Icons code point standing for a MyGlyphApp one; 0 when none is mapped.
    [[nodiscard]] static char32_t materialCodePoint(char32_t myGlyph);
    // The text to show in the icon family for a MyGlyphApp code point; empty when none is mapped.
    [[nodiscard]] static QString textFor(char32_t myGlyph);
    Q_INVOKABLE [[nodiscard]] QString text(int myGlyph) const
    {
        return textFor(static_cast<char32_t>(myGlyph));
    }
};
