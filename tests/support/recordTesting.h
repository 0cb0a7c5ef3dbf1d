#pragma once

#include "core/optionalText.h"

#include <QTest>

// Lets QCOMPARE print an optional text when a comparison fails.
namespace QTest {
template <> inline char *toString(const OptionalText &text)
{
    return text ? QTest::toString(*text) : qstrdup("(absent)");
}
} // namespace QTest
