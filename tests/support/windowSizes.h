#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTest>

// The window tests' two sizes, a phone's and a desktop's, and their window's place: away from
// the screen's corner, where the window's coordinates and the screen's differ.
namespace WindowSizes {

inline constexpr QPoint awayFromTheCorner(420, 50);

// A "size" column with the phone's size (427x740 unless told) and the desktop's.
inline void addRows(QSize phone = QSize(427, 740))
{
    QTest::addColumn<QSize>("size");
    for (const QSize size : {phone, QSize(1280, 800)})
        QTest::addRow("%dx%d", size.width(), size.height()) << size;
}

[[nodiscard]] inline QRect placed(QSize size)
{
    return {awayFromTheCorner, size};
}

} // namespace WindowSizes
