/*
 * Stores segment objects in memory: an object is a named list of chains, and a chain is a record
 * plus its segments. The functions look the object up in the registry by name, then step down to
 * chain and segment through bounds-checked helpers, so a bad address ends in kFailure. Writers
 * keep the number of segments equal to the record's nbPoints.
 */
#include <Kalmex/AccessKalmlib.h>
#include <Kalmex/StandIn.h>

#include <cstring>
#include <vector>

#include "registry.h"

using namespace stand_in;

namespace {

struct StoredChain {
  kchain record;
  std::vector<kchainseg> segments;
};

using SegmentObject = std::vector<StoredChain>;

template <class T>
T* element(std::vector<T>* all, int index) {
  // The pointer is valid until the vector is resized or erased from, so it must not be held across
  // such calls.
  return all && index >= 0 && index < std::ssize(*all) ? &(*all)[index] : nullptr;
}

StoredChain* find_chain(const char* name, int chain) {
  return element(find<SegmentObject>(name), chain);
}

kchainseg* find_segment(const char* name, int chain, int k) {
  StoredChain* found = find_chain(name, chain);
  return found ? element(&found->segments, k) : nullptr;
}

bool is_all_zero(const kchain& record) {
  constexpr kchain kZero{};
  return std::memcmp(&record, &kZero, sizeof record) == 0;
}

}  // namespace

int IpSegExist(const char* name, int* exists) {
  return tell_existence<SegmentObject>(name, exists);
}

int IpSegOpen(const char* name, int, image*, int*, int*) {
  if (!name) return kFailure;
  // try_emplace leaves an object that exists already as it is, with its chains.
  registry<SegmentObject>().try_emplace(name);
  return kSuccess;
}

int IpSegClose(const char* name) { return find<SegmentObject>(name) ? kSuccess : kFailure; }

// The count and the ok flag are written also for an unknown object, as 0 and false; the other
// outputs stay untouched.
int GetChainInfo(const char* name, int, int* nChains, int*, int*, int*, int* ok) {
  const SegmentObject* object = find<SegmentObject>(name);
  *nChains = object ? static_cast<int>(object->size()) : 0;
  *ok = object != nullptr;
  return object ? kSuccess : kFailure;
}

int IpReadChain(const char* name, int chain, kchain* record) {
  const StoredChain* found = find_chain(name, chain);
  if (!found) return kFailure;
  *record = found->record;
  return kSuccess;
}

int IpWriteChain(const char* name, int chain, const kchain* record) {
  SegmentObject* object = find<SegmentObject>(name);
  if (!object || record->nbPoints < 0) return kFailure;
  // Writing an all-zero record at -1 succeeds without adding a chain.
  if (chain == -1 && is_all_zero(*record)) return kSuccess;
  // With two chains stored, -1 and 2 both append, 0 and 1 overwrite, and 3 fails.
  const bool appends = chain == -1 || chain == std::ssize(*object);
  StoredChain* written = appends ? &object->emplace_back() : element(object, chain);
  if (!written) return kFailure;
  written->record = *record;
  // Overwriting a chain keeps the segments that still fit; added ones start zeroed.
  written->segments.resize(record->nbPoints);
  return kSuccess;
}

int IpDeleteOneChain(const char* name, int chain) {
  SegmentObject* object = find<SegmentObject>(name);
  if (!element(object, chain)) return kFailure;
  // Later chains move down by one, so a loop that deletes by index should run backwards or stay on
  // the same index.
  object->erase(object->begin() + chain);
  return kSuccess;
}

int IpReadSeg(const char* name, int chain, int k, kchainseg* segment) {
  const kchainseg* found = find_segment(name, chain, k);
  if (!found) return kFailure;
  *segment = *found;
  return kSuccess;
}

int IpWriteSeg(const char* name, int chain, int k, const kchainseg* segment) {
  kchainseg* found = find_segment(name, chain, k);
  if (!found) return kFailure;
  *found = *segment;
  return kSuccess;
}

int IpChangeSeg(const char* name, int chain, int k, int, const kchainseg* segment) {
  StoredChain* found = find_chain(name, chain);
  // An index just past the end grows the chain by one segment first, so that IpWriteSeg then finds
  // the slot to fill.
  if (found && k == found->record.nbPoints) found->segments.resize(++found->record.nbPoints);
  return IpWriteSeg(name, chain, k, segment);
}

void stand_in::reset_segment_objects() { registry<SegmentObject>().clear(); }
