// Stand-in for the host's utility library: strings, variants, logging, messages, errors, settings.
#pragma once

#include <boost/format.hpp>
#include <cstddef>
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class CKmxString : public std::string {
 public:
  CKmxString() = default;
  CKmxString(const char* text) : std::string(text ? text : "") {}
  CKmxString(std::string text) : std::string(std::move(text)) {}
  explicit CKmxString(int number) : std::string(std::to_string(number)) {}

  operator const char*() const { return c_str(); }

  /// 0 when the texts are equal ignoring case.
  int CompareNoCase(const char* other) const;

  /// Replaces every occurrence of `from`.
  void Replace(const char* from, const char* to);

  /// Becomes `format` with `value` in its one placeholder, or empty if that cannot be done.
  template <class T>
  void Format(const CKmxString& format, T value) {
    try {
      assign((boost::format(format.c_str(), std::locale::classic()) % value).str());
    } catch (...) {
      clear();
    }
  }
};

/// An argument of a notice or an item of a debug line.
class KmxVariant {
 public:
  using Value = std::variant<std::monostate, std::string, int, float, bool>;

  KmxVariant() = default;
  KmxVariant(const char* text) : value_(CKmxString(text)) {}
  KmxVariant(const CKmxString& text) : value_(text) {}
  KmxVariant(int number) : value_(number) {}
  KmxVariant(float number) : value_(number) {}
  KmxVariant(bool flag) : value_(flag) {}

  const Value& value() const { return value_; }
  bool operator==(const KmxVariant&) const = default;

 private:
  Value value_;
};

/// Writes one debug line. Unused trailing items are empty texts.
void KMXDEBUG(const KmxVariant&, const KmxVariant&, const KmxVariant&, const KmxVariant&,
              const KmxVariant&, const KmxVariant&, const KmxVariant&, const KmxVariant&,
              const KmxVariant&, const KmxVariant&, const KmxVariant&, const KmxVariant&,
              const KmxVariant&, const KmxVariant&);

enum KmxLoggerLevel { KMX_LOG_WARNING = 30000, KMX_LOG_ERROR = 40000 };

class KmxLogger {
 public:
  explicit KmxLogger(std::string name) : name_(std::move(name)) {}

  const std::string& getName() const { return name_; }
  bool isEnabledFor(KmxLoggerLevel level) const;
  void forcedLog(KmxLoggerLevel level, const std::string& text, const char* file, int line) const;

 private:
  std::string name_;
};

KmxLogger* getKmxBaseLogger();

class KmxBaseException : public std::exception {
 public:
  KmxBaseException(std::string text, std::string file, unsigned long line);
  ~KmxBaseException() override;

  const char* what() const noexcept override;
  const std::string& file() const { return file_; }
  unsigned long line() const { return line_; }

 private:
  std::string text_;
  std::string file_;
  unsigned long line_;
};

/// A named catalogue of messages in several languages.
class KmxMessageMap {
 public:
  /// Message id -> (id text, message).
  using Collection = std::map<unsigned int, std::pair<std::string, std::string>>;

  /// The value of `language` until one is selected.
  static constexpr int kNoLanguage = 2;

  static KmxMessageMap* getInstance(const char* name);

  void registerMsgColl(int for_language, const Collection& messages);
  void selectLanguage(int selected) { language = selected; }
  bool existsMsg(unsigned int id) const;
  /// (message, id text) in the selected language; empty texts for an unknown id.
  std::pair<CKmxString, CKmxString> getMsg(unsigned int id) const;

  std::byte reserved0[8]{};
  int language = kNoLanguage;
  Collection* collections = nullptr;  ///< One per language.
};
static_assert(offsetof(KmxMessageMap, language) == 8);

/// Thrown as a pointer. The error handler owns it: the catcher does not delete it.
struct CKmxError {
  int service = 0;
  std::string file;
  int line = 0;
  std::string function;
  bool thrown = false;
  int code = 0;
  short severity = 0;
  std::string message;
};

class CKmxErrorHandler {
 public:
  static CKmxErrorHandler* getInstance();

  /// Records an error, then throws it as a `CKmxError*` if `raise` is set.
  void CreateError(int service, const char* file, int line, const char* function, bool raise,
                   int code, short severity, const char* message);
  /// Reports the errors recorded so far and forgets them.
  void ProcessError(int);
  /// Adds an entry to the error log.
  void WriteInFile(const char* text);

 private:
  CKmxError last_;
  std::vector<CKmxError> recorded_;
};

struct CKmxSettingDoc {
  static CKmxSettingDoc* getInstance();

  std::byte reserved0[28]{};
  int language = 1;  ///< 0 French, 1 English.
  std::byte reserved32[944]{};
  int statusFlag = 0;
  std::byte reserved980[68]{};
  float spacing = 1;
  unsigned char use8BitVoxels = 0;  ///< Non-zero: images of type 34 have 8-bit voxels.
};
static_assert(offsetof(CKmxSettingDoc, language) == 28);
static_assert(offsetof(CKmxSettingDoc, statusFlag) == 976);
static_assert(offsetof(CKmxSettingDoc, spacing) == 1048);
static_assert(offsetof(CKmxSettingDoc, use8BitVoxels) == 1052);

/// The application's callbacks; each may be null.
struct KmxExternalFunction {
  static KmxExternalFunction* getInstance();

  std::byte reserved0[32]{};
  int (*stopQuery)() = nullptr;
  std::byte reserved40[16]{};
  void (*messageBox)(const char* text, int flags) = nullptr;
  void (*statusText)(const char* text) = nullptr;
};
static_assert(offsetof(KmxExternalFunction, stopQuery) == 32);
static_assert(offsetof(KmxExternalFunction, messageBox) == 56);
static_assert(offsetof(KmxExternalFunction, statusText) == 64);

struct CKmxPoint {
  void SetVtxCoord(float new_x, float new_y, float new_z);

  std::byte reserved0[8]{};
  float x = 0, y = 0, z = 0;
};

struct CKmxPoint3dN : CKmxPoint {
  void SetNormaleCoord(float new_x, float new_y, float new_z);

  float nx = 0, ny = 0, nz = 0;
  std::byte reserved32[16]{};
};

struct CKmxTetra {
  std::byte reserved0[8]{};
  CKmxPoint3dN points[4];
};
// Points at bytes 8, 56, 104 and 152.
static_assert(sizeof(CKmxPoint3dN) == 48 && sizeof(CKmxTetra) == 8 + 4 * 48);
