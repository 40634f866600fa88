/*
 * Simplifies a closed polygon, resamples its outline at equal arc lengths, or sorts points by
 * angle around their mean. The entry points turn the coordinate arrays into complex numbers, so
 * that differences, lengths and projections are plain arithmetic. IpPolyg writes into arrays that
 * the caller provides, while the other two return fresh ones through hand_over.
 */
#include <Kalmex/AccessKalmlib.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include "registry.h"

using stand_in::kFailure;
using stand_in::kSuccess;

namespace {

using Point = std::complex<double>;
using Points = std::vector<Point>;

Points gather(const float* x, const float* y, int n) {
  Points points;
  for (int i = 0; i < n; ++i) points.emplace_back(x[i], y[i]);
  return points;
}

/// The vertices with the first one repeated, so that the edges are the consecutive pairs.
Points closed_ring(const float* x, const float* y, int n) {
  Points ring = gather(x, y, n);
  if (n > 0) ring.push_back(ring.front());
  return ring;
}

void scatter(const Points& points, float* x, float* y, int* n) {
  *n = static_cast<int>(points.size());
  for (const Point& p : points) {
    *x++ = static_cast<float>(p.real());
    *y++ = static_cast<float>(p.imag());
  }
}

// Both arrays come from calloc and pass to the caller, who releases them with free.
int hand_over(const Points& points, float** x, float** y, int* n) {
  const auto allocate = [&] {
    // The extra element keeps the size above zero, because calloc may return null for zero bytes
    // and that would count as a failure.
    return static_cast<float*>(std::calloc(points.size() + 1, sizeof(float)));
  };
  *x = allocate();
  *y = allocate();
  // If an allocation failed, an empty list is scattered, which sets the count to 0 and writes
  // through neither pointer.
  scatter(*x && *y ? points : Points{}, *x, *y, n);
  return *x && *y ? kSuccess : kFailure;
}

double distance_to_segment(Point p, Point a, Point b) {
  // A closed ring starts and ends on the same point, so its first span comes here; dividing by b -
  // a would give NaN.
  if (a == b) return std::abs(p - a);
  // The real part of the quotient is the position along the segment, 0 at a and 1 at b. For a = 0,
  // b = 2 and p = 5 + 4i it is 2.5, clamped to 1, and the distance is |3 + 4i| = 5.
  const double t = std::clamp(((p - a) / (b - a)).real(), 0.0, 1.0);
  return std::abs(p - (a + t * (b - a)));
}

/// Douglas-Peucker: which vertices of an open polyline to keep.
std::vector<bool> vertices_to_keep(const Points& line, double tolerance) {
  // The line must not be empty. The last vertex stays unmarked, which suits a ring, where it
  // repeats the first.
  std::vector<bool> keep(line.size());
  keep.front() = true;
  std::vector<std::pair<std::size_t, std::size_t>> spans{{0, line.size() - 1}};
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    std::size_t farthest = first;
    // Starting at the tolerance means that a vertex must lie strictly beyond it to be kept;
    // farthest == first then says that none did.
    double largest = tolerance;
    for (std::size_t i = first + 1; i < last; ++i) {
      const double distance = distance_to_segment(line[i], line[first], line[last]);
      if (distance > largest) std::tie(farthest, largest) = std::pair(i, distance);
    }
    if (farthest == first) continue;
    keep[farthest] = true;
    spans.insert(spans.end(), {{first, farthest}, {farthest, last}});
  }
  return keep;
}

Points resample(const Points& ring, int step) {
  std::vector<double> arc{0};
  for (std::size_t i = 1; i < ring.size(); ++i) {
    arc.push_back(arc.back() + std::abs(ring[i] - ring[i - 1]));
  }
  // Rounding up makes the spacing at most step: a perimeter of 10 with step 4 gives 3 samples,
  // 3.33 apart.
  const double count = std::ceil(arc.back() / step);
  // The negated comparison also rejects a NaN length.
  if (!(count <= std::numeric_limits<int>::max()) || ring.empty()) return {};
  Points samples{ring.front()};
  std::size_t end = 1;
  for (int k = 1; k < count; ++k) {
    const double length = arc.back() * k / count;
    while (arc[end] < length) ++end;
    // The search stops at the first arc[end] >= length, so arc[end - 1] is smaller and the divisor
    // is positive, even after edges of zero length.
    const double t = (length - arc[end - 1]) / (arc[end] - arc[end - 1]);
    samples.push_back(ring[end - 1] + t * (ring[end] - ring[end - 1]));
  }
  return samples;
}

}  // namespace

// Reads just tolerances[0]. The output arrays need room for n vertices, as none may be dropped.
int IpPolyg(int n, const float* x, const float* y, float* xOut, float* yOut,
            const float* tolerances, int, int* nOut) {
  Points kept;
  if (n > 0) {
    const Points ring = closed_ring(x, y, n);
    const std::vector<bool> keep = vertices_to_keep(ring, tolerances[0]);
    for (int i = 0; i < n; ++i) {
      if (keep[i]) kept.push_back(ring[i]);
    }
  }
  scatter(kept, xOut, yOut, nOut);
  return kSuccess;
}

int IpSegEqui(const float* x, const float* y, int n, int step, int, float** xOut, float** yOut,
              int* nOut) {
  return hand_over(resample(closed_ring(x, y, n), std::max(step, 1)), xOut, yOut, nOut);
}

int IpSortPtByAngle(const float* x, const float* y, int* n, float** xOut, float** yOut) {
  Points points = gather(x, y, *n);
  const Point mean = std::reduce(points.begin(), points.end()) / double(std::max(*n, 1));
  // Angles run from -pi to pi; points at the same angle go from near to far, and equal points keep
  // their input order.
  std::ranges::stable_sort(
      points, {}, [&](Point p) { return std::pair(std::arg(p - mean), std::norm(p - mean)); });
  return hand_over(points, xOut, yOut, n);
}
