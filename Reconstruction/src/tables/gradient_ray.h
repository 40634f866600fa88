// The pixels met by whole steps along a normal.
#pragma once

#include <Kalmex/AccessKalmlib.h>

#include <span>

namespace reconstruction {

/// The index, along one axis, of the pixel that lies `steps` times `direction` from `origin`.
int pixel_at(float origin, float direction, int steps);

/// From `begin` up to, but without, `end`.
struct Steps {
  long begin;
  long end;
};

/// The steps in -reach .. reach that land in an image, from an origin and along a unit direction
/// given as (x, y) or (x, y, z). None without an image, or for a ray that overflow has spoilt.
Steps steps_inside(const image* box, std::span<const float> origin,
                   std::span<const float> direction, int reach);

}  // namespace reconstruction
