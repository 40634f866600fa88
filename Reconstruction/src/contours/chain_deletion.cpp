// Deletes the chains of a label from all the slice objects of an image.
#include <Reconstruction/Reconstruction.h>

#include "contours/chains.h"
#include "contours/slice_objects.h"
#include "frame/notices.h"

namespace reconstruction {
namespace {

/// The values are the host's modes; any mode but the first two means `kAll`.
enum class Deletion { kThreeAxes = -1, kBuilt = 0, kAll = 1 };

bool covers(Deletion deletion, const Chain& chain) {
  if (deletion == Deletion::kThreeAxes) return chain.tag() == ChainTag::kThreeAxes;
  return deletion != Deletion::kBuilt || chain.record.tag < 0;
}

void delete_label(const char* image_name, const CKmxString& label, Deletion deletion) {
  const image volume = read_descriptor(image_name);
  const CKmxString base = header_field(image_name, "Segment").value_or("");
  if (base.empty()) return;
  for (const Axis axis : {Axis::kX, Axis::kY, Axis::kZ}) {
    for (const SliceObject& object : find_slice_objects(volume, base, axis, label)) {
      if (chain_count(object.name) == 0) continue;  // The host may have acted on an earlier notice.
      const int kept = delete_chains_if(object.name, [&](const Chain& chain) {
        return chain.has_label(label) && covers(deletion, chain);
      });
      if (kept == 0) notify_object_emptied(object.name);
    }
  }
}

}  // namespace
}  // namespace reconstruction

using namespace reconstruction;

void CgalDestroyContourFromLabel(char* imageName, CKmxString& label) {
  delete_label(imageName, label, Deletion::kAll);
}

void CgalDestroyBuiltContour(CKmxString& imageName, CKmxString& label, int mode) {
  delete_label(imageName, label, static_cast<Deletion>(mode));
}
