#include "analysis/Spline.h"

#include <array>

#include "common/RunError.h"

namespace dunmor {

namespace {
// Slope at x of the parabola through (xp, yp), (xq, yq), (xr, yr).
float ParabolaSlope(float xp, float yp, float xq, float yq, float xr, float yr, float x)
{
    float c2 = ((yp - yq) / (xp - xq) - (yq - yr) / (xq - xr)) / (xp - xr);
    float b1 = (yp - yq) / (xp - xq) - (xp + xq) * c2;
    return 2 * c2 * x + b1;
}
}  // namespace

void Spline(SampleDoc& doc)
{
    const int n = doc.data.ndat;
    if (n < 3 || n > kMaxClasses) throw RunError(kInvalidCall);
    std::array<float, 52> x{}, y{}, a{}, b{}, c{}, d{};
    for (int i = 1; i <= n; ++i) {
        x[i] = doc.data.phi[i] + doc.data.phioff;
        y[i] = doc.data.wt[i];
    }
    a[1] = ParabolaSlope(x[1], y[1], x[2], y[2], x[3], y[3], x[1]);
    a[2] = ParabolaSlope(x[1], y[1], x[2], y[2], x[3], y[3], x[2]);
    for (int i = 3; i <= n - 1; ++i)
        a[i] = ParabolaSlope(x[i - 1], y[i - 1], x[i], y[i], x[i + 1], y[i + 1], x[i]);
    a[n] = ParabolaSlope(x[n - 2], y[n - 2], x[n - 1], y[n - 1], x[n], y[n], x[n]);
    for (int i = 1; i <= n - 1; ++i) {
        float h = x[i + 1] - x[i];
        b[i] = h * a[i];
        d[i] = 3 * y[i + 1] - h * a[i + 1] - 3 * y[i] - 2 * b[i];
        c[i] = y[i + 1] - y[i] - b[i] - d[i];
    }

    int i = 1;
    double sum = 0;
    for (int j = 1; j <= kGridPoints; ++j) {
        double xx = static_cast<double>(x[1]) + 0.05 * (j - 1);
        float t = static_cast<float>((xx - x[i]) / (x[i + 1] - x[i]));
        float p = y[i] + b[i] * t + d[i] * t * t + c[i] * t * t * t;
        doc.fit.gphi[j] = GridPhi(x[1], j);
        doc.fit.gwt[j] = p < 0 ? 0.0f : p;
        doc.fit.gsub[j] = 0;
        sum += doc.fit.gwt[j];
        // Move to the next interval once the next point reaches its start (a small margin
        // keeps points that land on a class centre from being missed by rounding).
        double next = static_cast<double>(x[1]) + 0.05 * j;
        if (next >= x[i + 1] - 1e-6 && i < n - 1) ++i;
    }
    if (sum == 0) throw RunError(kDivisionByZero);
    const double f = n == 51 ? 1000.0 : 2000.0;
    for (int j = 1; j <= kGridPoints; ++j) doc.fit.gwt[j] = static_cast<float>(doc.fit.gwt[j] * f / sum);
}

}  // namespace dunmor
