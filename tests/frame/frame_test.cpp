/*
 * Tests message lookup in the chosen language, the logging of unknown messages, string formatting,
 * and the text that exceptions print.
 */
#include "frame/exceptions.h"
#include "frame/messages.h"
#include "frame/reports.h"
#include "support/host_test.h"

namespace {

using namespace reconstruction;
using Frame = HostTest;

TEST_F(Frame, MessagesComeInTheLanguageOfTheSettings) {
  EXPECT_EQ(message_text(0, {}), "Invalid image size\r\nCan't add new label");
  stand_in::reset();
  CKmxSettingDoc::getInstance()->language = 0;
  // The escape \351 is the Latin-1 byte for an accented e, so the expected text is not UTF-8.
  EXPECT_EQ(message_text(0, {}),
            "Taille de l'image incorrecte\r\nImpossible d'int\351grer le nouveau label");
}

TEST_F(Frame, AnUnknownMessageIsLogged) {
  EXPECT_EQ(message_text(1, sites::kLabelImageMessage), "Unknown Message");
  EXPECT_THAT(log,
              ElementsAre(stand_in::LogEntry{"Kalmex.Reconstruction", 30000, "Unknown message id 1",
                                             "Reconstruction/src/reconstruct", 1231}));
}

TEST_F(Frame, AFormatThatDoesNotFitGivesTheEmptyString) {
  CKmxString text = "before";
  text.Format("%s_Z", base);
  EXPECT_EQ(text, "seg_Z");
  // Two placeholders with one argument: the result must be empty, not the earlier text or a
  // partial one.
  text.Format("%s%s", base);
  EXPECT_EQ(text, "");
}

TEST_F(Frame, ExceptionsPrintTheirKind) {
  std::ostringstream out;
  out << Exception{} << Parse_exception{{"a"}} << Number_exception{{"b"}};
  EXPECT_EQ(out.str(),
            "EXCEPTION : No description message\nPARSER EXCEPTION : a\nNUMBER EXCEPTION : b\n");
}

}  // namespace
