#include "ui/shellLocale.h"

#include "ui/navigator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlEngine>
#include <QTranslator>

ShellLocale::ShellLocale(Navigator &navigator, const QString &applicationLocale, QQmlEngine *engine,
                         QObject *parent)
    : QObject(parent), m_navigator(navigator), m_applicationLocale(applicationLocale),
      m_engine(engine)
{
    connect(&navigator, &Navigator::depthChanged, this, &ShellLocale::follow);
    follow();
}

void ShellLocale::follow()
{
    const QString named = m_navigator.top() ? m_navigator.top()->locale() : m_applicationLocale;
    apply(named.isEmpty() ? english : named);
}

void ShellLocale::apply(const QString &locale)
{
    if (m_current == locale)
        return;
    m_current = locale;
    for (QTranslator *translator : std::exchange(m_translators, {})) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    const QLocale shown(locale);
    QLocale::setDefault(shown);
    if (shown.language() != QLocale::English) {
        // The Material controls' catalogue first, then the basic controls'.
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        for (const char *catalogue : {"qtdeclarative", "qtbase"}) {
            auto *translator = new QTranslator(this);
            if (translator->load(shown, QLatin1String(catalogue), QStringLiteral("_"), folder)) {
                QCoreApplication::installTranslator(translator);
                m_translators.append(translator);
            } else {
                delete translator;
            }
        }
    }
    if (m_engine)
        m_engine->retranslate();
}
