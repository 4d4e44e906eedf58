/*
 * Builds the shared pieces of the bonus screens, with art and colours picked by game number where
 * they differ. Widgets are added as child nodes, so the order of calls sets the child order a
 * controller may index. Afterwards a controller just writes a text: the behaviours on that node
 * compare or measure it on each Update, spring its scale and, on a pill, fit the image behind it.
 */
#include "scenes/bonus_layout_kit.h"

#include <algorithm>
#include <vector>

#include "platform/app/node.h"
#include "shell/art_catalog.h"
#include "shell/kit.h"
#include "shell/resources.h"

namespace fr::bonus_kit {

Colours ColoursOf(int game) {
  switch (game) {
    case 2:
      return {Color::Hex(0xfff3b0), Color::Hex(0xbfe8c0), Color::Hex(0xfff4c0),
              Color::Hex(0xffe45a), Color::Hex(0xa8d8b0)};
    case 3:
      return {Color::Hex(0xffb050), Color::Hex(0xd8c0ff), Color::Hex(0xf0ffe0),
              Color::Hex(0xb8ff70), Color::Hex(0xc0a8e8)};
    case 4:
      return {Color::Hex(0xe8f0ff), Color::Hex(0xb0d0ff), Color::Hex(0xffffff),
              Color::Hex(0xffe066), Color::Hex(0xa0c0e8)};
    default:
      return {Color::Hex(0xffd34d), Color::Hex(0xffd8b0), Color::Hex(0xfff4d0),
              Color::Hex(0xffffff), Color::Hex(0xe0b890)};
  }
}

Sprite Art(const char* base, int game) {
  return Resources::Load(std::string(base) + std::to_string(game));
}

Vec2 Plus(Vec2 a, Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}

Vec2 SizeOf(const char* list, float height) {
  // From the catalogue, so the proportions are the art's whichever provider draws it.
  const std::vector<ArtItem>* items = GameArt().FindList(list);
  // A list that is absent, empty or without height gives a square, so nothing divides by zero.
  // Otherwise a 200 x 100 first frame at height 50 gives 100 x 50.
  if (!items || items->empty() || items->front().height == 0) return {height, height};
  const ArtItem& first = items->front();
  return {height * float(first.width) / float(first.height), height};
}

void Shade(Node& screen, float alpha) {
  Node& shade = screen.AddChild("shade");
  // Centred at 472.5, it spans y 0 to 945 and leaves the button panel below uncovered.
  shade.position = {960, kCoverHeight / 2};
  Image& img = shade.AddImage();
  img.size = {1920, kCoverHeight};
  img.color = Color{0, 0, 0, alpha};
  img.blocksInput = true;
}

Node& Board(Node& screen, int game) {
  return kit::Picture(
      screen,
      {.name = "board", .at = {960, 475}, .sprite = Art("bonusBoard", game), .size = {1860, 910}});
}

Node& Banner(Node& screen, int game, Vec2 at, float width, const char* title) {
  Node& banner = kit::Picture(
      screen,
      {.name = "banner", .at = at, .sprite = Art("bonusBanner", game), .size = {width, 130}});
  Node& label = kit::Label(banner, {.name = "title",
                                    .at = {0, -12},
                                    .text = title,
                                    .size = 60,
                                    .color = ColoursOf(game).title,
                                    .bold = true});
  label.GetText()->maxWidth = width - 200;
  return banner;
}

Node& Help(Node& screen, int game, Vec2 at, const char* text, float wrap) {
  return kit::Label(screen, {.name = "help",
                             .at = at,
                             .text = text,
                             .size = 30,
                             .color = ColoursOf(game).help,
                             .wrap = wrap});
}

Node& Plate(Node& plates, Node& holder, int game, const PlateSpec& p) {
  const Colours c = ColoursOf(game);
  Node& plate = kit::Picture(
      plates, {.name = p.name, .at = p.at, .sprite = Art(p.sprite, game), .size = p.size});
  // On a plate 150 high the caption stands at -45 from the centre and the value at 11.5. The value
  // hangs under holder, not plate, so holder and plates must share one origin.
  const float captionAt = -p.size.y / 2 + 30;
  kit::Label(plate, {.name = "caption",
                     .at = {0, captionAt},
                     .text = p.caption,
                     .size = 30,
                     .color = c.caption,
                     .bold = true});
  // The value fills the plate under its caption.
  Node& value = kit::Label(holder, {.name = p.name,
                                    .at = Plus(p.at, {0, captionAt / 2 + 34}),
                                    .size = p.valueSize,
                                    .color = p.colour.a > 0 ? p.colour : c.value,
                                    .bold = true});
  value.GetText()->maxWidth = p.size.x - 50;
  value.AddBehaviour<Pop>().amount = 0.2f;
  return value;
}

namespace {

// The pill behind a text: shown only while there is a text, sized to its lines.
class PillFit : public Behaviour {
 public:
  explicit PillFit(float maxWidth) : maxWidth_(maxWidth) {}
  void Update(float) override {
    Node& n = GetNode();
    Image* img = n.GetImage();
    const Text* t = n.GetText();
    if (!img || !t) return;
    img->color.a = t->text.empty() ? 0 : 1;
    // The widest line at about 0.62 em a character, in bold digits.
    size_t widest = 0, line = 0;
    int lines = 1;
    // Counts characters, not bytes, or accents would widen the pill: BÔNUS is 6 bytes but 5
    // characters.
    for (char ch : t->text) {
      if (ch == '\n') {
        widest = std::max(widest, line);
        line = 0;
        ++lines;
      } else if ((ch & 0xc0) != 0x80) {  // one per UTF-8 character
        ++line;
      }
    }
    widest = std::max(widest, line);
    // At font size 64, the text 1250 gives 4 x 64 x 0.62 + 48 = 206.72 across and 97.2 high.
    const float w = std::min(maxWidth_, float(widest) * t->fontSize * 0.62f + 48);
    img->size = {w, float(lines) * t->fontSize * 1.18f + 0.12f * t->fontSize + 14};
  }

 private:
  float maxWidth_;
};

}  // namespace

Node& PillText(Node& parent, const char* name, Vec2 at, float size, Color colour, float width) {
  Node& n =
      kit::Label(parent, {.name = name, .at = at, .size = size, .color = colour, .bold = true});
  n.GetText()->maxWidth = width - 40;
  // Starts clear so that no pill shows before PillFit runs. Image and text share the node, so Pop
  // scales them together.
  n.AddImage(Resources::Load("bonusValuePill")).color.a = 0;
  n.AddBehaviour<PillFit>(width);
  n.AddBehaviour<Pop>();
  return n;
}

void Pop::Update(float dt) {
  Node& n = GetNode();
  const Text* t = n.GetText();
  if (!t) return;
  // An emptied text is remembered but starts no spring, so the same value written again later
  // springs anew.
  if (t->text != last) {
    last = t->text;
    if (!last.empty()) time = 0;
  }
  if (time >= kLength) {
    n.scale = {1, 1};
    return;
  }
  time += dt;
  // Without the clamp, a last step past kLength would go negative and its square would grow again.
  // Halfway, with amount 0.35, the scale is 1 + 0.35 x 0.25 = 1.0875.
  const float left = std::max(0.0f, 1 - time / kLength);
  const float s = 1 + amount * left * left;
  n.scale = {s, s};
}

}  // namespace fr::bonus_kit
