// Where each report to the host says it comes from. The host's logs are matched on these texts and
// numbers, so they are fixed and do not follow the source tree.
#pragma once

namespace reconstruction {

struct Site {
  const char* file;
  int line;
};

struct AssertionSite {
  Site site;
  const char* condition;
};

struct ErrorSite {
  Site site;
  const char* function;
  int code;
  short severity;
};

namespace sites {

constexpr const char* kApi = "Reconstruction/src/ReconstructionApi";
constexpr const char* kList = "Reconstruction/src/RecLstTabPoint";
constexpr const char* kSolids = "Reconstruction/src/reconstruct";
constexpr const char* kConstraints = "Reconstruction/include/CGAL/Constrained_triangulation_plus_2";

constexpr AssertionSite kLoopExists{{kList, 61}, "ich<m_Nb"};
constexpr AssertionSite kSameCrossingCount{{kList, 152}, "TabPt.m_Nb == TabInter.m_Nb"};
constexpr AssertionSite kRoomForContour{{kApi, 453}, "pPlan->pContours != NULL"};

constexpr ErrorSite kCrossingContours{{kConstraints, 443}, "intersect", 7, 8};
constexpr ErrorSite kUnusablePlane{{kSolids, 411}, "insert", 7, 8};
constexpr ErrorSite kBuildStopped{{kSolids, 411}, "insert", 16, 4};
constexpr ErrorSite kLabelImageTooSmall{{kSolids, 1232}, "CgalAddLabelFromSlices", 1, 8};

constexpr Site kLabelImageMessage{kSolids, 1231};

}  // namespace sites
}  // namespace reconstruction
