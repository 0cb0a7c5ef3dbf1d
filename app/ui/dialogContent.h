#pragma once

#include "core/contextCallback.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

// What a dialog shows between its message and its buttons (a legend's rows of coloured circles,
// a grid menu): a view of the module, named like a page's view, bound to this object through
// its `content` property. Subclasses hold what their view shows; one that makes a choice
// itself, as a menu does, closes its dialog with closeDialogThen().
class DialogContent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that opens the dialog")
    Q_PROPERTY(QString view READ view CONSTANT)
public:
    explicit DialogContent(QString view, QObject *parent = nullptr);

    [[nodiscard]] const QString &view() const { return m_view; }

    // Set by the dialog that shows this content.
    using Closer = std::function<void(const ContextCallback<> &then)>;
    void setCloser(Closer closer) { m_closer = std::move(closer); }

protected:
    // Closes the dialog showing this content, then runs `then` (a picked entry's operation).
    void closeDialogThen(const ContextCallback<> &then);

private:
    QString m_view;
    Closer m_closer;
};
