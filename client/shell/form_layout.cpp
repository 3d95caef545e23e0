/*
 * Scales design lengths to pixels through one rounding helper, so positions, sizes and font
 * heights round alike.
 */
#include "client/shell/form_layout.h"

namespace pelmora::traydesk {
namespace {

// numerator / denominator to the nearest integer, halves away from zero; denominator > 0.
int RoundedQuotient(long long numerator, long long denominator) {
    const long long half = denominator / 2;
    // Integer division cuts toward zero, so a negative numerator is rounded as its positive twin:
    // -8 twips at 96 dpi give -((768 + 720) / 1440) = -1.
    return static_cast<int>(numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator));
}

}  // namespace

int TwipsToPixels(int twips, int dotsPerInch) {
    return RoundedQuotient(static_cast<long long>(twips) * dotsPerInch, 1440);
}

Placement ToPixels(const Placement& twips, int dotsPerInch) {
    return {TwipsToPixels(twips.left, dotsPerInch), TwipsToPixels(twips.top, dotsPerInch),
            TwipsToPixels(twips.width, dotsPerInch), TwipsToPixels(twips.height, dotsPerInch)};
}

int FontPixelHeight(int centipoints, int dotsPerInch) {
    // 7200 is 72 points per inch times 100: 1425 at 96 dpi gives 136800 / 7200 = 19.
    return RoundedQuotient(static_cast<long long>(centipoints) * dotsPerInch, 7200);
}

}  // namespace pelmora::traydesk
