/*
 * Passes the library's troubles to the host by three routes: log lines, failed assertions that are
 * logged and thrown, and errors given to the host's error handler. Recording and raising an error
 * share one call and differ in the flag that asks the handler to throw.
 */
#include "frame/reports.h"

#include <Reconstruction/Reconstruction.h>

KmxLogger* getReconstructionLogger() {
  // Built on the first call, so the base logger is not needed before then.
  static KmxLogger g_reconstructionLogger(getKmxBaseLogger()->getName() + ".Reconstruction");
  return &g_reconstructionLogger;
}

ReconstructionException::ReconstructionException(const std::string& text, const std::string& file,
                                                 unsigned long line)
    : KmxBaseException(text, file, line) {}

ReconstructionException::~ReconstructionException() = default;

namespace reconstruction {
namespace {

void create_error(const ErrorSite& error, bool raise, const std::string& text) {
  constexpr int kNoService = -1;
  CKmxErrorHandler::getInstance()->CreateError(kNoService, error.site.file, error.site.line,
                                               error.function, raise, error.code, error.severity,
                                               text.c_str());
}

}  // namespace

void write_log(KmxLoggerLevel level, const std::string& text, const Site& site) {
  KmxLogger* logger = getReconstructionLogger();
  if (logger->isEnabledFor(level)) logger->forcedLog(level, text, site.file, site.line);
}

void require(bool holds, const AssertionSite& assertion) {
  if (holds) return;
  // The condition is only text for the report; the test itself was made by the caller.
  write_log(KMX_LOG_ERROR, assertion.condition, assertion.site);
  throw ReconstructionException(assertion.condition, assertion.site.file, assertion.site.line);
}

void record_error(const ErrorSite& error, const std::string& text) {
  create_error(error, false, text);
}

void raise_error(const ErrorSite& error, const std::string& text) {
  create_error(error, true, text);
  // The handler should have thrown. Our callers cannot go on, so we do it in its place.
  static CKmxError unraised;
  // A static object stays valid while the stack unwinds, so a pointer to it can be thrown.
  throw &unraised;
}

}  // namespace reconstruction
