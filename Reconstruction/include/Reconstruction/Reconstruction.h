// libzor_proxy_Reconstruction: from contours traced on the slices of an image stack to a solid of
// tetrahedra that can be measured, cut, edited, painted and saved.
//
// Call the library from one thread at a time. It needs no initialisation.
//
// A *handle* (`int*`) is an opaque tetrahedral decomposition of space, some cells of which form the
// *object*. The caller owns it and frees it with `CgalClearTriangulation`. Coordinates are pixel
// and slice indices. An *axis code* is 1 for Z, 2 for Y and 3 for X.
//
// Contours are *chains* in the host's segment objects, one object per slice: "<base>_Z0012" and
// likewise with _X and _Y for a volume, "<base>_0012" for a series. A chain's name is its *label*;
// an empty label argument matches every chain. Its tag is -1 if the three-axis building wrote it,
// -2 if it was cut from an object or written from a table, and anything else if the user drew it.
// A chain stores the first 63 characters of its label, and a label argument is matched on those.
//
// Failures are told by the results. Only `std::bad_alloc`, `ReconstructionException`, CGAL's own
// exceptions and whatever the host's callbacks throw can leave a function.
#pragma once

#include <Kalmex/AccessKalmlib.h>
#include <Kalmex/KmxUtil.h>
#include <Reconstruction/ContourSet.h>
#include <Reconstruction/KmxTabPoint.h>
#include <Reconstruction/KmxTabSegment.h>
#include <Reconstruction/ReconstructionException.h>
#include <Reconstruction/TriangleNode.h>

#include <vector>

/// The library's logger, a child of the host's base logger. The library owns it.
KmxLogger* getReconstructionLogger();

// ---- Contour sets ------------------------------------------------------------------------------

/// Replaces the current contour set by the chains of `label` (ignoring case, except those tagged
/// -2) in the slice objects of one axis, or in the objects of a series. The first object's plane is
/// lowered by half a slice and the last one's raised. Axis code 2 negates the second coordinate.
/// Gives 1 if some object holds the label. Otherwise, and for an unknown image or axis, 0 and an
/// empty set. An object whose chains of the label all have two points or fewer is passed over. A
/// series takes any axis code, though 2 negates there too.
int CgalCreateContourFromSegObj(CKmxString& imageName, CKmxString& baseName, CKmxString& label,
                                int axis);

/// The current contour set, which the library owns. Arrays put there must come from `new[]`.
CGAL::ContourObj* CgalGetCurContour();

/// Empties the current contour set. Gives 1.
int CgalFreeCurContour();

/// Dumps the current contour set to the host's debug output. Gives 1.
int CgalPrintCurContour();

/// Writes the current contour set as text, with whole-number heights and two decimals. False if the
/// file could not be opened or written.
bool CgalSaveContour(CKmxString path);

/// Builds, inside the library, one contour set for each of the labels 1 .. `nLabels` from the Z
/// slice objects, and writes a debug line for each. A chain belongs to label k if it bears exactly
/// the name in the header field "Label<k>", or else if k follows its first five characters.
/// Gives 1, or 0 for an unknown image.
int CgalCreateContourFromSegObj2(CKmxString& imageName, CKmxString& baseName, int nLabels);

/// Frees the per-label contour sets. Gives 1.
int CgalFreepContour();

// ---- Chains ------------------------------------------------------------------------------------

/// Lists the objects "<prefix><index>", for `count` indices from `first`, that hold a chain of
/// `label` (ignoring case) with more than two points. Gives their number. The caller frees `*names`
/// and `*indices` with `delete[]`, also when nothing was found.
int FindSegObj(CKmxString** names, int** indices, CKmxString& label, const CKmxString& prefix,
               int first, int count);

/// Deletes the chains named exactly `label` from the X, Y and Z slice objects whose base name is in
/// the image's header field "Segment". The host is notified of each object left empty. An object
/// whose chains of the label all have two points or fewer is passed over.
void CgalDestroyContourFromLabel(char* imageName, CKmxString& label);

/// The same, by tag. `mode` -1: tag -1 only. 0: every negative tag. Otherwise: every chain.
void CgalDestroyBuiltContour(CKmxString& imageName, CKmxString& label, int mode);

