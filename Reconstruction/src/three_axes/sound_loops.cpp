#include "three_axes/sound_loops.h"

#include <vector>

#include "tables/table_access.h"

namespace reconstruction {
namespace {

struct Edge {
  Vec2 from;
  Vec2 to;
};

/// A point as an edge sees it, in units of the edge's length: the edge runs from (0, 0) to (1, 0).
/// In double, since the slice build tells the sides of an edge apart exactly.
struct Place {
  Place(const Edge& edge, Vec2 p) {
    const double dx = double{edge.to.x} - edge.from.x, dy = double{edge.to.y} - edge.from.y;
    const double px = double{p.x} - edge.from.x, py = double{p.y} - edge.from.y;
    along = (dx * px + dy * py) / (dx * dx + dy * dy);
    aside = (dx * py - dy * px) / (dx * dx + dy * dy);
  }

  double along;
  double aside;
};

/// Whether `other` has an end on each side of the line of `edge`.
bool straddles(const Edge& other, const Edge& edge) {
  return Place(edge, other.from).aside * Place(edge, other.to).aside < 0;
}

/// Whether the strip between two edges, where they face each other, is too slender. The slice build
/// has to cut such a strip into pieces about as long as it is wide, and gives up if they are many.
bool runs_along(const Edge& other, const Edge& edge) {
  constexpr double kMaxSlenderness = 1000;
  const Place a(edge, other.from), b(edge, other.to);
  const double start = std::clamp(a.along, 0., 1.), end = std::clamp(b.along, 0., 1.);
  if (start == end) return false;
  const auto width_at = [&](double along) {
    return std::abs(std::lerp(a.aside, b.aside, (along - a.along) / (b.along - a.along)));
  };
  return std::abs(end - start) > kMaxSlenderness * std::max(width_at(start), width_at(end));
}

bool clash(const Edge& a, const Edge& b) {
  return (straddles(a, b) && straddles(b, a)) || runs_along(a, b);
}

/// The edges that have a length.
std::vector<Edge> edges_of(const CRecLstTabPoint& loops) {
  std::vector<Edge> edges;
  for (int k = 0; k < loops.m_Nb; ++k) {
    if (!is_polygon(loops[k])) continue;
    for (int i = 0; i < loops[k].m_Nb; ++i) {
      const Edge edge{vertex(loops[k], i), vertex(loops[k], i + 1)};
      if (edge.from != edge.to) edges.push_back(edge);
    }
  }
  return edges;
}

}  // namespace

bool are_sound(const CRecLstTabPoint& loops) {
  const std::vector<Edge> edges = edges_of(loops);
  for (auto edge = edges.begin(); edge != edges.end(); ++edge) {
    if (!std::isfinite(edge->from.x) || !std::isfinite(edge->from.y)) return false;
    if (std::any_of(edges.begin(), edge, [&](const Edge& e) { return clash(e, *edge); })) {
      return false;
    }
  }
  return true;
}

}  // namespace reconstruction
