#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

// One modal dialog that a screen asked for. The view presents it and reports the user's
// answer; a test answers in the user's place through the same two methods.
class DialogRequest : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Dialogs are opened through UiServices")
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QStringList buttons READ buttons CONSTANT)
    Q_PROPERTY(QList<QColor> buttonColors READ buttonColors CONSTANT)
    Q_PROPERTY(bool closesOnOutsideTap READ closesOnOutsideTap CONSTANT)
    Q_PROPERTY(bool iosLook READ iosLook CONSTANT)
public:
    enum class Kind { SimpleAlert, DoubleAction, Confirm, RichAlert };
    Q_ENUM(Kind)

    struct Button
    {
        QString text;
        QColor color;
        std::function<void()> action; // runs after the dialog has closed; may be empty
    };

    DialogRequest(Kind kind, QString title, QString message, QList<Button> buttons,
                  bool iosLook, QObject *parent = nullptr);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] QStringList buttons() const;
    [[nodiscard]] QList<QColor> buttonColors() const;
    [[nodiscard]] bool closesOnOutsideTap() const { return m_kind != Kind::RichAlert; }
    [[nodiscard]] bool iosLook() const { return m_iosLook; }

    // The user tapped the button at index: the dialog closes, then its action runs.
    Q_INVOKABLE void choose(int index);
    // The user tapped outside: the dialog closes and nothing runs (ignored when not allowed).
    Q_INVOKABLE void dismiss();

signals:
    void closed();

private:
    void close(const std::function<void()> &thenRun);

    Kind m_kind;
    QString m_title;
    QString m_message;
    QList<Button> m_buttons;
    bool m_iosLook;
    bool m_closed = false;
};
