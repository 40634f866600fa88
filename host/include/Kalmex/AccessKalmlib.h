// Stand-in for the host's access library: images and segment objects, addressed by name.
//
// Unless said otherwise a function gives 0 on success and -1 on failure. An unknown name or an
// index out of range is a failure that changes nothing.
#pragma once

#include <cstddef>

// ---- Images ------------------------------------------------------------------------------------

constexpr int IMAGE_IS_VOLUME = 0x800;   ///< Has slice objects along each axis.
constexpr int IMAGE_IS_SERIES = 0x1000;  ///< Has one segment object per image of the series.

struct image_data {
  std::byte reserved0[56];
  void** planes;  ///< `dimz` planes, each `dimy` rows of `dimx` voxels.
};
static_assert(offsetof(image_data, planes) == 56);

struct image {
  int reserved0;
  int dimx, dimy, dimz;
  int reserved16;
  int seriesCount;
  int x0, y0, z0;
  int reserved36;
  int seriesFirst;
  int flags;
  int reserved48;
  int type;  ///< 1, 65: signed 32-bit. 34: 8-bit if the settings say so. Otherwise 16-bit.
  std::byte reserved56[8];
  const char* name;
  std::byte reserved72[48];
  image_data* data;
};
static_assert(offsetof(image, dimx) == 4 && offsetof(image, dimy) == 8);
static_assert(offsetof(image, dimz) == 12 && offsetof(image, seriesCount) == 20);
static_assert(offsetof(image, x0) == 24 && offsetof(image, y0) == 28 && offsetof(image, z0) == 32);
static_assert(offsetof(image, seriesFirst) == 40 && offsetof(image, flags) == 44);
static_assert(offsetof(image, type) == 52 && offsetof(image, name) == 64);
static_assert(offsetof(image, data) == 120);

struct CAccess {
  static CAccess* m_Instance;

  /// The descriptor of an image, valid until the image is closed, or null.
  image* (*findImage)(const char* name, int* unused);
};

/// Mode 0 fills `descriptor`; mode 1 creates a zeroed image from it and then fills it.
int IpIpOpenImage(const char* name, int mode, image* descriptor);
/// Non-zero, in the result and in `*exists`, if the image exists.
int IpImageExists(const char* name, int* exists);
int IpCloseImage(const char* name);
/// Copies the current plane of `source` into that of `target`.
int IpCopy(const char* source, const char* target);
bool isDiskPath(const char* name);

int IpReadPix(const char* name, int x, int y, float* value);
int IpReadPix3D(const char* name, int x, int y, int z, float* value);

int IpGetPlaneMode(int* a, int* b, int* c);
int IpSetPlaneMode(int a, int b, int c);
int IpGetCurPlaneV6(const char* name, int* plane, int* b, int* c);
int IpSetCurPlaneV6(const char* name, int plane, int b, int c);

/// Fills the pixels of the current plane whose integer position lies inside the polygon. While the
/// header field "InvFillPolygon" is set, the polygons of one plane combine by the even-odd rule.
int IpIFillPolygonFl(const char* name, const float* x, const float* y, int n, float value);

/// `*value` is a text that the caller frees, or null.
int IpGetHeaderField(const char* name, const char* field, char** value);
int IpSetHeaderField(const char* name, const char* field, const char* value);
int IpDeleteHeaderField(const char* name, const char* field);
/// `*fields` holds `*n` NUL-ended names, each possibly after bytes 0x01. The caller frees it.
int IpGetHeaderFieldList(const char* name, int* n, char** fields);

// ---- Segment objects ---------------------------------------------------------------------------

struct kchain {
  int nbPoints;
  int type;         ///< 2 when `parent` and `orientation` are valid.
  int parent;       ///< Index of the enclosing chain, or -1.
  int orientation;  ///< 1 for an outer contour.
  std::byte reserved16[12];
  int tag;
  std::byte reserved32[12];
  int closed;
  std::byte reserved48[8];
  char name[64];
};
static_assert(offsetof(kchain, nbPoints) == 0 && offsetof(kchain, type) == 4);
static_assert(offsetof(kchain, parent) == 8 && offsetof(kchain, orientation) == 12);
static_assert(offsetof(kchain, tag) == 28 && offsetof(kchain, closed) == 44);
static_assert(offsetof(kchain, name) == 56 && sizeof(kchain) == 120);

struct kchainseg {
  int reserved0;
  float x1, y1, x2, y2;
  std::byte reserved20[32];
};
static_assert(offsetof(kchainseg, x1) == 4 && offsetof(kchainseg, y1) == 8);
static_assert(offsetof(kchainseg, x2) == 12 && offsetof(kchainseg, y2) == 16);
static_assert(sizeof(kchainseg) == 52);

/// Non-zero, in the result and in `*exists`, if the object exists.
int IpSegExist(const char* name, int* exists);
/// Opens an object for writing, creating it if need be.
int IpSegOpen(const char* name, int mode, image* unused, int* nChains, int* options);
int IpSegClose(const char* name);
/// `*ok` is 0 when the object is to be treated as empty.
int GetChainInfo(const char* name, int request, int* nChains, int* chain, int*, int*, int* ok);

int IpReadChain(const char* name, int chain, kchain* record);
/// Replaces a chain, or appends one at the chain count or at -1 (where a zero record adds nothing).
int IpWriteChain(const char* name, int chain, const kchain* record);
/// The later chains move down by one.
int IpDeleteOneChain(const char* name, int chain);
int IpReadSeg(const char* name, int chain, int k, kchainseg* segment);
int IpWriteSeg(const char* name, int chain, int k, const kchainseg* segment);
/// As `IpWriteSeg`, but the segment just past the end lengthens the chain.
int IpChangeSeg(const char* name, int chain, int k, int, const kchainseg* segment);

// ---- Closed polygons ---------------------------------------------------------------------------

/// Keeps enough vertices for the outline to stay within `tolerances[0]`. Works in place too.
int IpPolyg(int n, const float* x, const float* y, float* xOut, float* yOut,
            const float* tolerances, int mode, int* nOut);
/// Evenly spaced points, at most `step` (at least 1) apart, in arrays that the caller frees.
int IpSegEqui(const float* x, const float* y, int n, int step, int mode, float** xOut, float** yOut,
              int* nOut);
/// The points by their angle about the mean point, in arrays that the caller frees.
int IpSortPtByAngle(const float* x, const float* y, int* n, float** xOut, float** yOut);
