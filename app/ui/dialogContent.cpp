#include "ui/dialogContent.h"

DialogContent::DialogContent(QString view, QObject *parent)
    : QObject(parent), m_view(std::move(view))
{
}

void DialogContent::closeDialogThen(const ContextCallback<> &then)
{
    if (m_closer)
        m_closer(then);
}
