// Points and distances in the plane of a slice, in the host's single precision.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace reconstruction {

/// The squared distance under which two points are the same.
constexpr float kSamePoint = 1e-7f;

inline float dist2(float x1, float y1, float x2, float y2) {
  return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

inline float dist(float x1, float y1, float x2, float y2) {
  return std::sqrt(dist2(x1, y1, x2, y2));
}

/// The distance from (x, y) to the nearer of two points.
inline float distmin(float x, float y, float x1, float y1, float x2, float y2) {
  return std::min(dist(x, y, x2, y2), dist(x, y, x1, y1));
}

/// A point or a displacement.
struct Vec2 {
  float x = 0;
  float y = 0;

  bool operator==(const Vec2&) const = default;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
inline Vec2 operator/(Vec2 a, float k) { return {a.x / k, a.y / k}; }

inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float dist2(Vec2 a, Vec2 b) { return dist2(a.x, a.y, b.x, b.y); }
inline float dist(Vec2 a, Vec2 b) { return dist(a.x, a.y, b.x, b.y); }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

/// The point at `distance` from `a` towards `b`; `a` itself if the two coincide.
inline Vec2 advance_towards(Vec2 a, Vec2 b, float distance) {
  const float length = dist(a, b);
  return length > 0 ? a + (b - a) * distance / length : a;
}

/// The foot of the perpendicular from a point to the line of an edge.
struct Foot {
  float distance;
  float along;  ///< From the start of the edge, without a sign.
  Vec2 point;
};

/// The foot of `v` on the edge from `a` to `b`, provided that the edge has a length and meets the
/// line through `v` perpendicular to `direction`.
inline std::optional<Foot> foot_on_edge(Vec2 v, Vec2 a, Vec2 b, Vec2 direction) {
  const float length = dist(a, b);
  if (!(length > 0 && dot(a - v, direction) * dot(b - v, direction) <= 0)) return std::nullopt;
  const float distance = std::abs(cross(a - v, b - v)) / length;
  const float along = std::sqrt(std::max(dist2(a, v) - distance * distance, 0.f));
  return Foot{distance, along, advance_towards(a, b, along)};
}

}  // namespace reconstruction
