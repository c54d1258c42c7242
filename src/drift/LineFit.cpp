/*
 * Fits a line in two ways: fitLine from the points themselves, LineSums from running sums, where
 * subtracting the sums of a leading stretch leaves those of the rest.
 */
#include "drift/LineFit.h"

#include <cmath>

namespace varnex::drift {

LineFit fitLine(std::span<const double> x, std::span<const double> y) {
    LineFit fit;
    const double n = static_cast<double>(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        fit.meanX += x[i] / n;
        fit.meanY += y[i] / n;
    }
    double sxx = 0, sxy = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double dx = x[i] - fit.meanX, dy = y[i] - fit.meanY;
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
    }
    // Written as a negation so that a NaN also returns here, with slope 0 and no error.
    if (!(sxx > 0))
        return fit;
    fit.slope = sxy / sxx;
    if (x.size() >= 3) {
        const double residual = std::max(0.0, syy - sxy * fit.slope);
        fit.slopeError = std::sqrt(residual / (n - 2) / sxx);
    }
    return fit;
}

void LineSums::add(double px, double py) {
    n += 1;
    x += px;
    y += py;
    xx += px * px;
    xy += px * py;
    yy += py * py;
}

LineSums LineSums::operator-(const LineSums& o) const {
    return {n - o.n, x - o.x, y - o.y, xx - o.xx, xy - o.xy, yy - o.yy};
}

// For (0,0), (1,2), (2,4): syy = 20 - 12 = 8, sxx = 5 - 3 = 2, sxy = 10 - 6 = 4, leaving 8 - 16 /
// 2 = 0. Rounding can push this below zero, hence the max.
double LineSums::residualSquares() const {
    if (n < 1)
        return 0;
    const double syy = yy - y * y / n;
    const double sxx = xx - x * x / n;
    const double sxy = xy - x * y / n;
    const double residual = sxx > 0 ? syy - sxy * sxy / sxx : syy;
    return std::max(0.0, residual);
}

} // namespace varnex::drift
