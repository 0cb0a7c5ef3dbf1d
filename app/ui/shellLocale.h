#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class Navigator;
class QQmlEngine;
class QTranslator;

// Each page's view carries its shell's locale itself (numbers, dates, day names of the
// controls). What the toolkit holds once for the whole process, its translations and the
// default locale, follows the shell of the page on top, the one the user sees: French with the
// toolkit's French translations for a shell that names "fr_CA", English of the United States
// without translations for one that names none.
class ShellLocale : public QObject
{
    Q_OBJECT
public:
    inline static const QString english = QStringLiteral("en_US");

    // Follows the navigator from now on; before any page, the application shell's locale holds.
    ShellLocale(Navigator &navigator, const QString &applicationLocale,
                QQmlEngine *engine = nullptr, QObject *parent = nullptr);

    // The locale now in force ("fr_CA" or "en_US").
    [[nodiscard]] const QString &current() const { return m_current; }

private:
    void follow();
    void apply(const QString &locale);

    Navigator &m_navigator;
    QString m_applicationLocale;
    QPointer<QQmlEngine> m_engine;
    QString m_current;
    QList<QTranslator *> m_translators;
};
