// Lopsided shapes, traced along three axes much as a person would.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "support/shapes.h"

namespace support {

/// The shapes lie within this many voxels of their corner.
constexpr int kTracingSize = 64;

/// The outlines of the pixels where `depth(u, v)` is positive, by marching squares.
inline Polygons outlines(const std::function<double(int, int)>& depth) {
  using Pixel = std::pair<int, int>;
  using Side = std::pair<Pixel, Pixel>;  // From a pixel inside to its neighbour outside.
  const auto at = [&](Pixel p) { return depth(p.first, p.second); };
  std::map<Side, Side> next;
  for (int i = 0; i < kTracingSize * kTracingSize; ++i) {
    const int u = i % kTracingSize, v = i / kTracingSize;
    const Pixel square[] = {{u, v}, {u + 1, v}, {u + 1, v + 1}, {u, v + 1}};
    const auto inside = [&](int k) { return at(square[k % 4]) > 0; };
    for (int k = 0; k < 4; ++k) {
      if (!inside(k) || inside(k + 1)) continue;
      int back = k + 2;
      while (!inside(back)) ++back;
      next[{square[k], square[(k + 1) % 4]}] = {square[back % 4], square[(back - 1) % 4]};
    }
  }
  Polygons loops;
  while (!next.empty()) {
    Polygon& loop = loops.emplace_back();
    for (auto step = next.extract(next.begin()); step; step = next.extract(step.mapped())) {
      const auto [in, out] = step.key();
      const double t = at(in) / (at(in) - at(out));
      loop.push_back(
          {float(std::lerp(in.first, out.first, t)), float(std::lerp(in.second, out.second, t))});
    }
  }
  return loops;
}

/// By turns a bean, two lobes, and a body with a slanting hole. Positive inside.
inline Field lopsided_shape(unsigned seed) {
  std::mt19937 random(seed);
  const auto between = [&](double low, double high) {
    return std::lerp(low, high, double(random()) / double(random.max()));
  };
  const double turn = between(0, 2 * pi), lean = between(-0.3, 0.3), stretch = between(1, 1.4);
  const double first = between(10, 14), second = between(7, 12), apart = between(8, 14);
  const double shift = between(-4, 4);
  return [=](int x, int y, int z) {
    const double w = (z - 31.7) / stretch;
    const double u = (x - 32.3) * std::cos(turn) + (y - 31.6) * std::sin(turn) + lean * w;
    const double v = (y - 31.6) * std::cos(turn) - (x - 32.3) * std::sin(turn);
    if (seed % 3 == 0) return first - std::hypot(u / 1.8, v - u * u / (3 * apart) + 4, w);
    if (seed % 3 == 1) {
      return std::max(first - std::hypot(u + apart, v, w),
                      second - std::hypot(u - apart, v - shift, w - shift));
    }
    return std::min(first + 5 - std::hypot(u / 1.3, v, w),
                    std::hypot(u - shift, v - lean * w - 2) - second / 2);
  };
}

/// How a person outlines a slice.
struct Hand {
  std::size_t stride = 1;  ///< Keeps one point in so many.
  bool whole_numbers = false;
  bool backwards = false;
};

/// Traces one slice of a shape whose corner stands at (`corner`, `corner`, `corner`).
inline void trace_slice(const Field& shape, char axis, int index, Hand hand, int corner = 0) {
  const auto depth = [&](int u, int v) {
    return axis == 'X' ? shape(index, u, v) : axis == 'Y' ? shape(u, index, v) : shape(u, v, index);
  };
  const auto place = [&](float c) {
    return float(corner) + (hand.whole_numbers ? std::round(c) : c);
  };
  for (const Polygon& outline : outlines(depth)) {
    Polygon points;
    for (std::size_t i = 0; i < outline.size(); i += hand.stride) {
      points.push_back({place(outline[i].x), place(outline[i].y)});
    }
    if (hand.backwards) std::ranges::reverse(points);
    if (points.size() > 3) trace(slice_name(axis, corner + index), "ball", points);
  }
}

/// Traces `lopsided_shape(seed)` on every few Z slices and on one or two off-centre slices of each
/// other axis. Now and then a slice is drawn the other way round.
inline void trace_lopsided_shape(unsigned seed, int corner) {
  const Field shape = lopsided_shape(seed);
  std::mt19937 random(~seed);
  const auto below = [&](int n) { return int(random() % n); };
  const Hand usual{1 + random() % 5, below(2) == 0, below(2) == 0};
  const auto draw = [&](char axis, int index) {
    Hand hand = usual;
    hand.backwards ^= below(8) == 0;
    trace_slice(shape, axis, index, hand, corner);
  };
  for (int step = 3 + below(5), z = below(step); z < kTracingSize; z += step) draw('Z', z);
  for (const char axis : {'X', 'Y'}) {
    const int first = 18 + below(24);
    draw(axis, first);
    if (below(2)) draw(axis, first + 1 + below(12));
  }
}

}  // namespace support
