#pragma once

#include <functional>
#include <string>

#include "platform/app/geometry.h"
#include "platform/app/sprite.h"

namespace fr {

// The widgets a node may carry. Plain data: screens set the fields, the renderer reads them each
// frame, the recorder compares them between frames.

// A sprite, or a part of it, drawn at the node's position (the sprite's pivot on it), tinted by
// colour.
struct Image {
  Sprite sprite;  // empty: a plain rectangle of colour (when size is set) or nothing
  Color color;    // multiplies the sprite's pixels
  Vec2 size;      // 0 x 0: the source's pixel size
  // The part of the sprite shown, in sprite pixels from its top-left corner; empty (0 x 0): all
  // of it. It is stretched to size when size is set. What lies outside the sprite is see-through:
  // the part inside keeps its place and scale in the drawn rectangle.
  Rect source;
  bool blocksInput = false;  // an overlay that keeps presses from reaching buttons beneath it
  // A background: drawn over the whole window, bars included, as large as it takes to cover it
  // with its proportions kept (cropped at two sides), centred on the window; the node's position,
  // rotation and scale do not move it. The interface stays in the letterboxed design space.
  bool coverWindow = false;

  // The drawn rectangle's size before the node's scale; it is also the pressable area.
  Vec2 DrawSize() const {
    if (size.x > 0 || size.y > 0 || !sprite) return size;
    if (!source.Empty()) return {source.w, source.h};
    return {float(sprite->image.width), float(sprite->image.height)};
  }
  // The pivot as a fraction of the drawn rectangle (sprite's pivot, or the centre without a
  // sprite).
  Vec2 Pivot() const { return sprite ? Vec2{sprite->pivotX, sprite->pivotY} : Vec2{0.5f, 0.5f}; }
};

enum class TextAlign { Left, Center, Right };

// The typefaces a text can be set in: the sans-serif of the interface, a monospaced one whose
// glyphs all have the same width (reports, tables of numbers), and a serif.
enum class FontFace { Sans, Mono, Serif };

// A text drawn in a box centred on the node's position: alignment inside the box, lines broken at
// '\n' and, when wrapWidth > 0, where a line would be wider than wrapWidth. The box is wrapWidth
// wide when set, else maxWidth when set, else as wide as the text. Sizes are in design pixels
// before the node's scale.
struct Text {
  std::string text;
  Color color;
  float fontSize = 32;  // pixel height of a line in design pixels
  TextAlign align = TextAlign::Center;
  float wrapWidth = 0;  // 0: break only at '\n'
  bool bold = false;
  FontFace font = FontFace::Sans;
  // > 0: a text whose widest line is wider than this is drawn smaller, as a whole, so that it
  // fits (a label on its plate); 0: always drawn at fontSize.
  float maxWidth = 0;
  friend bool operator==(const Text&, const Text&) = default;
};

// A pressable area: the node's Image rectangle, or size centred on the node when it has no image.
// A press (pointer down and up inside) calls onPress when the button is pressable and shown.
struct Button {
  bool interactable = true;
  std::function<void()> onPress;
  Vec2 size;  // hit area when the node has no Image
};

}  // namespace fr
