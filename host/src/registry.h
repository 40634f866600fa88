/*
 * Keeps the objects of each type in one map per type, created on first use and shared by the whole
 * program. Lookups by name add no entry, and a null name counts as not found.
 */
#pragma once

#include <functional>
#include <map>
#include <string>

namespace stand_in {

constexpr int kSuccess = 0;
constexpr int kFailure = -1;

/// All the objects of one type, by name.
template <class T>
std::map<std::string, T, std::less<>>& registry() {
  static std::map<std::string, T, std::less<>> objects;
  return objects;
}

template <class T>
T* find(const char* name) {
  if (!name) return nullptr;
  const auto found = registry<T>().find(std::string_view(name));
  return found == registry<T>().end() ? nullptr : &found->second;
}

template <class T>
int tell_existence(const char* name, int* exists) {
  const int found = find<T>(name) != nullptr;
  if (exists) *exists = found;
  return found;
}

}  // namespace stand_in
