#pragma once

#include <QObject>
#include <QString>
#include <QValidator>
#include <QtQml/qqmlregistration.h>

// What a one-line field may hold: typed, pasted or given by an input method, a tab or a line
// break never stays in it.
class FieldText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit FieldText(QObject *parent = nullptr) : QObject(parent) {}

    // The text with each run of control characters (tabs, line and paragraph breaks, the other
    // C0 and C1 controls) replaced by one blank.
    Q_INVOKABLE [[nodiscard]] static QString singleLine(const QString &text);
};

// The validator of a one-line text field: it accepts every text once its control characters are
// replaced, so the field never holds them, not even for the time of a signal.
class OneLineValidator : public QValidator
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit OneLineValidator(QObject *parent = nullptr) : QValidator(parent) {}

    State validate(QString &input, int &position) const override;
};
