#pragma once

#include <algorithm>
#include <cmath>
#include <random>

#include "support/shapes.h"

namespace support {

/// A polygon that every ray from (x, y) meets once, between `least` and twice as far.
inline Polygon random_star(std::mt19937& random, double x, double y, double least) {
  std::uniform_real_distribution<double> unit;
  const int n = 6 + static_cast<int>(random() % 10);
  Polygon star;
  for (int k = 0; k < n; ++k) {
    const double angle = 2 * pi * (k + 0.5 * unit(random)) / n, r = least * (1 + unit(random));
    star.push_back({float(x + r * std::cos(angle)), float(y + r * std::sin(angle))});
  }
  return star;
}

/// Halves of the squares of a small grid, which share sides, corners and diagonals.
inline Polygons random_tiles(std::mt19937& random) {
  Polygons tiles{{{0, -2}, {2, 0}, {0, 0}}};
  for (int i = 0; i < 9; ++i) {
    const auto x = float(i % 3 * 2), y = float(i / 3 * 2);
    Polygon tile = rectangle(x, y, x + 2, y + 2);
    if (const auto corner = random() % 6; corner < 4) tile.erase(tile.begin() + corner);
    if (random() % 4 != 0) tiles.push_back(tile);
  }
  if (random() % 2) tiles.push_back(rectangle(0, 0, 6, 6));
  if (random() % 2) tiles.push_back(tiles.front());
  return tiles;
}

/// By turns: bodies with holes that come, go and branch; touching tiles; touching pixels.
inline Stack random_stack(unsigned seed) {
  if (seed % 4 == 3) return pixel_blobs(seed);
  std::mt19937 random(seed);
  Stack stack;
  for (int z = 0, count = 2 + static_cast<int>(random() % 4); z < count; ++z) {
    Polygons contours = seed % 4 == 2 ? random_tiles(random) : Polygons{};
    for (int body = 0; seed % 4 < 2 && body < 3; ++body) {
      if (random() % 3 == 0 && (body < 2 || !contours.empty())) continue;
      const double x = 25 * body + static_cast<int>(random() % 4), y = random() % 9;
      contours.push_back(random_star(random, x, y, 5));
      if (random() % 2) contours.push_back(random_star(random, x, y, 1.5));
    }
    stack.push_back({1.5f * float(z), contours});
  }
  return stack;
}

}  // namespace support
