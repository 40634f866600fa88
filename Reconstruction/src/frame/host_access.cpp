/*
 * Turns the host's image, header and view calls into plain values, optionals and scopes. Text that
 * the host allocates is copied into strings and its block freed on return. The scopes read the old
 * state before they change it and write it back when they end.
 */
#include "frame/host_access.h"

#include <Kalmex/KmxUtil.h>

namespace reconstruction {

const image* find_image(const char* name) {
  int unused = 0;
  return CAccess::m_Instance->findImage(name, &unused);
}

image read_descriptor(const char* name) {
  constexpr int kRead = 0;
  image descriptor{};
  IpIpOpenImage(name, kRead, &descriptor);
  return descriptor;
}

bool image_exists(const char* name) {
  int exists = 0;
  IpImageExists(name, &exists);
  return exists != 0;
}

std::optional<std::string> header_field(const char* image_name, const char* field) {
  char* text = nullptr;
  IpGetHeaderField(image_name, field, &text);
  const HostArray<char> owner(text);
  if (!text) return std::nullopt;
  return text;
}

std::vector<std::string> header_field_names(const char* image_name) {
  int count = 0;
  char* cursor = nullptr;
  IpGetHeaderFieldList(image_name, &count, &cursor);
  // Holds the start of the block, which is what must be freed, while `cursor` moves on.
  const HostArray<char> owner(cursor);
  std::vector<std::string> names;
  for (int i = 0; cursor && i < count; ++i) {
    while (*cursor == '\x01') ++cursor;
    // The names lie end to end, each with its own terminator, so from "AB" the next one is three
    // characters on.
    cursor += names.emplace_back(cursor).size() + 1;
  }
  return names;
}

float spacing_factor() {
  float& spacing = CKmxSettingDoc::getInstance()->spacing;
  // Written as a negation so that NaN is replaced as well.
  if (!(spacing >= 0.01)) spacing = 1;
  return spacing;
}

ScopedPlaneMode::ScopedPlaneMode() {
  IpGetPlaneMode(&saved_[0], &saved_[1], &saved_[2]);
  IpSetPlaneMode(0, 0, 0);
}

ScopedPlaneMode::~ScopedPlaneMode() { IpSetPlaneMode(saved_[0], saved_[1], saved_[2]); }

// Keeps the pointer and not the text, so the name must outlive the scope.
ScopedCurrentPlane::ScopedCurrentPlane(const char* image_name, int plane)
    : image_name_(image_name) {
  IpGetCurPlaneV6(image_name_, &saved_[0], &saved_[1], &saved_[2]);
  IpSetCurPlaneV6(image_name_, plane, saved_[1], saved_[2]);
}

ScopedCurrentPlane::~ScopedCurrentPlane() {
  IpSetCurPlaneV6(image_name_, saved_[0], saved_[1], saved_[2]);
}

}  // namespace reconstruction
