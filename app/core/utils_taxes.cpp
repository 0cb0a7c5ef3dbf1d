#include "core/utils.h"

#include <cmath>

// Built with floating-point contraction off: a fused multiply-add would skip the rounding of
// each product and change which cent a total lands on (100 at 5 % and 9.975 % is 114.97).
namespace Utils {

namespace {

struct TaxInputs
{
    double amount = 0;
    double tauxTPS = 0;
    double tauxTVQ = 0;
};

std::optional<TaxInputs> readTaxInputs(const OptionalText &amount, const OptionalText &tauxTPS,
                                       const OptionalText &tauxTVQ)
{
    const std::optional<double> m = strToDouble(amount);
    const std::optional<double> a = strToDouble(tauxTPS);
    const std::optional<double> b = strToDouble(tauxTVQ);
    if (!m || !a || !b)
        return std::nullopt;
    return TaxInputs{*m, *a, *b};
}

// Money is kept as the number its two-decimal text reads back as.
std::optional<double> roundedToCents(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return strToDouble(fixedText(value, 2));
}

} // namespace

std::optional<double> calculateApresTaxes(const OptionalText &amount, const OptionalText &tauxTPS,
                                          const OptionalText &tauxTVQ)
{
    const std::optional<TaxInputs> in = readTaxInputs(amount, tauxTPS, tauxTVQ);
    if (!in)
        return std::nullopt;
    const double tps = in->amount * in->tauxTPS;
    const double tvq = in->amount * in->tauxTVQ;
    return roundedToCents(in->amount + tps + tvq);
}

std::optional<double> calculateAvantTaxes(const OptionalText &amount, const OptionalText &tauxTPS,
                                          const OptionalText &tauxTVQ)
{
    const std::optional<TaxInputs> in = readTaxInputs(amount, tauxTPS, tauxTVQ);
    if (!in)
        return std::nullopt;
    return roundedToCents(in->amount / (1 + in->tauxTPS + in->tauxTVQ));
}

} // namespace Utils
