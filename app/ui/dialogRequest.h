#pragma once

#include "core/contextCallback.h"
#include "ui/dialogContent.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// One modal dialog that a screen asked for. The view presents it and reports the user's
// answer; a test answers in the user's place through the same methods.
class DialogRequest : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Dialogs are opened through UiServices")
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(AlertKind alertKind READ alertKind CONSTANT)
    Q_PROPERTY(QString alertIcon READ alertIcon CONSTANT)
    Q_PROPERTY(bool hasAlertIcon READ hasAlertIcon CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(DialogContent *content READ content CONSTANT)
    Q_PROPERTY(QStringList buttons READ buttons CONSTANT)
    Q_PROPERTY(QList<QColor> buttonColors READ buttonColors CONSTANT)
    Q_PROPERTY(QList<QColor> buttonTextColors READ buttonTextColors CONSTANT)
    Q_PROPERTY(bool closesOnOutsideTap READ closesOnOutsideTap CONSTANT)
    Q_PROPERTY(bool iosLook READ iosLook CONSTANT)
public:
    enum class Kind { SimpleAlert, DoubleAction, Confirm, RichAlert, Content };
    Q_ENUM(Kind)
    // The kinds of the styled alert, each with its icon.
    enum class AlertKind { Information, Success, Warning, Error };
    Q_ENUM(AlertKind)

    struct Button
    {
        QString text;
        QColor color;
        ContextCallback<> action; // runs after the dialog has closed; may be empty
    };

    DialogRequest(Kind kind, QString title, QString message, QList<Button> buttons, bool iosLook,
                  QObject *parent = nullptr);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] AlertKind alertKind() const { return m_alertKind; }
    // A styled alert shows the icon of its kind once it is given one.
    void setAlertKind(AlertKind kind)
    {
        m_alertKind = kind;
        m_hasAlertIcon = true;
    }
    // The alert kind's icon, as text in the Material Icons family.
    [[nodiscard]] QString alertIcon() const;
    [[nodiscard]] bool hasAlertIcon() const { return m_hasAlertIcon; }
    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] DialogContent *content() const { return m_content; }
    // The dialog takes the content over and shows it between its message and its buttons.
    void setContent(DialogContent *content);
    [[nodiscard]] QStringList buttons() const;
    [[nodiscard]] QList<QColor> buttonColors() const;
    // A raised button is filled with its colour; its text takes whichever of black and white
    // reads better on that fill, so that no working button looks disabled.
    [[nodiscard]] QList<QColor> buttonTextColors() const;
    [[nodiscard]] static QColor textColorOn(const QColor &fill);
    [[nodiscard]] bool closesOnOutsideTap() const { return m_kind != Kind::RichAlert; }
    [[nodiscard]] bool iosLook() const { return m_iosLook; }

    // The user tapped the button at index: the dialog closes, then its action runs.
    Q_INVOKABLE void choose(int index);
    // The user tapped outside: the dialog closes and nothing runs (ignored when not allowed).
    Q_INVOKABLE void dismiss();
    // The content's view could not be shown: reported, and the dialog stays without it.
    Q_INVOKABLE void contentFailed(const QString &error);

signals:
    void closed();

private:
    void close(const ContextCallback<> &thenRun);

    Kind m_kind;
    AlertKind m_alertKind = AlertKind::Information;
    bool m_hasAlertIcon = false;
    QString m_title;
    QString m_message;
    QPointer<DialogContent> m_content;
    QList<Button> m_buttons;
    bool m_iosLook;
    bool m_closed = false;
};
