// The R3D file: a count, that many named triangulations, and one image box.
#include <CGAL/TFS_stream_reader.h>
#include <Reconstruction/Reconstruction.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "objects/handle_array.h"

namespace reconstruction {
namespace {

using CGAL::IO::is_ascii;
using CGAL::TFS::read_number;

// The classic locale keeps the decimal point and omits digit grouping, and 30 digits are more than
// a double needs to be read back unchanged. The mode is stored in the stream, where `is_ascii`
// finds it, so this must precede all reading and writing.
void prepare(std::ios& stream, bool ascii) {
  stream.imbue(std::locale::classic());
  stream.precision(30);
  CGAL::IO::set_mode(stream, ascii ? CGAL::IO::ASCII : CGAL::IO::BINARY);
}

// In binary the type of `number` sets how many bytes are written, hence the casts to
// `std::int32_t` at the calls.
void write_number(std::ostream& out, auto number) {
  if (is_ascii(out)) {
    out << number << '\n';
  } else {
    CGAL::write(out, number);
  }
}

void write_name(std::ostream& out, const std::string& name) {
  // The binary length counts the closing null: "ab" is written as 3, then its two letters and the
  // null.
  if (!is_ascii(out)) write_number(out, static_cast<std::int32_t>(name.size() + 1));
  out << name << (is_ascii(out) ? '\n' : '\0');
}

/// The whole file, made in memory because CGAL flushes a text stream at every line.
std::string serialize(const std::vector<const Solid*>& solids, const std::vector<CKmxString>& names,
                      bool ascii) {
  std::ostringstream out;
  // Makes a failed allocation while writing throw, rather than leave a shortened text that looks
  // complete.
  out.exceptions(std::ios::badbit);
  prepare(out, ascii);
  write_number(out, static_cast<std::int32_t>(solids.size()));
  for (std::size_t i = 0; i < solids.size(); ++i) {
    write_name(out, names[i]);
    out << *solids[i];
  }
  // There must be at least one solid, which `CgalSaveR3D` ensures. The file has room for one box,
  // so the last solid's is kept, and reading gives it to every solid.
  const Solid& last = *solids.back();
  for (const float value : {last.x0, last.y0, last.z0, last.dimx, last.dimy, last.dimz}) {
    write_number(out, value);
  }
  return std::move(out).str();
}

/// In the ASCII form, passes the line end that must follow the last number read.
void finish_line(std::istream& in) {
  // A carriage return counts as a wrong character here, since the file is opened in binary mode
  // and line ends are not translated.
  if (is_ascii(in) && in.get() != '\n') in.setstate(std::ios::failbit);
}

std::optional<CKmxString> read_name(std::istream& in, std::uintmax_t file_size) {
  std::string name;
  if (is_ascii(in)) {
    finish_line(in);
    return std::getline(in, name) ? std::optional<CKmxString>(name) : std::nullopt;
  }
  const auto length = read_number<std::int32_t>(in);
  // Checked against the bytes left in the file before `resize`, so that a damaged length cannot
  // ask for a huge allocation.
  if (!in || length < 1 || std::cmp_greater(length, file_size - in.tellg())) return std::nullopt;
  name.resize(length);
  if (!in.read(name.data(), length) || name.find('\0') == name.npos) return std::nullopt;
  // Copying from `c_str()` stops at the first null, which the search above has shown to exist; a
  // stored length of 3 gives back "ab".
  return name.c_str();
}

struct Box {
  float x0, y0, z0, dimx, dimy, dimz;
};

/// A stored box may never have been set, and then holds anything. What is not finite gives 0.
float read_box_number(std::istream& in) {
  float number = 0;
  if (is_ascii(in)) {
    std::string word;  // The stream's own extraction refuses the "nan" and "inf" that it writes.
    in >> word;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, number);
    // The whole word must be a number: "1.5x" stops at the x and fails the stream, as does an
    // empty word. A "nan" parses and becomes 0 below.
    if (error != std::errc{} || stop != end) in.setstate(std::ios::failbit);
  } else {
    number = read_number<float>(in);
  }
  return std::isfinite(number) ? number : 0;
}

std::optional<Box> read_box(std::istream& in) {
  Box box{};
  // The order must match the one in `serialize`.
  for (float* value : {&box.x0, &box.y0, &box.z0, &box.dimx, &box.dimy, &box.dimz}) {
    *value = read_box_number(in);
  }
  finish_line(in);  // Or a file cut within its last number would pass.
  return in ? std::optional(box) : std::nullopt;
}

struct Contents {
  std::vector<CKmxString> names;
  std::vector<std::unique_ptr<Solid>> solids;
};

std::optional<Contents> read_contents(std::istream& in, std::uintmax_t file_size, int count) {
  constexpr int kLeastBytesPerObject = 24;
  // Bounds the count by the file's size before anything is built. For 240 bytes the quotient is
  // 10, so 9 objects may be tried and 10 are refused.
  if (count < 1 || std::cmp_greater_equal(count, file_size / kLeastBytesPerObject)) return {};
  Contents contents;
  for (int i = 0; i < count; ++i) {
    const std::optional<CKmxString> name = read_name(in, file_size);
    auto solid = std::make_unique<Solid>();
    if (!name || !CGAL::read_triangulation(in, file_size, *solid)) return {};
    contents.names.push_back(*name);
    contents.solids.push_back(std::move(solid));
  }
  // The box comes after all the triangulations, so the solids can receive it only once they have
  // all been read.
  const std::optional<Box> box = read_box(in);
  if (!box) return {};
  for (const std::unique_ptr<Solid>& solid : contents.solids) solid->set_box(*box);
  return contents;
}

}  // namespace
}  // namespace reconstruction

using namespace reconstruction;

// Everything is checked and serialized before the file is opened, so a refused call leaves an
// existing file as it was. A line end in a name is refused in ASCII only, where it would end the
// name early on reading.
int CgalSaveR3D(int** handles, CKmxString path, int n, std::vector<CKmxString>& names, int ascii) {
  if (n < 1 || std::ssize(names) < n) return 0;
  const auto solids = solids_of(handles, n);
  const auto has_line_end = [](const std::string& name) { return name.find('\n') != name.npos; };
  if (!solids || (ascii && std::any_of(names.begin(), names.begin() + n, has_line_end))) return 0;

  const std::string bytes = serialize(*solids, names, ascii);
  std::ofstream file(path.c_str(), std::ios::binary);
  file.write(bytes.data(), std::ssize(bytes));
  // Closed before the test, because the last buffered bytes may fail to be written only now.
  file.close();
  return !file.fail();
}

// Gives 0 if the file cannot be opened or `handles` is null, and -1 if its contents do not hold
// together. `n` is already overwritten in the latter case, but `*handles` and `names` change only
// on success.
int CgalReadR3D(void*** handles, CKmxString path, int& n, std::vector<CKmxString>& names,
                int ascii) {
  std::error_code error;
  const std::uintmax_t file_size = std::filesystem::file_size(path.c_str(), error);
  if (error || !handles) return 0;
  std::ifstream file;
  // Opening the file afterwards keeps the locale and the mode set here.
  prepare(file, ascii);
  file.open(path.c_str(), std::ios::binary);
  if (!file) return 0;

  n = read_number<std::int32_t>(file);
  std::optional<Contents> contents = read_contents(file, file_size, n);
  if (!contents) return -1;
  *handles = new void*[n];
  for (int i = 0; i < n; ++i) (*handles)[i] = release_as_handle(std::move(contents->solids[i]));
  names = std::move(contents->names);
  return 1;
}
