/*
 * Picks one "|"-separated version of a text by its index and, for a widget, writes it back in
 * place.
 */
#include "shell/text_lang.h"

#include "platform/app/node.h"
#include "platform/app/widgets.h"
#include "shell/language.h"

namespace fr {

std::string TextLang::TranslateText(std::string_view str, int id) {
  size_t first = std::string_view::npos;  // position of the first "|"
  size_t start = 0;
  for (int i = 0;; ++i) {
    const size_t a = str.find('|', start);
    if (i == 0) first = a;
    // "Wait|Aguarde|Espere" with id 1: the first pass sets start to 5, the second finds "|" at 12
    // and returns the 7 characters "Aguarde".
    if (i == id) return std::string(str.substr(start, a == std::string_view::npos ? a : a - start));
    // A negative id never matches; past the last "|" there are no more versions.
    if (i + 1 > id || a == std::string_view::npos) break;
    start = a + 1;
  }
  if (first != std::string_view::npos && first >= 1) return std::string(str.substr(0, first));
  return std::string(str);
}

std::string TextLang::TranslateText(std::string_view str) {
  return TranslateText(str, Language::GetLanguageId());
}

void TextLang::TranslateText(Text* textRef, int id) {
  if (textRef == nullptr) return;
  // The other versions are lost here, so a text once translated no longer follows a change of
  // language.
  textRef->text = TranslateText(textRef->text, id);
}

void TextLang::Refresh() {
  text = GetNode().GetText();
  TranslateText(text, Language::GetLanguageId());
}

}  // namespace fr
