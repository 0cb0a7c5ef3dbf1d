#pragma once

#include <QDate>
#include <QList>
#include <QRandomGenerator>

namespace DevService {

// The seed's dice: a fixed start, so that one day always gives the same salon.
class SeedRandom
{
public:
    SeedRandom() : m_generator(0x4b617669u) {}

    // A whole number from low to high, both included.
    int between(int low, int high)
    {
        return low + static_cast<int>(m_generator.bounded(high - low + 1));
    }
    // True about `percent` times in a hundred.
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <typename T> const T &pick(const QList<T> &items)
    {
        return items.at(between(0, static_cast<int>(items.size()) - 1));
    }

private:
    QRandomGenerator m_generator;
};

} // namespace DevService
