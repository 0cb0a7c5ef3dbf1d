#include "calendar/statusLegend.h"

#include "core/hexColor.h"

StatusLegend::StatusLegend(QStringList labels, QList<QColor> colors)
    : DialogContent(view), m_labels(std::move(labels)), m_colors(std::move(colors))
{
}

StatusLegend *StatusLegend::getLegendeList(const QList<StatutInfo> &statuses)
{
    QStringList labels;
    QList<QColor> colors;
    for (const StatutInfo &status : statuses) {
        const std::optional<QColor> color = HexColor::fromText(status.couleur.value_or(QString()));
        if (!color)
            return nullptr;
        labels.append(status.statut.value_or(QString()));
        colors.append(*color);
    }
    return new StatusLegend(std::move(labels), std::move(colors));
}
