/*
 * Turns a dispatched message into a notice for the listener, or drops it when none is set; the
 * result is 0 either way.
 */
#include <Kalmex/ServiceHandler.h>
#include <Kalmex/StandIn.h>

const KmxVariant CService::m_vEmpty;

int CService::DispatchMessage(int service, int message, const KmxVariant& a, const KmxVariant& b,
                              const KmxVariant& c, const KmxVariant& d, const KmxVariant& e,
                              const KmxVariant& f, const KmxVariant& g) {
  if (!stand_in::listeners().notice) return 0;
  // Empty arguments are cut from the end only, so those between others keep their position.
  std::vector<KmxVariant> arguments{a, b, c, d, e, f, g};
  while (!arguments.empty() && arguments.back() == m_vEmpty) arguments.pop_back();
  stand_in::listeners().notice({service, message, std::move(arguments)});
  return 0;
}
