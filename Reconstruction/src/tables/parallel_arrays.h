// The storage of the tables: malloc-heap arrays that share one capacity.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

namespace reconstruction {

/// Grows all the arrays to `wanted` entries. If one cannot grow, `capacity` still holds for all.
template <class... T>
void grow_arrays(int& capacity, std::int64_t wanted, T*&... arrays) {
  if (wanted > std::numeric_limits<int>::max()) throw std::bad_alloc();
  const auto grow = [&]<class U>(U*& array) {
    // NOLINTNEXTLINE(bugprone-sizeof-expression): the entries of one table are pointers.
    void* grown = std::realloc(array, wanted * sizeof(U));
    if (!grown) throw std::bad_alloc();
    array = static_cast<U*>(grown);
  };
  (grow(arrays), ...);
  capacity = static_cast<int>(wanted);
}

/// Makes room for `needed` entries: exactly that many, but a first allocation is at least a step.
template <class... T>
void reserve_arrays(int& capacity, std::int64_t needed, int step, T*&... arrays) {
  if (needed <= capacity) return;
  grow_arrays(capacity, capacity == 0 ? std::max<std::int64_t>(needed, step) : needed, arrays...);
}

/// Makes room for one entry after `count`, a step at a time.
template <class... T>
void reserve_next(int& capacity, int count, int step, T*&... arrays) {
  if (count >= capacity) grow_arrays(capacity, std::int64_t{count} + std::max(step, 1), arrays...);
}

template <class... T>
void free_arrays(T*&... arrays) {
  (std::free(std::exchange(arrays, nullptr)), ...);
}

}  // namespace reconstruction
