/*
 * Implements the host's utility classes so that their effects can be observed: debug lines, log
 * entries and errors go to the callbacks in listeners(), and are dropped when the callback is not
 * set. The shared objects live in function-local statics made by singleton, one per type, and
 * reset_utilities puts them back to their starting state between uses. Errors are queued by
 * CreateError and reach their listener when ProcessError runs.
 */
#include <Kalmex/KmxUtil.h>
#include <Kalmex/StandIn.h>
#include <strings.h>

#include <boost/algorithm/string/replace.hpp>
#include <sstream>

using stand_in::listeners;

namespace {

template <class T>
T& singleton() {
  static T instance;
  return instance;
}

constexpr int kLanguageCount = 2;

bool is_language(int language) { return language >= 0 && language < kLanguageCount; }

// The map refers to the array beside it, so a Catalogue must stay at its address. It can live in a
// std::map, whose nodes do not move, but must not be copied.
struct Catalogue {
  KmxMessageMap::Collection collections[kLanguageCount];
  KmxMessageMap map{.collections = collections};
};

using Catalogues = std::map<std::string, Catalogue>;

// Visitor that prints the value a variant holds; an empty variant prints nothing.
struct PrintItem {
  std::ostream& line;

  void operator()(std::monostate) const {}
  void operator()(const auto& value) const { line << value; }
};

}  // namespace

int CKmxString::CompareNoCase(const char* other) const { return strcasecmp(c_str(), other); }

void CKmxString::Replace(const char* from, const char* to) {
  boost::replace_all(static_cast<std::string&>(*this), from, to);
}

void KMXDEBUG(const KmxVariant& a, const KmxVariant& b, const KmxVariant& c, const KmxVariant& d,
              const KmxVariant& e, const KmxVariant& f, const KmxVariant& g, const KmxVariant& h,
              const KmxVariant& i, const KmxVariant& j, const KmxVariant& k, const KmxVariant& l,
              const KmxVariant& m, const KmxVariant& n) {
  if (!listeners().debug_line) return;
  std::ostringstream line;
  // The classic locale keeps the decimal point whatever the global locale is.
  line.imbue(std::locale::classic());
  for (const KmxVariant* item : {&a, &b, &c, &d, &e, &f, &g, &h, &i, &j, &k, &l, &m, &n}) {
    std::visit(PrintItem{line}, item->value());
  }
  listeners().debug_line(line.str());
}

// The level plays no part: logging is on exactly while a log listener is set.
bool KmxLogger::isEnabledFor(KmxLoggerLevel) const { return listeners().log != nullptr; }

void KmxLogger::forcedLog(KmxLoggerLevel level, const std::string& text, const char* file,
                          int line) const {
  if (listeners().log) listeners().log({name_, level, text, file, line});
}

KmxLogger* getKmxBaseLogger() {
  static KmxLogger logger("Kalmex");
  return &logger;
}

KmxBaseException::KmxBaseException(std::string text, std::string file, unsigned long line)
    : text_(std::move(text)), file_(std::move(file)), line_(line) {}

KmxBaseException::~KmxBaseException() = default;

const char* KmxBaseException::what() const noexcept { return text_.c_str(); }

KmxMessageMap* KmxMessageMap::getInstance(const char* name) {
  // An unknown name gets a new catalogue without messages. Entries are not erased, so the pointer
  // stays valid, also across reset_utilities.
  return &singleton<Catalogues>()[name].map;
}

void KmxMessageMap::registerMsgColl(int for_language, const Collection& messages) {
  if (is_language(for_language)) collections[for_language] = messages;
}

bool KmxMessageMap::existsMsg(unsigned int id) const {
  // The range check must come first, because language is then used as an index.
  return is_language(language) && collections[language].contains(id);
}

std::pair<CKmxString, CKmxString> KmxMessageMap::getMsg(unsigned int id) const {
  if (!existsMsg(id)) return {};
  // The stored pair is id text, then message; the result has them the other way round.
  const auto& [id_text, message] = collections[language].at(id);
  return {message, id_text};
}

CKmxErrorHandler* CKmxErrorHandler::getInstance() { return &singleton<CKmxErrorHandler>(); }

void CKmxErrorHandler::CreateError(int service, const char* file, int line, const char* function,
                                   bool raise, int code, short severity, const char* message) {
  last_ = {service, file, line, function, raise, code, severity, message};
  // Without a listener nothing is queued, so an error created then is not delivered later.
  if (listeners().error) recorded_.push_back(last_);
  // Throws a pointer into this singleton: handlers must catch a pointer and not delete it, and the
  // next CreateError overwrites what it points to.
  if (raise) throw &last_;
}

void CKmxErrorHandler::ProcessError(int) {
  // The queue is emptied before the listener runs, so an error created by the listener waits for
  // the next call instead of disturbing this loop.
  for (const CKmxError& error : std::exchange(recorded_, {})) {
    if (listeners().error) listeners().error(error);
  }
}

void CKmxErrorHandler::WriteInFile(const char* text) {
  if (listeners().error_log) listeners().error_log(text);
}

CKmxSettingDoc* CKmxSettingDoc::getInstance() { return &singleton<CKmxSettingDoc>(); }

KmxExternalFunction* KmxExternalFunction::getInstance() {
  return &singleton<KmxExternalFunction>();
}

void CKmxPoint::SetVtxCoord(float new_x, float new_y, float new_z) {
  x = new_x;
  y = new_y;
  z = new_z;
}

void CKmxPoint3dN::SetNormaleCoord(float new_x, float new_y, float new_z) {
  nx = new_x;
  ny = new_y;
  nz = new_z;
}

stand_in::Listeners& stand_in::listeners() { return singleton<Listeners>(); }

void stand_in::reset_utilities() {
  listeners() = {};
  singleton<CKmxErrorHandler>() = {};
  singleton<CKmxSettingDoc>() = {};
  singleton<KmxExternalFunction>() = {};
  // The catalogues and their messages are kept, since callers may hold pointers to them; just the
  // language choice is undone.
  for (auto& [name, catalogue] : singleton<Catalogues>()) {
    catalogue.map.selectLanguage(KmxMessageMap::kNoLanguage);
  }
}
