#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The salon's colours, held once: C++ reads them as Theme::primary(), the views as Theme.primary.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor strip READ strip CONSTANT)
    Q_PROPERTY(QColor button READ button CONSTANT)
    Q_PROPERTY(QColor rose READ rose CONSTANT)
    Q_PROPERTY(QColor roseTop READ roseTop CONSTANT)
    Q_PROPERTY(QColor grey READ grey CONSTANT)
    Q_PROPERTY(QColor blue READ blue CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)
    Q_PROPERTY(QColor editingScrim READ editingScrim CONSTANT)
    Q_PROPERTY(QColor richAlertScrim READ richAlertScrim CONSTANT)
    Q_PROPERTY(QColor toastBackground READ toastBackground CONSTANT)
    Q_PROPERTY(QColor failure READ failure CONSTANT)
    Q_PROPERTY(QColor hintOnPrimary READ hintOnPrimary CONSTANT)
    Q_PROPERTY(QColor pressedOnColour READ pressedOnColour CONSTANT)
    Q_PROPERTY(QColor fieldText READ fieldText CONSTANT)
    Q_PROPERTY(QColor fieldDisabled READ fieldDisabled CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor dogTeal READ dogTeal CONSTANT)
    Q_PROPERTY(QColor suggestion READ suggestion CONSTANT)
    Q_PROPERTY(QColor computedText READ computedText CONSTANT)
    Q_PROPERTY(QColor onSuggestion READ onSuggestion CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor onSurface READ onSurface CONSTANT)
    Q_PROPERTY(QColor pressedOnSurface READ pressedOnSurface CONSTANT)
public:
    explicit Theme(QObject *parent = nullptr) : QObject(parent) {}

    // Purple: app bars, titles, progress indicators.
    [[nodiscard]] static QColor primary() { return QColor::fromRgba(0xFF800080); }
    // Teal.
    [[nodiscard]] static QColor accent() { return QColor::fromRgba(0xFF39C9BB); }
    // Texts and icons over the primary colour.
    [[nodiscard]] static QColor onPrimary() { return QColor::fromRgba(0xFFFFFFFF); }
    // The title strips of the forms and the reminders' menu.
    [[nodiscard]] static QColor strip() { return QColor::fromRgba(0xFF993299); }
    // The calendar's floating buttons and menus.
    [[nodiscard]] static QColor button() { return QColor::fromRgba(0xFF94004A); }
    // The login button's gradient end and the decorative shape's foot.
    [[nodiscard]] static QColor rose() { return QColor::fromRgba(0xFFCA2C92); }
    // The decorative shape's head.
    [[nodiscard]] static QColor roseTop() { return QColor::fromRgba(0xFFD83365); }
    // The toolkit's grey and blue: dialogs' plain buttons and actions.
    [[nodiscard]] static QColor grey() { return QColor::fromRgba(0xFF9E9E9E); }
    [[nodiscard]] static QColor blue() { return QColor::fromRgba(0xFF2196F3); }
    // Half-opaque black: over the login form while it waits, and behind a modal dialog.
    [[nodiscard]] static QColor scrim() { return QColor::fromRgba(0x80000000); }
    // Dark grey at 40 % over an editing screen's body while it waits.
    [[nodiscard]] static QColor editingScrim() { return QColor::fromRgba(0x66212121); }
    // Black at 87 % behind the rich alert.
    [[nodiscard]] static QColor richAlertScrim() { return QColor::fromRgba(0xDE000000); }
    [[nodiscard]] static QColor toastBackground() { return QColor::fromRgba(0xCC333333); }
    // Red: the calendar's refresh button after a failed load.
    [[nodiscard]] static QColor failure() { return QColor::fromRgba(0xFFF44336); }
    // White at 70 %: a hint over the primary colour.
    [[nodiscard]] static QColor hintOnPrimary() { return QColor::fromRgba(0xB3FFFFFF); }
    // White at 20 %: a pressed entry over a coloured background.
    [[nodiscard]] static QColor pressedOnColour() { return QColor::fromRgba(0x33FFFFFF); }
    // A usable form field's text, and the light grey of a field and its icons while unusable.
    [[nodiscard]] static QColor fieldText() { return QColor::fromRgba(0xFF000000); }
    [[nodiscard]] static QColor fieldDisabled() { return QColor::fromRgba(0xFFEEEEEE); }
    // The message under a field whose value is refused.
    [[nodiscard]] static QColor error() { return QColor::fromRgba(0xFFD32F2F); }
    // The toolkit's green: the search list's phone button.
    [[nodiscard]] static QColor green() { return QColor::fromRgba(0xFF4CAF50); }
    // The toolkit's teal: the avatar of a service for dogs.
    [[nodiscard]] static QColor dogTeal() { return QColor::fromRgba(0xFF009688); }
    // Light blue: the tiles of the phone and breed suggestions, drawn in black.
    [[nodiscard]] static QColor suggestion() { return QColor::fromRgba(0xFFBBDEFB); }
    [[nodiscard]] static QColor onSuggestion() { return QColor::fromRgba(0xFF000000); }
    // Grey: a field the form computes and the user does not type in.
    [[nodiscard]] static QColor computedText() { return QColor::fromRgba(0xFF757575); }
    // White popup menus, their black text, and a pressed entry on them.
    [[nodiscard]] static QColor surface() { return QColor::fromRgba(0xFFFFFFFF); }
    [[nodiscard]] static QColor onSurface() { return QColor::fromRgba(0xDD000000); }
    [[nodiscard]] static QColor pressedOnSurface() { return QColor::fromRgba(0x1F000000); }
};
