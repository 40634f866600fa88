#include "objects/inertia.h"

#include <cmath>
#include <utility>

namespace reconstruction {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

enum : int { kX, kY, kZ };

/// The two axes of each entry of `Moments`.
constexpr std::pair<int, int> kAxesOfMoment[6] = {{kX, kX}, {kX, kY}, {kX, kZ},
                                                  {kY, kY}, {kY, kZ}, {kZ, kZ}};

/// The two axes that a turn about each axis mixes.
constexpr std::pair<int, int> kAxesAround[3] = {{kY, kZ}, {kX, kZ}, {kX, kY}};

Matrix MulMatAB(const Matrix& a, const Matrix& b) {
  Matrix product{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) product[i][j] += a[i][k] * b[k][j];
    }
  }
  return product;
}

/// The transpose of `a`, times `b`.
Matrix MulMatAprimeB(Matrix a, const Matrix& b) {
  for (const auto& [i, j] : kAxesAround) std::swap(a[i][j], a[j][i]);
  return MulMatAB(a, b);
}

/// Turns the corners about `axis` until corner `k` lies toward the first of the two other axes, and
/// gives the angle.
float align_corner(Corners& corners, int k, int axis) {
  const auto [a, b] = kAxesAround[axis];
  const float angle = std::atan2(corners[k][b], corners[k][a]);
  const float cosine = std::cos(angle), sine = std::sin(angle);
  for (auto& p : corners) {
    const float turned_a = p[a] * cosine + p[b] * sine;
    p[b] = -p[a] * sine + p[b] * cosine;
    p[a] = turned_a;
  }
  return angle;
}

/// Undoes, on a matrix of moments, a turn that `align_corner` made.
void RotationInertie3(Matrix& moments, float angle, int axis) {
  const auto [a, b] = kAxesAround[axis];
  Matrix turn{};
  turn[axis][axis] = 1;
  turn[a][a] = turn[b][b] = std::cos(angle);
  turn[a][b] = std::sin(angle);
  turn[b][a] = -turn[a][b];
  moments = MulMatAB(MulMatAprimeB(turn, moments), turn);
}

/// The moments of a tetrahedron in normal position: corner 0 at the origin, corner 1 on the x axis
/// and corner 2 in the xy plane.
Matrix GetInertieTetraSpecial(const Corners& corners) {
  const float x1 = corners[1][kX], x2 = corners[2][kX], y2 = corners[2][kY];
  const auto [x3, y3, z3] = corners[3];
  const float xx = (3 * (x1 * x1 + x2 * x2 + x3 * x3) - 2 * (x1 * x2 + x2 * x3 + x3 * x1)) / 80;
  const float xy = (3 * (x2 * y2 + x3 * y3) - x1 * y2 - x1 * y3 - x2 * y3 - x3 * y2) / 80;
  const float yy = (3 * (y2 * y2 + y3 * y3) - 2 * y2 * y3) / 80;
  const float xz = (3 * x3 - x1 - x2) * z3 / 80;
  const float yz = (3 * y3 - y2) * z3 / 80;
  const float zz = 3 * z3 * z3 / 80;
  return {{{xx, xy, xz}, {xy, yy, yz}, {xz, yz, zz}}};
}

}  // namespace

void CgalCompute3DInertia(Corners corners, float& volume, Moments& moments) {
  const auto origin = corners[0];
  for (auto& corner : corners) {
    for (const int axis : {kX, kY, kZ}) corner[axis] -= origin[axis];
  }
  const float about_z = align_corner(corners, 1, kZ);
  const float about_y = align_corner(corners, 1, kY);
  const float about_x = align_corner(corners, 2, kX);
  volume = std::abs(corners[1][kX] * corners[2][kY] * corners[3][kZ]) / 6;

  Matrix matrix = GetInertieTetraSpecial(corners);
  RotationInertie3(matrix, about_x, kX);
  RotationInertie3(matrix, about_y, kY);
  RotationInertie3(matrix, about_z, kZ);
  for (int i = 0; i < 6; ++i) moments[i] = matrix[kAxesOfMoment[i].first][kAxesOfMoment[i].second];
}

Body AddInertia3D(const Body& a, const Body& b) {
  if (b.volume == 0) return a;
  if (a.volume == 0) return b;
  // Written as corrections to `a`. As a weighted sum, the weights of a large body and a tiny one
  // would not add up to 1 in float, and over many cells the result would drift away.
  Body sum = a;
  sum.volume += b.volume;
  const float share = b.volume / sum.volume;
  std::array<float, 3> offset;
  for (const int axis : {kX, kY, kZ}) {
    offset[axis] = b.centroid[axis] - a.centroid[axis];
    sum.centroid[axis] += share * offset[axis];
  }
  for (int i = 0; i < 6; ++i) {
    const auto [p, q] = kAxesOfMoment[i];
    sum.moments[i] += share * (b.moments[i] - a.moments[i] + (1 - share) * offset[p] * offset[q]);
  }
  return sum;
}

}  // namespace reconstruction
