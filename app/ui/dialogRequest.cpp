#include "ui/dialogRequest.h"

#include "ui/viewFailure.h"

#include <algorithm>
#include <cmath>

namespace {

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor &color)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

double contrast(const QColor &one, const QColor &other)
{
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

} // namespace

DialogRequest::DialogRequest(Kind kind, QString title, QString message, QList<Button> buttons,
                             bool iosLook, QObject *parent)
    : QObject(parent), m_kind(kind), m_title(std::move(title)), m_message(std::move(message)),
      m_buttons(std::move(buttons)), m_iosLook(iosLook)
{
}

QString DialogRequest::alertIcon() const
{
    char32_t codePoint = 0;
    switch (m_alertKind) {
    case AlertKind::Information:
        codePoint = 0xE88E; // info
        break;
    case AlertKind::Success:
        codePoint = 0xE86C; // check_circle
        break;
    case AlertKind::Warning:
        codePoint = 0xE002; // warning
        break;
    case AlertKind::Error:
        codePoint = 0xE000; // error
        break;
    }
    return QString::fromUcs4(&codePoint, 1);
}

void DialogRequest::setContent(DialogContent *content)
{
    m_content = content;
    if (!content)
        return;
    content->setParent(this);
    content->setCloser([this](const ContextCallback<> &then) { close(then); });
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

QList<QColor> DialogRequest::buttonTextColors() const
{
    QList<QColor> colors;
    for (const Button &button : m_buttons)
        colors.append(textColorOn(button.color));
    return colors;
}

QColor DialogRequest::textColorOn(const QColor &fill)
{
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    return contrast(fill, white) >= contrast(fill, black) ? white : black;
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

void DialogRequest::contentFailed(const QString &error)
{
    if (m_content)
        reportViewFailure(m_content->view(), error);
}

void DialogRequest::close(const ContextCallback<> &thenRun)
{
    if (m_closed)
        return;
    m_closed = true;
    const ContextCallback<> action = thenRun;
    emit closed();
    action();
}
