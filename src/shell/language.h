#pragma once

#include <string_view>

namespace fr {

// The language the game shows: a fixed setting of the build. Ids index the versions of a
// three-language text: 0 English, 1 Portuguese, 2 Spanish.
class Language {
 public:
  static constexpr int ENGLISH = 0;
  static constexpr int PORTUGUESE = 1;
  static constexpr int SPANISH = 2;

  static constexpr int GetLanguageId() { return PORTUGUESE; }
  // The character between the whole and the decimal part of shown amounts.
  static constexpr std::string_view GetDecimalChar() { return ","; }
};

}  // namespace fr
