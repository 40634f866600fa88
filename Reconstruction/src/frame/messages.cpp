/*
 * Fills the host's catalogue with the library's texts in French and English during static
 * initialisation, and looks them up by id afterwards. The language is settled at lookup, from the
 * host's settings, and not at registration.
 */
#include "frame/messages.h"

#include "frame/reports.h"

namespace reconstruction {
namespace {

constexpr int kFrench = 0;
constexpr int kEnglish = 1;

KmxMessageMap& catalogue() { return *KmxMessageMap::getInstance("Reconstruction"); }

bool registerReconstructionMsg() {
  const auto messages = [](const char* bad_image_size) {
    return KmxMessageMap::Collection{
        {IDS_REC_BAD_IMGSIZE, {"IDS_REC_BAD_IMGSIZE", bad_image_size}}};
  };
  catalogue().registerMsgColl(
      kFrench,
      messages("Taille de l'image incorrecte\r\nImpossible d'int\xE9grer le nouveau label"));
  catalogue().registerMsgColl(kEnglish, messages("Invalid image size\r\nCan't add new label"));
  return true;
}

// Exists for its initialiser, which does the registration; the value is not read.
[[maybe_unused]] const bool g_bMsgRegisteredForReconstruction = registerReconstructionMsg();

}  // namespace

CKmxString message_text(unsigned int id, const Site& caller) {
  KmxMessageMap& map = catalogue();
  // A language already chosen for the catalogue is left as it is.
  if (map.language == KmxMessageMap::kNoLanguage) {
    map.selectLanguage(CKmxSettingDoc::getInstance()->language);
  }
  if (map.existsMsg(id)) return map.getMsg(id).first;
  write_log(KMX_LOG_WARNING, "Unknown message id " + std::to_string(id), caller);
  return "Unknown Message";
}

}  // namespace reconstruction
