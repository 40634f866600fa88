#pragma once

#include <cstddef>
#include <cstdint>

/// One boundary triangle in the list that `CgalGetTrianglesFromSlices` builds.
struct CRecTriangleNode {
  float m_pt1[3];  ///< The corners run counter-clockwise seen from outside the object.
  float m_pt2[3];
  float m_pt3[3];
  float m_normal[3];  ///< Of length 1 and pointing into the object; zero if there is no area.
  float m_value1;     ///< The caller's value, or 1 if that is 0.
  std::byte m_reserved1[3];
  std::uint8_t m_bDefault;  ///< 1 if the caller's value is 0.
  float m_value2;           ///< As `m_value1`.
  std::byte m_reserved2[4];
  float m_value3;  ///< As `m_value1`.
  std::byte m_reserved3[4];
  CRecTriangleNode* m_pNext;
};
static_assert(offsetof(CRecTriangleNode, m_pt2) == 12 && offsetof(CRecTriangleNode, m_pt3) == 24);
static_assert(offsetof(CRecTriangleNode, m_normal) == 36);
static_assert(offsetof(CRecTriangleNode, m_value1) == 48);
static_assert(offsetof(CRecTriangleNode, m_bDefault) == 55);
static_assert(offsetof(CRecTriangleNode, m_value2) == 56);
static_assert(offsetof(CRecTriangleNode, m_value3) == 64);
static_assert(offsetof(CRecTriangleNode, m_pNext) == 72 && sizeof(CRecTriangleNode) == 80);
