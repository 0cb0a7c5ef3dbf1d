#include "core/clock.h"

namespace {
QDateTime fixed;
}

QDateTime Clock::now()
{
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

QDate Clock::today()
{
    return now().date();
}

void Clock::setForTesting(const QDateTime &fixedNow)
{
    fixed = fixedNow;
}
