#include "shell/text_lang.h"

#include <gtest/gtest.h>

#include "platform/app/app.h"
#include "platform/app/node.h"
#include "platform/log.h"
#include "shell/language.h"

namespace fr {
namespace {

TEST(TextLang, TranslateTextPicksVersionOrFallsBack) {
  struct Case {
    const char* str;
    int id;
    const char* expected;
  };
  const Case cases[] = {
      {"Wait|Aguarde|Espere", 0, "Wait"},
      {"Wait|Aguarde|Espere", 1, "Aguarde"},
      {"Wait|Aguarde|Espere", 2, "Espere"},
      {"Wait|Aguarde|Espere", 3, "Wait"},   // missing version: English
      {"Wait|Aguarde|Espere", -1, "Wait"},  // no such id
      {"Yes|Sim", 2, "Yes"},
      {"Yes|Sim", 1, "Sim"},
      {"PLAY", 0, "PLAY"},
      {"PLAY", 2, "PLAY"},
      {"PLAY", -3, "PLAY"},
      {"|Sim|Si", 3, "|Sim|Si"},  // empty English version: nothing to fall back to
      {"|Sim|Si", 0, ""},
      {"|Sim|Si", 2, "Si"},
      {"A||C", 1, ""},  // an empty version that exists is not a missing one
      {"A||C", 2, "C"},
      {"HORSE |CAVALO |CABALLO ", 1, "CAVALO "},
      {"Trailing|", 1, ""},
      {"Trailing|", 2, "Trailing"},
      {"", 1, ""},
      {"|", 0, ""},
      {"|", 1, ""},
      {"|", 2, "|"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextLang::TranslateText(c.str, c.id), c.expected) << '"' << c.str << "\" id " << c.id;
  EXPECT_EQ(TextLang::TranslateText("Wait|Aguarde|Espere"), "Aguarde");
  EXPECT_EQ(Language::GetDecimalChar(), ",");
}

TEST(TextLang, ComponentTranslatesItsWidgetOnceWhenTheSceneStarts) {
  CapturingLog log;
  App app(log);
  Node& label = app.SceneRoot().AddChild("label");
  label.AddText("Bet|Aposta|Apuesta");
  TextLang& lang = label.AddBehaviour<TextLang>();
  Node& bare = app.SceneRoot().AddChild("bare");  // no text widget: nothing to do
  bare.AddBehaviour<TextLang>();
  app.RunFrame(0.016f);
  EXPECT_EQ(label.GetText()->text, "Aposta");
  EXPECT_EQ(lang.text, label.GetText());
  lang.Refresh();  // a single version has no "|" left to pick from
  EXPECT_EQ(label.GetText()->text, "Aposta");

  TextLang::TranslateText(label.GetText(), 0);
  EXPECT_EQ(label.GetText()->text, "Aposta");
  TextLang::TranslateText(nullptr, 0);
}

}  // namespace
}  // namespace fr
