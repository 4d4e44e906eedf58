#include "platform/app/renderer.h"

namespace fr {

void DrawList::PlayOn(Renderer& renderer) const {
  renderer.BeginFrame(clear);
  for (const DrawCommand& command : commands) {
    if (const auto* sprite = std::get_if<SpriteDraw>(&command)) {
      renderer.DrawSprite(*sprite);
    } else if (const auto* text = std::get_if<TextDraw>(&command)) {
      renderer.DrawText(*text);
    } else if (const auto* clip = std::get_if<ClipDraw>(&command)) {
      renderer.SetClip(clip->rect);
    }
  }
  renderer.EndFrame();
}

}  // namespace fr
