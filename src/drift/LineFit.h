#pragma once
// The least-squares straight line through (x, y) points.

#include <optional>
#include <span>

namespace varnex::drift {

struct LineFit {
    double meanX = 0;
    double meanY = 0;
    double slope = 0; // 0 when every x is the same
    // The slope's standard error; empty for fewer than three points or one x.
    std::optional<double> slopeError;
    double at(double x) const { return meanY + slope * (x - meanX); }
};

// x and y have the same length, at least one point.
LineFit fitLine(std::span<const double> x, std::span<const double> y);

// The residual sum of squares of the line through points with these sums
// (taken about a shifted origin to keep them small).
struct LineSums {
    double n = 0, x = 0, y = 0, xx = 0, xy = 0, yy = 0;
    void add(double px, double py);
    LineSums operator-(const LineSums& other) const;
    double residualSquares() const;
};

} // namespace varnex::drift
