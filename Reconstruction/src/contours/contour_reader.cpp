#include "contours/contour_reader.h"

#include <iostream>
#include <sstream>
#include <vector>

#include "contours/contour_set.h"

namespace CGAL {
namespace {

using reconstruction::Vec2;

/// In place of a count of contours: the input gave out before the plane had its height.
constexpr int kNotBegun = -1;

/// Hands out the tokens of a stream line by line, and can take the last one back.
template <class Source>
class LineBufferedStream {
 public:
  explicit LineBufferedStream(Source& source) : source_(&source) {
    line_.imbue(std::locale::classic());
    fillbuffer();
  }

  void fillbuffer() {
    buffer_[0] = '\0';
    source_->getline(buffer_, sizeof buffer_);
    line_.clear();
    line_.str(buffer_);
  }

  /// Reads tokens in turn. False, with the source failed, as soon as one is missing.
  bool read(auto&... tokens) { return (read_token(tokens) && ...); }

  /// Reads a count; a missing or negative one is 0 and fails the source.
  int read_count() {
    int count = 0;
    if (read(count) && count >= 0) return count;
    source_->setstate(std::ios::failbit);
    return 0;
  }

  /// Forgets the last token, and any failure, so that the next reader meets it again.
  void put_back() {
    source_->clear();
    line_.clear();
    line_.seekg(token_start_);
  }

  const Source& source() const { return *source_; }

 private:
  bool read_token(auto& token) {
    token_start_ = line_.tellg();
    if (line_ >> token) return true;
    fillbuffer();
    token_start_ = 0;
    if (line_ >> token) return true;
    source_->setstate(line_.rdstate());
    return false;
  }

  std::istringstream line_;
  Source* source_;
  char buffer_[100];
  std::streampos token_start_ = 0;
};

using Tokens = LineBufferedStream<std::istream>;

/// The fields of a vertex line after its contour index. Holes and nesting are not rebuilt.
bool read_vertex(Tokens& tokens, Vec2& point) {
  int hole_mark = 0, parent = 0;
  return tokens.read(point.x, point.y, hole_mark, parent);
}

/// The vertices up to the line that repeats `first`; none if that line never comes.
std::vector<Vec2> read_ring(Tokens& tokens, int contour_index, Vec2 first) {
  std::vector<Vec2> ring{first};
  for (;;) {
    int index = 0;
    if (!tokens.read(index) || !tokens.source().good() || index != contour_index) {
      tokens.put_back();
      return {};
    }
    Vec2 point;
    if (!read_vertex(tokens, point)) return {};
    if (point == ring.back()) {
      std::cerr << "Warning: Ignore zero length segment " << point.x << "  " << point.y << '\n';
    } else if (point != first) {
      ring.push_back(point);
    } else if (ring.size() > 2) {
      return ring;
    } else {
      std::cerr << "Warning: Ignore contour which is not 2D\n";
      return {};
    }
  }
}

Tokens& operator>>(Tokens& tokens, Contour& contour) {
  int index = 0;
  Vec2 first;
  if (tokens.read(index) && read_vertex(tokens, first)) {
    reconstruction::set_vertices(contour, read_ring(tokens, index, first));
  }
  return tokens;
}

/// Reads a count and that many records, as far as the input goes: the count itself is not trusted
/// with memory. The record at which the input gives out is kept only if `is_begun` says so.
template <class Record, class Count>
void read_array(Tokens& tokens, Record*& array, Count& count, auto is_begun) {
  std::vector<Record> records;
  for (int left = tokens.read_count(); left > 0 && tokens.source(); --left) {
    Record record{};
    if ((tokens >> record).source() || is_begun(record)) records.push_back(record);
  }
  array = records.empty() ? nullptr : new Record[records.size()];
  std::ranges::copy(records, array);
  count = static_cast<Count>(records.size());
}

Tokens& operator>>(Tokens& tokens, ContoursPlan& plane) {
  char letter = 0;
  if (tokens.read(letter, plane.z)) {
    read_array(tokens, plane.pContours, plane.nbContours,
               [](const Contour& contour) { return contour.nbPoints > 0; });
  } else {
    plane.nbContours = kNotBegun;
  }
  return tokens;
}

struct CompareZ {
  bool operator()(const ContoursPlan& a, const ContoursPlan& b) const { return a.z < b.z; }
};

}  // namespace

std::istream& operator>>(std::istream& in, ContourObj& set) {
  Tokens tokens(in);
  read_array(tokens, set.pPlans, set.nbPlans,
             [](const ContoursPlan& plane) { return plane.nbContours != kNotBegun; });
  std::ranges::sort(reconstruction::planes_of(set), CompareZ{});
  return in;
}

}  // namespace CGAL
