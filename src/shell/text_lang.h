#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/app/behaviour.h"

namespace fr {

struct Text;

// Picks one version out of a three-language text ("Wait|Aguarde|Espere"). As a component on a
// text widget's node it translates the text typed into the scene data when the scene starts.
class TextLang : public Behaviour {
 public:
  // Version id of str. A missing version falls back to the English one, or to str itself when
  // that is empty or str has no "|"; a version that exists but is empty is returned empty.
  static std::string TranslateText(std::string_view str, int id);
  static std::string TranslateText(std::string_view str);
  // Replaces the widget's text by its version id; nothing when textRef is null.
  static void TranslateText(Text* textRef, int id);

  // Finds the text widget on this node and translates it in place.
  void Refresh();

  void Start() override { Refresh(); }
  std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<TextLang>(); }

  Text* text = nullptr;
};

}  // namespace fr
