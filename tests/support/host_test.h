/*
 * Gives each test a freshly reset host and captures what the library sends to it and to the
 * standard streams. The constructor installs listeners that append to the fixture's vectors, which
 * tests compare with values such as progress(33). The destructor puts back process-wide state:
 * stream buffers, global locale, contour set and triangulation mode. The free functions move
 * contours and points between the host's structures and plain values.
 */
#pragma once

#include <Kalmex/StandIn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <locale>
#include <sstream>

#include "support/shapes.h"

namespace support {

using stand_in::Notice;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pointwise;
using testing::SizeIs;

inline Notice progress(int percent) { return {5, 1049, {percent}}; }
inline Notice status(const char* text) { return {5, 1048, {1, 0, text}}; }
inline Notice written(const std::string& object) { return {3, 4200, {object.c_str()}}; }

/// Starts with a fresh host and library, and records all that the library says.
class HostTest : public testing::Test {
 protected:
  HostTest() {
    stand_in::reset();
    // The position of a lambda decides which event it records. Each holds `this`, so none may be
    // called once the fixture is gone.
    stand_in::listeners() = {[this](auto& notice) { notices.push_back(notice); },
                             [this](auto& error) { errors.push_back(error); },
                             [this](auto& text) { error_log.push_back(text); },
                             [this](auto& line) { debug_lines.push_back(line); },
                             [this](auto& entry) { log.push_back(entry); }};
  }

  ~HostTest() override {
    // The streams must let go of the buffers of `warnings` and `notes_` here, before those members
    // are destroyed.
    std::cerr.rdbuf(real_cerr_);
    std::cout.rdbuf(real_cout_);
    std::locale::global(std::locale::classic());
    CgalFreeCurContour();
    CgalFreepContour();
    CgalModifyTriangulationMode(1, 0, 0);
    CKmxTabPoint::m_nTeinte = 0;
    stand_in::reset();
  }

  /// Makes the process write 1234.5 as "1.234,5".
  static void use_decimal_comma() {
    struct Punctuation : std::numpunct<char> {
      char do_decimal_point() const override { return ','; }
      char do_thousands_sep() const override { return '.'; }
      std::string do_grouping() const override { return "\3"; }
    };
    // The locale takes ownership of the facet and deletes it. Streams made earlier keep the locale
    // they had.
    std::locale::global(std::locale(std::locale::classic(), new Punctuation));
  }

  std::vector<Notice> notices;
  std::vector<CKmxError> errors;
  std::vector<std::string> error_log;
  std::vector<std::string> debug_lines;
  std::vector<stand_in::LogEntry> log;
  std::ostringstream warnings;  ///< The standard error stream.

  CKmxString stack = "stack", base = "seg", none, gx = "gx", gy = "gy", gz = "gz";

 private:
  std::ostringstream notes_;
  // rdbuf(new) returns the buffer it replaces, which the destructor puts back. `warnings` and
  // `notes_` must stay declared above these two members, whose initializers use their buffers.
  std::streambuf* real_cerr_ = std::cerr.rdbuf(warnings.rdbuf());
  std::streambuf* real_cout_ = std::cout.rdbuf(notes_.rdbuf());
};

/// A contour set as plain values.
inline Stack stack_of(const CGAL::ContourObj& set) {
  // Copies the coordinates, so the result stays valid after the set is freed.
  Stack stack;
  for (int i = 0; i < static_cast<int>(set.nbPlans); ++i) {
    stack.push_back({set.pPlans[i].z, {}});
    for (int j = 0; j < set.pPlans[i].nbContours; ++j) {
      const CGAL::Contour& contour = set.pPlans[i].pContours[j];
      Polygon& points = stack.back().contours.emplace_back();
      for (int k = 0; k < contour.nbPoints; ++k) points.push_back({contour.x[k], contour.y[k]});
    }
  }
  return stack;
}

inline void fill(CKmxTabPoint& table, const Polygon& points) {
  // Without the reset, the new points would follow those already in the table.
  table.Reset();
  for (const XY p : points) table.AddPoint(p.x, p.y);
}

inline Polygon points_of(const CKmxTabPoint& table) {
  Polygon points;
  for (int i = 0; i < table.m_Nb; ++i) points.push_back({table.m_pX[i], table.m_pY[i]});
  return points;
}

}  // namespace support

using namespace support;
