#pragma once

#include "core/contextCallback.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// How a page closed, for the screen that opened it: its edits saved, or left on purpose. A page
// that closes any other way brings no result.
enum class PageResult { Saved, Cancelled };

// A full-screen page on the navigator: the view that shows it, the state behind it and the
// locale of the shell whose texts it shows ("fr_CA", or "" for a shell that names none, whose
// only locale is English of the United States).
class PageEntry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pages are pushed through the Navigator")
    Q_PROPERTY(QString view READ view CONSTANT)
    Q_PROPERTY(QObject *state READ state CONSTANT)
    Q_PROPERTY(QString locale READ locale CONSTANT)
public:
    using ResultHandler = ContextCallback<std::optional<PageResult>>;

    PageEntry(QString view, QObject *state, QString locale, ResultHandler onResult,
              QObject *parent = nullptr);

    [[nodiscard]] const QString &view() const { return m_view; }
    [[nodiscard]] QObject *state() const { return m_state; }
    [[nodiscard]] const QString &locale() const { return m_locale; }
    void deliverResult(std::optional<PageResult> result);

private:
    QString m_view;
    QPointer<QObject> m_state;
    QString m_locale;
    ResultHandler m_onResult;
};

// The stack of full-screen pages. It owns the states of the pages it holds: a popped page's
// state is deleted once the view has let go of it.
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("One navigator per application")
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
public:
    explicit Navigator(QObject *parent = nullptr);

    // `view` is the path of a QML file in the module, without ".qml" ("start/LoginPage"). The
    // result handler runs when the page is popped, unless its context is gone by then. Null
    // when the view failed to load: the page is gone again, with its state.
    PageEntry *push(const QString &view, QObject *state, const QString &locale = {},
                    PageEntry::ResultHandler onResult = {});
    void pop(std::optional<PageResult> result = std::nullopt);
    // Pops the page of this state, wherever it stands (an answer may arrive after a push).
    // False when no page holds it.
    bool popPageOf(QObject *state, std::optional<PageResult> result = std::nullopt);
    // Removes every page beneath this one, without results: a screen that starts the
    // application afresh (the welcome screen after a logout) leaves nothing under it.
    void removePagesBelow(PageEntry *page);
    // The view host could not show this page: the error goes to the console and the page
    // leaves the stack without a result, so that nothing invisible stays on it.
    Q_INVOKABLE void viewFailed(PageEntry *page, const QString &error);

    [[nodiscard]] int depth() const { return static_cast<int>(m_pages.size()); }
    Q_INVOKABLE [[nodiscard]] PageEntry *pageAt(int index) const;
    [[nodiscard]] PageEntry *top() const { return m_pages.isEmpty() ? nullptr : m_pages.last(); }
    [[nodiscard]] QStringList views() const;

    // The system back action with no handler to take it: pops when a page lies beneath.
    Q_INVOKABLE bool maybePop();

signals:
    void pushed(PageEntry *page);
    void removed(PageEntry *page);
    void depthChanged();

private:
    void remove(qsizetype index, std::optional<PageResult> result);

    QList<PageEntry *> m_pages;
};
