#include "dialogRequest.h"

DialogRequest::DialogRequest(Kind kind, QString title, QString message, QList<Button> buttons,
                             bool iosLook, QObject *parent)
    : QObject(parent), m_kind(kind), m_title(std::move(title)), m_message(std::move(message)),
      m_buttons(std::move(buttons)), m_iosLook(iosLook)
{
}

QStringList DialogRequest::buttons() const
{
    QStringList texts;
    for (const Button &button : m_buttons)
        texts.append(button.text);
    return texts;
}

QList<QColor> DialogRequest::buttonColors() const
{
    QList<QColor> colors;
    for (const Button &button : m_buttons)
        colors.append(button.color);
    return colors;
}

void DialogRequest::choose(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    close(m_buttons[index].action);
}

void DialogRequest::dismiss()
{
    if (closesOnOutsideTap())
        close({});
}

void DialogRequest::close(const std::function<void()> &thenRun)
{
    if (m_closed)
        return;
    m_closed = true;
    const std::function<void()> action = thenRun;
    emit closed();
    if (action)
        action();
}
