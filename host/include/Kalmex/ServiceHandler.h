// Stand-in for the host's service library: the dispatcher of notices.
#pragma once

#include <Kalmex/KmxUtil.h>

class CService {
 public:
  /// Fills the arguments that a notice does not use.
  static const KmxVariant m_vEmpty;

  static int DispatchMessage(int service, int message, const KmxVariant&, const KmxVariant&,
                             const KmxVariant&, const KmxVariant&, const KmxVariant&,
                             const KmxVariant&, const KmxVariant&);
};