/// Builds the contours of `label`, tagged -1, on every `zStep`-th Z slice that has none, from the Z
/// contours around it and the contours on X and Y slices (the first of the label on each). Empties
/// the current contour set.
///
/// **Method 4 is the one to measure with.** It handles several contours, also builds beyond the
/// first and last traced slice, and with `snap` moves the contours between traced slices to the
/// gradient images by the criterion `CKmxTabPoint::m_nTeinte`. It skips a gap whose two ends differ
/// in their contours' number or direction, and a slice that the X and Y contours cross a different
/// number of times. That can lose the caps beyond the traced slices; those built are scalloped.
///
/// Method 4 counts its steps along the straight line between two crossings. An arm that is much
/// longer than wide, and that no X or Y slice runs along, gets few points and loses its corners:
/// a thin L can lose 18% of its volume, and one with arms 25 times as long as wide nearly half. A
/// slice along each arm cures it.
///
/// Method 3 fills the gaps between traced Z slices that have one contour each. It runs inside the
/// true outline, and can miss a lobe that no X or Y contour meets. Another method builds nothing.
///
/// A slice is left untouched, for the slice build to bridge, if its new contours would cross or run
/// along each other, or if between two traced slices it would lack one of their bodies or holes.
///
/// **Slices that were filled in count as traced at the next call.** After retracing, call
/// `CgalDestroyBuiltContour` with mode -1 first, or the old ones stay and the result is still true.
///
/// Slices are listed ignoring case but their chains are read exactly: with chains named "Liver",
/// the label "liver" gives true and builds nothing. When only one height of the whole range is
/// missing, it is not built.
///
/// Before each gap method 4 asks the host's stop query, if it is set: **0 means stop**. That is the
/// opposite of `CgalCompute3DVolumeByLabel`.
///
/// False for an unknown image or one that is no volume, for `zStep` below 1, without a Z contour,
/// and (after a message box) without an X or Y contour. Otherwise true, whatever was built.
bool CgalCreateAllSegFromSegObj3Axes(CKmxString& imageName, CKmxString& baseName, CKmxString& label,
                                     int zStep, int method, int snap, CKmxString& gradX,
                                     CKmxString& gradY);

// ---- Making and freeing handles ----------------------------------------------------------------

/// Builds a handle from the current contour set, whose contours combine by the even-odd rule. One
/// that repeats another counts once; one whose points lie on a line is skipped. They may touch
/// where the touch is exact in float: a vertex computed on another contour's slanted edge, or a
/// stroke retraced at a zoom, mostly crosses it or comes too close. The handle records the box of
/// `img`, which may be null. Null for fewer than two planes; no object for fewer than two usable
/// ones.
///
/// A plane is refused if its contours cross, if a number in it is not finite, if it is not above
/// the slice before it, if its contours come so close that they need more than 20,000 extra points
/// plus 10 per point, or if it brings the build to more than 2,000,000 cells plus 1,000 per point
/// traced up to there. The reason and "Plan Z = ..." then go to the host's error handler, and the
/// result is a **partial handle** made of the earlier planes.
///
/// The limit on cells grows with the points traced, so it is no fixed limit on memory. A border
/// traced twice, 0.01 apart, and turning 5 degrees a slice on 20 slices peaked at 1.2 GB with its
/// points a pixel apart and staggered, and passed 4 GB with them a quarter of a pixel apart.
int* CgalCompute3DVolumeFromSlice(image* img);

/// Chooses how later builds remove connections between slices that have no thickness. `solidLight`:
/// drop clusters of cells that meet a slice without a face. `solidHeavy`, if `solidLight` is 0:
/// also drop cells that do so around a single edge. `heavy`: then repeat the edge test until
/// nothing changes. (1, 0, 0) at load.
void CgalModifyTriangulationMode(int solidLight, int solidHeavy, int heavy);

/// Builds nothing: makes "C" the global locale of the process. Gives 1.
int CgalCompute3DVolumeFromFile();

/// Meshes a region of a 3-D image. In a label image (types 34, 65, 66) it is the voxels equal to
/// `label`, or all non-zero voxels for label 0; in any other image, the voxels above 2.8. The
/// bounds, in voxels, limit the size of the surface triangles and their distance from the surface.
/// A bound of 0 switches its criterion off. The start is random: meshes differ from run to run, and
/// a piece of the region that no starting point reaches is left out.
///
/// Coordinates truncate toward zero to a voxel's indices, so **voxel 0 is two units wide** and a
/// region that reaches index 0 measures too much.
///
/// For a label image the host's stop query is asked every 100 steps, and **a missing entry or a
/// non-zero answer stops**. So a host must set the entry to mesh labels, and must change or clear
/// it for method 4 of `CgalCreateAllSegFromSegObj3Axes`, which reads it the other way round.
///
/// Null after a stop, for a region without a boundary or of which four attempts catch no cell, for
/// a descriptor that is null, has no voxels or has indices at the limits of `int`, and for a bound
/// that is negative or not finite.
int* CgalCompute3DVolumeByLabel(int label, image* img, double radiusBound, double distanceBound);

