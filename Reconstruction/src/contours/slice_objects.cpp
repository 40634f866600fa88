/*
 * Builds the names of numbered segment objects and probes the host for those that exist and hold a
 * given label. The volume lookup, the series lookup and the exported `FindSegObj` differ only in
 * the prefix and index range they pass on; one search serves them, so its order and limits hold
 * for each.
 */
#include "contours/slice_objects.h"

#include <Reconstruction/Reconstruction.h>

#include "contours/chains.h"
#include "frame/numbers.h"

namespace reconstruction {
namespace {

CKmxString axis_prefix(const CKmxString& base, Axis axis) {
  CKmxString prefix;
  prefix.Format(axis == Axis::kX ? "%s_X" : axis == Axis::kY ? "%s_Y" : "%s_Z", base);
  return prefix;
}

CKmxString object_name(const CKmxString& prefix, int index) {
  // Four digits are a minimum, not a limit: prefix "A_X" gives "A_X0007" for 7 and "A_X12345" for
  // 12345.
  return formatted("%s%04d", prefix, index);
}

SliceObjects find_objects(const CKmxString& prefix, IndexRange range, const CKmxString& label) {
  SliceObjects found;
  constexpr long kLastIndex = std::numeric_limits<int>::max();
  // A zero or negative count finds nothing. Where long is wider than int, a range that runs past
  // the largest int ends there instead of overflowing.
  for (int i = 0; i < range.count && long{range.first} + i <= kLastIndex; ++i) {
    const int index = range.first + i;
    const CKmxString name = object_name(prefix, index);
    if (object_exists(name) && isSegFromLabel(name, label)) found.push_back({name, index});
  }
  return found;
}

}  // namespace

CKmxString slice_object_name(const CKmxString& base, Axis axis, int index) {
  return object_name(axis_prefix(base, axis), index);
}

SliceObjects find_slice_objects(const image& volume, const CKmxString& base, Axis axis,
                                const CKmxString& label) {
  return find_objects(axis_prefix(base, axis), index_range(volume, axis), label);
}

SliceObjects find_series_objects(const image& series, const CKmxString& base,
                                 const CKmxString& label) {
  return find_objects(base + "_", {series.seriesFirst, series.seriesCount}, label);
}

}  // namespace reconstruction

using namespace reconstruction;

int FindSegObj(CKmxString** names, int** indices, CKmxString& label, const CKmxString& prefix,
               int first, int count) {
  const SliceObjects found = find_objects(prefix, {first, count}, label);
  // Both arrays have room for `count` entries, though only as many as the return value are filled;
  // the rest keep their default values. The caller takes them over and must free them with
  // delete[].
  auto found_names = std::make_unique<CKmxString[]>(std::max(count, 0));
  auto found_indices = std::make_unique<int[]>(std::max(count, 0));
  std::ranges::transform(found, found_names.get(), &SliceObject::name);
  std::ranges::transform(found, found_indices.get(), &SliceObject::index);
  *names = found_names.release();
  *indices = found_indices.release();
  return static_cast<int>(found.size());
}
