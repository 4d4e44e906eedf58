#pragma once

// What the widget trees of the bonus screens share: the shade over the reels, the board, the
// title banner, the help line and the display plates in each machine's colours, and the frame
// art by machine. The builders in bonus_layouts*.cpp lay their own screens out with these.

#include <string>

#include "platform/app/behaviour.h"
#include "platform/app/geometry.h"
#include "platform/app/sprite.h"

namespace fr {

class Node;

namespace bonus_kit {

// The design space a bonus screen covers: everything above the button panel.
constexpr float kCoverHeight = 945;

// The colours of a machine's bonus screens (game 1 to 4).
struct Colours {
  Color title, caption, value, prize, help;
};
Colours ColoursOf(int game);

// The frame art of a game: "bonusBoard2", "bonusPad3", ...
Sprite Art(const char* base, int game);
Vec2 Plus(Vec2 a, Vec2 b);
// The drawn size of the first frame of a catalogue list at `height`, in the art's proportions.
Vec2 SizeOf(const char* list, float height);

// Dims the reels under the screen and keeps presses from reaching them.
void Shade(Node& screen, float alpha = 0.62f);
// The board the screen lies on, over the whole design width.
Node& Board(Node& screen, int game);
// The title on its banner.
Node& Banner(Node& screen, int game, Vec2 at, float width, const char* title);
// A line that says how the bonus plays, in the help colour.
Node& Help(Node& screen, int game, Vec2 at, const char* text, float wrap);

// A display: its plate with a caption among `plates`, and the value text the controller writes
// in `holder`, on the plate; the value springs up when it changes. Returns the value's node.
struct PlateSpec {
  const char* name;
  const char* caption;  // three languages
  Vec2 at;
  Vec2 size;
  const char* sprite = "bonusDisplay";
  float valueSize = 56;
  // The value's colour; unset (alpha 0): the game's value colour.
  Color colour{0, 0, 0, 0};
};
Node& Plate(Node& plates, Node& holder, int game, const PlateSpec& layout);

// A value text on a dark pill, for texts laid over pictures (the items, the boxes): the pill
// shows only while there is a text and fits its lines, up to `width` across; the text springs
// up when it changes.
Node& PillText(Node& parent, const char* name, Vec2 at, float size, Color colour, float width);

// A text that springs up when it changes to a new value (a prize revealed, a total counted in),
// so the eye goes to it; it settles back to its size within a third of a second.
class Pop : public Behaviour {
 public:
  static constexpr float kLength = 0.3f;
  void Update(float dt) override;
  float amount = 0.35f;

 private:
  std::string last;
  float time = kLength;
};

}  // namespace bonus_kit
}  // namespace fr