/// `CgalCompute3DVolumeByLabel` with label 0.
int* CgalCompute3DVolume(image* img, double radiusBound, double distanceBound);

/// An independent copy; null for a null handle.
int* CgalDupplicate(int* handle);

/// Frees a handle. Null is ignored.
void CgalClearTriangulation(int* handle);

// ---- Cells and faces ---------------------------------------------------------------------------

/// The number of tetrahedra in the object; -1 for a null handle.
int CgalNumberOfTetra(int* handle);

/// The number of triangles on its boundary; -1 for a null handle.
int CgalNumberOfExternalFaces(int* handle);

/// Makes an iterator for `CgalGetNextCell`, which the caller frees with `operator delete`. It is
/// valid until the handle gains cells or is freed. Gives 1, or 0 for a null handle.
int CgalSetFirstCell(int* handle, int** iterator);

/// The same, for `CgalGetNextExternalFace`.
int CgalSetFirstExternalFace(int* handle, int** iterator);

/// Gives 1 and the next tetrahedron of the object; 0 at the end or for a null handle or iterator.
/// The vertex normals are zero until `CgalAdjust3dContour` has computed them.
int CgalGetNextCell(int** iterator, int* handle, CKmxTetra* tetra);

/// The same for the boundary triangles, which run counter-clockwise seen from *inside* the object.
/// Set `*face` to 0 before the first step and leave it alone; a negative one gives 0.
int CgalGetNextExternalFace(int** iterator, int* face, int* handle, CKmxPoint3dN* first,
                            CKmxPoint3dN* second, CKmxPoint3dN* third);

/// Lists the boundary triangles as `count` new `CRecTriangleNode`s that carry `value`. They are
/// linked behind `list`, the caller's last node or null, which then becomes the new last node.
/// Gives the caller's node if there was one, else the first new node; null for a null handle.
/// The caller frees each node with `operator delete`.
int* CgalGetTrianglesFromSlices(int* handle, int& count, int*& list, int value);

// ---- Measures ----------------------------------------------------------------------------------
// An integer output is the measure truncated toward zero; it saturates, and is 0 for NaN. A measure
// within 1e-12, relative, of a whole number is that number.

/// The volume of the object. **The scale factors are ignored.** Mode "hull" sums every finite cell:
/// for a slice build that is the union of the convex hulls of neighbouring slices, so an hourglass
/// keeps its waist. Gives 1, or 0 and zero outputs for a null handle.
///
/// A cell turned inside out counts as positive. After fitting a coarse tracing of a brain scan to
/// its gradient, 4 to 33% of the cells were inside out, and the volume was 0.5 to 4% more than the
/// boundary encloses; with the criterion of the wrong sign, far more.
int CgalComputeVolume(int* handle, float sx, float sy, float sz, int& intVolume, float& volume,
                      CKmxString mode);

/// The area of the boundary, with the axes scaled. Gives 1, or 0 and zero outputs for a null
/// handle.
int CgalComputeArea3d(int* handle, float sx, float sy, float sz, int& intArea, float& area);

/// The second moments about the barycentre per unit volume, with the axes scaled, computed in
/// float: xx, xy, xz, yy, yz, zz. Gives 1, or -1 for a null handle. Nothing is written for a null
/// handle or an empty object.
int CgalGet3DInertia(int* handle, float sx, float sy, float sz, float* moments);

/// The barycentre's coordinate along `axis`: "X", "Y" or "Z". **The scale factors are ignored.**
/// NaN for an empty object; 0 for a null handle or another axis. Gives 1.
int CgalGetBary3dCoord(int* handle, float sx, float sy, float sz, int& intCoordinate,
                       float& coordinate, CKmxString axis);

// ---- Sections and painting ---------------------------------------------------------------------
// A section's coordinates are (x, y) for axis code 1, (x, z) for 2 and (y, z) for 3. Another code
// cuts nothing.

/// Appends to `table` the raw segments in which the plane at `level` cuts the boundary, in no order
/// or direction; an edge lying in the plane can come twice. Leaves the table's `m_bNoDoublon` set.
/// Gives 1 if the table is then not empty; 0 otherwise, and for a null handle.
int CgalGetTabSegmentFromSlices(int* handle, CKmxTabSegment& table, int axis, int level,
                                CKmxString& unused);

