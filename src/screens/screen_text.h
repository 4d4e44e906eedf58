#pragma once

// The screens' shorthands for the texts they show.

#include <string>
#include <string_view>
#include <utility>

#include "platform/app/widgets.h"
#include "shell/text_lang.h"

namespace fr {

// The version of a three-language text ("Wait|Aguarde|Espere") in the language in use.
inline std::string Tr(std::string_view three) {
  return TextLang::TranslateText(three);
}

// Puts value into a text widget; nothing when the widget is missing.
inline void Put(Text* text, std::string value) {
  if (text) text->text = std::move(value);
}

}  // namespace fr