/// Writes the section at `level` into a segment object as closed chains of `label`, tagged -2, that
/// combine by the even-odd rule. A plane through vertices or faces gives the union of the sections
/// just below and just above it. Gives the number of chains: 0 for a null handle, for a plane that
/// misses, and when the segment object already holds a chain named exactly `label`.
int CgalGetContour2dFromSlices(int* handle, CKmxString& objectName, int axis, int level,
                               CKmxString& label);

/// Fills `points` with the boundary vertices whose coordinate c along the axis has trunc(c + 0.5)
/// equal to `slice`. Below 0 that is not rounding: slice 0 takes all of -1.5 < c < 0.5. Gives 1, or
/// 0 for a null handle.
int CgalGetZPointFromSegObj(int* handle, CKmxTabPoint& points, CKmxString& unused, int axis,
                            int slice);

/// Paints the object into a label image with `value`, plane by plane along Z. Where a Z slice
/// object of `baseName` holds chains named exactly `label` and not tagged -2, they are filled as
/// drawn; elsewhere the section is.
///
/// The planes painted run from trunc(zmin + 1) to trunc(zmax - 1), over the vertices that came from
/// contours: contours at 9.5 to 20.5 paint 10 to 19, so **the top traced slice is not painted**.
/// Below height 0 it is the bottom one: contours at -20.5 to -9.5 paint -19 to -10. A handle
/// without such vertices (an image mesh, or one read from a file) paints nothing and gives 1. If
/// the image does not exist, or those planes leave the range z0 .. z0 + dimz, an error is recorded
/// with the host's handler and the result is 0, as it is for a null handle. Otherwise 1.
int CgalAddLabelFromSlices(int* handle, CKmxString& labelImage, int value, CKmxString& label,
                           CKmxString& baseName);

// ---- Edits -------------------------------------------------------------------------------------
// Each gives 1, or 0 for a null handle.

/// Scales by (`kx`, `ky`, `kz`) about (`cx`, `cy`, `cz`). A mirroring scale reverses the normals.
int CgalHomothetieCoord(int* handle, int cx, int kx, int cy, int ky, int cz, int kz);

/// Turns an object traced along Y (`type` 2) or X (`type` 3) into the image's axes. Another type
/// changes nothing.
int CgalInvertCoord(int* handle, int type);

/// Makes every finite cell part of the object, except those that the build's filters removed.
int CgalConvexHull(int* handle);

/// Computes the vertex normals, then moves each contour vertex up to 8 voxels along its outward
/// normal to the best projected gradient: the smallest for `mode` 0, the largest for 1, the largest
/// in magnitude for 2; another mode moves nothing. Nothing guards against a long move turning a
/// cell inside out. Gives 0, and changes nothing, if a gradient image is missing.
int CgalAdjust3dContour(int* handle, int mode, CKmxString& gradX, CKmxString& gradY,
                        CKmxString& gradZ);

/// Splits boundary faces by a new vertex, placed on the normal through the face's centroid by the
/// same criterion, and with the same caveat and failure. Iterators become invalid.
int CgalAjout3dContour(int* handle, int mode, CKmxString& gradX, CKmxString& gradY,
                       CKmxString& gradZ);

// ---- Files -------------------------------------------------------------------------------------

/// Saves the boundary and the contour rings as a VRML 2.0 scene. Gives 1, or 0 for a null handle or
/// a file that could not be written.
int CgalSave3DContour(int* handle, CKmxString path);

/// The same for the boundaries of `n` handles, without rings.
int CgalSaveAll3DContour(int** handles, CKmxString path, int n);

/// Saves `n` named handles as an R3D file, in ASCII or binary, with the image box of the last one.
/// Contour rings and vertex normals are not stored. Gives 1, or 0 if the file could not be written.
/// Gives 0 before touching the file for `n` below 1, a null handle, too few names, or a name with a
/// line end in the ASCII form.
int CgalSaveR3D(int** handles, CKmxString path, int n, std::vector<CKmxString>& names, int ascii);

/// Reads an R3D file: 1, with `n` names and in `*handles` an array of `n` handles. The caller frees
/// each handle, and the array with `delete[]`. 0 if the file cannot be opened, -1 if it is damaged
/// or not in the form asked for; `names` and `*handles` are then unchanged. `n` must be below the
/// file's size divided by 24, which can refuse a file that holds only empty objects.
int CgalReadR3D(void*** handles, CKmxString path, int& n, std::vector<CKmxString>& names,
                int ascii);
