#include "scenes/bonus_layouts_race.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bonus_screens/bonus06_ctrl.h"
#include "bonus_screens/bonus_g04b08.h"
#include "bonus_screens/bonus_g2b07_ctrl.h"
#include "engine/slot_data.h"
#include "platform/app/app.h"
#include "platform/app/node.h"
#include "shell/art_catalog.h"
#include "shell/kit.h"
#include "shell/resources.h"
#include "shell/text_lang.h"

namespace fr {

namespace {

// The design space a bonus screen covers: everything above the button panel.
constexpr float kCoverHeight = 945;

struct Palette {
  Color title, caption, value, prize, help;
};

Palette PaletteOf(int game) {
  switch (game) {
    case 2:
      return {Color::Hex(0xfff3b0), Color::Hex(0xbfe8c0), Color::Hex(0xfff4c0),
              Color::Hex(0xffe45a), Color::Hex(0xa8d8b0)};
    case 3:
      return {Color::Hex(0xffb050), Color::Hex(0xd8c0ff), Color::Hex(0xf0ffe0),
              Color::Hex(0xb8ff70), Color::Hex(0xc0a8e8)};
    default:
      return {Color::Hex(0xe8f0ff), Color::Hex(0xb0d0ff), Color::Hex(0xffffff),
              Color::Hex(0xffd84a), Color::Hex(0xa0c0e8)};
  }
}

// The frame art of a game: "bonusBoard2", "ballPocket3", ...
Sprite Art(const char* base, int game) {
  return Resources::Load(std::string(base) + std::to_string(game));
}

// The drawn size of the first frame of a catalogue list, at `height`: the art's own proportions,
// whoever draws it and whatever provider serves it.
Vec2 SizeOf(const char* list, float height) {
  const std::vector<ArtItem>* items = GameArt().FindList(list);
  if (!items || items->empty() || items->front().height == 0) return {height, height};
  const ArtItem& first = items->front();
  return {height * float(first.width) / float(first.height), height};
}

// Dims the reels under the screen and keeps presses from reaching them.
void Shade(Node& screen, float alpha) {
  Node& shade = screen.AddChild("shade");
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

void Banner(Node& screen, int game, const char* title, Color colour) {
  Node& banner = kit::Picture(screen, {.name = "banner",
                                       .at = {960, 100},
                                       .sprite = Art("bonusBanner", game),
                                       .size = {1040, 130}});
  kit::Label(
      banner,
      {.name = "title", .at = {0, -12}, .text = title, .size = 60, .color = colour, .bold = true});
}

struct DisplaySpot {
  const char* name;
  const char* caption;  // three languages
  Vec2 at;
  Vec2 size;
  float valueSize;
  Color colour;
};

// Display plates with their captions, then the holder of the value texts the controller
// writes, one on each plate in the order given. Returns the holder.
Node& Displays(Node& screen, int game, const Palette& palette,
               const std::vector<DisplaySpot>& spots) {
  Node& plates = screen.AddChild("displayPlates");
  Node& holder = screen.AddChild("displayHolder");
  for (const DisplaySpot& d : spots) {
    Node& plate = kit::Picture(
        plates, {.name = d.name, .at = d.at, .sprite = Art("bonusDisplay", game), .size = d.size});
    kit::Label(plate, {.name = "caption",
                       .at = {0, -d.size.y * 0.5f + 32},
                       .text = d.caption,
                       .size = 30,
                       .color = palette.caption,
                       .bold = true});
    Node& value = kit::Label(holder, {.name = d.name,
                                      .at = {d.at.x, d.at.y + 18},
                                      .size = d.valueSize,
                                      .color = d.colour,
                                      .bold = true});
    value.GetText()->maxWidth = d.size.x - 44;
  }
  return holder;
}

void Help(Node& screen, Vec2 at, const char* text, Color colour, float wrap) {
  kit::Label(screen,
             {.name = "help", .at = at, .text = text, .size = 30, .color = colour, .wrap = wrap});
}

// ---- Motion the screens' controllers leave to the scene

// Shows each cover (the vines over a slot) exactly while its digit is hidden.
class CoverWhileHidden : public Behaviour {
 public:
  CoverWhileHidden(const Node& digits, Node& covers) : digits_(digits), covers_(covers) {}
  void Update(float) override {
    for (int i = 0; i < covers_.ChildCount() && i < digits_.ChildCount(); ++i)
      covers_.TryChild(i)->SetActive(!digits_.TryChild(i)->ActiveSelf());
  }

 private:
  const Node& digits_;
  Node& covers_;
};

// A gentle bob up and down: the marker over the player's horse.
class Bob : public Behaviour {
 public:
  Bob(float amplitude, float speed) : amplitude_(amplitude), speed_(speed) {}
  void Update(float dt) override {
    time_ += dt;
    GetNode().position.y = base_ - amplitude_ * std::abs(float(std::sin(time_ * speed_)));
  }
  void Start() override { base_ = GetNode().position.y; }

 private:
  float amplitude_, speed_;
  float base_ = 0;
  float time_ = 0;
};

// Keeps the light under the player's horse at the marker's place plus an offset, in the same
// parent's space. Between races the marker is parked far off the screen; the light and the
// marker's arrow are hidden then, so nothing moves on a screen that waits for the bet.
class Follow : public Behaviour {
 public:
  Follow(const Node& leader, Node& follower, Node& arrow, Vec2 offset)
      : leader_(leader), follower_(follower), arrow_(arrow), offset_(offset) {}
  void Update(float) override {
    const bool racing = leader_.position.x < 1900;
    follower_.position = {leader_.position.x + offset_.x, leader_.position.y + offset_.y};
    follower_.SetActive(racing);
    arrow_.SetActive(racing);
  }

 private:
  const Node& leader_;
  Node& follower_;
  Node& arrow_;
  Vec2 offset_;
};

// Fades its image out over `seconds` from each moment its node is shown: the white of the
// camera's flash.
class FadeFromShow : public Behaviour {
 public:
  FadeFromShow(float peak, float seconds) : peak_(peak), seconds_(seconds) {}
  void Update(float dt) override {
    Image* img = GetNode().GetImage();
    App* app = GetApp();
    if (!img || !app) return;
    // Behaviours run only while shown: a gap in the frames means the node was hidden between.
    const uint64_t frame = app->FrameCount();
    if (frame != lastFrame_ + 1) shownFor_ = 0;
    lastFrame_ = frame;
    img->color.a = peak_ * std::max(0.0f, 1 - shownFor_ / seconds_);
    shownFor_ += dt;
  }

 private:
  float peak_, seconds_;
  float shownFor_ = 0;
  uint64_t lastFrame_ = 0;
};

// The photo-finish frame: shown at the line when the race's flash goes off, kept while the rest
// of the field comes in, then faded out.
class PhotoFinish : public Behaviour {
 public:
  static constexpr float SHOWN = 2.4f;
  static constexpr float FADE = 0.6f;
  PhotoFinish(const Node& flash, Node& frame) : flash_(flash), frame_(frame) {}
  void Update(float dt) override {
    const bool on = flash_.ActiveInHierarchy();
    if (on && !wasOn_) left_ = SHOWN;
    wasOn_ = on;
    left_ = std::max(0.0f, left_ - dt);
    frame_.SetActive(left_ > 0);
    const float a = std::min(1.0f, left_ / FADE);
    ForEachImage(frame_, a);
  }

 private:
  static void ForEachImage(Node& n, float a) {
    if (Image* img = n.GetImage()) img->color.a = a;
    if (Text* t = n.GetText()) t->color.a = a;
    for (const auto& c : n.Children()) ForEachImage(*c, a);
  }
  const Node& flash_;
  Node& frame_;
  float left_ = 0;
  bool wasOn_ = false;
};

// Dust kicked up behind the galloping horses: puffs from each horse's hind hooves while the
// field runs, growing and fading as they drift back.
class RaceDust : public Behaviour {
 public:
  static constexpr int PUFFS = 72;
  static constexpr float LIFE = 0.7f;
  static constexpr float EVERY = 0.06f;

  RaceDust(const BonusG04B08& race, Vec2 hoof, Vec2 size) : race_(race), hoof_(hoof), size_(size) {}

  void Start() override {
    const Sprite puff = Resources::Load("raceDust");
    for (int i = 0; i < PUFFS; ++i) {
      Node& n = GetNode().AddChild("puff");
      Image& img = n.AddImage(puff);
      img.size = size_;
      n.Hide();
      puffs_.push_back({&n, 0});
    }
  }

  void Update(float dt) override {
    for (Puff& p : puffs_) {
      if (p.age <= 0) continue;
      p.age += dt;
      const float t = p.age / LIFE;
      if (t >= 1) {
        p.age = 0;
        p.node->Hide();
        continue;
      }
      p.node->position.x -= 40 * dt;
      p.node->position.y -= 12 * dt;
      p.node->scale = Vec2{0.45f + 1.1f * t, 0.45f + 0.8f * t};
      p.node->GetImage()->color.a = 0.55f * (1 - t);
    }
    const bool moving = race_.Racing() && race_.flash_timer <= 0;
    if (!moving || !race_.horseHolder) return;
    sinceEmit_ += dt;
    if (sinceEmit_ < EVERY) return;
    sinceEmit_ = 0;
    for (int i = 0; i < BonusG04B08::HORSES; ++i) {
      const Node* horse = race_.horseHolder->TryChild(i);
      if (!horse) continue;
      const WorldTransform w = horse->World();
      Emit({w.position.x + hoof_.x * w.scale.x, w.position.y + hoof_.y * w.scale.y});
    }
  }

 private:
  struct Puff {
    Node* node;
    float age;  // 0: free
  };
  void Emit(Vec2 at) {
    for (Puff& p : puffs_)
      if (p.age <= 0) {
        p.age = 1e-4f;
        p.node->position = at;
        p.node->scale = {0.45f, 0.45f};
        p.node->Show();
        return;
      }
  }
  const BonusG04B08& race_;
  Vec2 hoof_, size_;
  std::vector<Puff> puffs_;
  float sinceEmit_ = 0;
};

// The marker carries the number of the player's horse, so it reads in a bunched field.
class MarkerNumber : public Behaviour {
 public:
  MarkerNumber(const BonusG04B08& race, Node& marker) : race_(race), marker_(marker) {
    for (int i = 0; i < BonusG04B08::HORSES; ++i)
      numbers_[size_t(i)] = Resources::Load("raceMarker" + std::to_string(i + 1));
  }
  void Update(float) override {
    if (Image* img = marker_.GetImage())
      img->sprite = numbers_[size_t(std::clamp(race_.selHorse, 0, BonusG04B08::HORSES - 1))];
  }

 private:
  const BonusG04B08& race_;
  Node& marker_;
  std::array<Sprite, BonusG04B08::HORSES> numbers_;
};

// The player's result over the emptied track once its horse is in: the place, what it paid,
// and whether another race follows.
class RaceResult : public Behaviour {
 public:
  RaceResult(const BonusG04B08& race, Node& banner) : race_(race), banner_(banner) {}
  void Update(float) override {
    const int horse = std::clamp(race_.selHorse, 0, BonusG04B08::HORSES - 1);
    const bool in = race_.Racing() && race_.already_finished[size_t(horse)] && race_.data;
    if (in && !banner_.ActiveSelf()) Write();
    banner_.SetActive(in);
  }

 private:
  void Write() {
    static constexpr std::array<const char*, 5> places{"1ST|1º|1º", "2ND|2º|2º", "3RD|3º|3º",
                                                       "4TH|4º|4º", "5TH|5º|5º"};
    const int place = std::clamp(int(race_.data->bonusValues[0]), 0, 4);
    const bool again = place <= 2;
    Text* title = banner_.TryChild(0) ? banner_.TryChild(0)->GetText() : nullptr;
    Text* line = banner_.TryChild(1) ? banner_.TryChild(1)->GetText() : nullptr;
    if (title) {
      title->text = TextLang::TranslateText(places[size_t(place)]) + " " +
                    TextLang::TranslateText("PLACE|LUGAR|PUESTO") + (again ? "!" : "");
      title->color = again ? Color::Hex(0x7dff7a) : Color::Hex(0xff8a7a);
    }
    if (line)
      line->text = "+" + std::to_string(race_.data->bonusValues[1]) + "   " +
                   TextLang::TranslateText(again ? "ANOTHER RACE!|MAIS UMA CORRIDA!|¡OTRA CARRERA!"
                                                 : "THE BONUS ENDS|FIM DO BÔNUS|FIN DEL BONO");
  }
  const BonusG04B08& race_;
  Node& banner_;
};

// Shown while the player has a bet to make and the instructions are gone: from the second race
// on, the call to bet again.
class BetPrompt : public Behaviour {
 public:
  BetPrompt(const BonusG04B08& race, Node& prompt) : race_(race), prompt_(prompt) {}
  void Update(float) override {
    const bool instructions = race_.instructions && race_.instructions->ActiveSelf();
    prompt_.SetActive(!race_.Racing() && !instructions);
  }

 private:
  const BonusG04B08& race_;
  Node& prompt_;
};

// ---- The race's geometry, in design pixels

// The field: horseHolder and the marker share this origin and scale, so the controller's race
// units (start at -770, the line at 554) fall on the drawn track.
constexpr Vec2 kFieldAt{1030, 0};
constexpr float kFieldScale = 0.85f;
constexpr float kHorseHeight = 300;  // in field units
// Lane centres from the far lane (horse 0) to the near one (horse 4), and each lane's depth.
constexpr std::array<float, 5> kLaneY{440, 525, 610, 695, 780};
constexpr std::array<float, 5> kLaneScale{0.9f, 0.925f, 0.95f, 0.975f, 1.0f};
// The horse's nose ahead of its centre, as a share of its drawn width: the line is where the
// nose is when the centre passes the controller's finish.
constexpr float kNose = 0.42f;

float FieldX(float raceX) {
  return kFieldAt.x + kFieldScale * raceX;
}

}  // namespace

Bonus06Ctrl& BuildThreeDigitScreen(Node& parent, int game) {
  const int theme = game == 3 ? 3 : 2;
  const Palette palette = PaletteOf(theme);
  Node& screen = parent.AddChild("Bonus06");
  Shade(screen, 0.62f);
  Board(screen, theme);
  Banner(screen, theme, "THREE DIGITS|TRÊS DÍGITOS|TRES DÍGITOS", palette.title);

  // The decorations around the balls: the player at the left, the rack and the table at the
  // right, the cue under the balls.
  Node& gifsHolder = screen.AddChild("gifsHolder");
  kit::Picture(gifsHolder, {.name = "dude", .at = {260, 520}, .size = SizeOf("_PLAYER", 520)});
  kit::Picture(gifsHolder, {.name = "club", .at = {960, 575}, .size = SizeOf("_TACO", 150)});
  kit::Picture(gifsHolder, {.name = "triangle", .at = {1650, 330}, .size = SizeOf("_BALLS", 230)});
  kit::Picture(gifsHolder, {.name = "table", .at = {1650, 640}, .size = SizeOf("_MESA", 260)});

  // Three pockets of felt in a row, a numbered ball in each.
  const std::array<float, 3> ballX{700, 960, 1220};
  constexpr float ballY = 360;
  Node& pockets = screen.AddChild("pockets");
  for (size_t i = 0; i < ballX.size(); ++i)
    kit::Picture(pockets, {.name = std::to_string(i),
                           .at = {ballX[i], ballY},
                           .sprite = Art("ballPocket", theme),
                           .size = {250, 250}});
  Node& slotHolder = screen.AddChild("slotHolder");
  for (size_t i = 0; i < ballX.size(); ++i) {
    Node& ball = kit::Picture(
        slotHolder, {.name = std::to_string(i), .at = {ballX[i], ballY}, .size = {200, 200}});
    kit::Picture(ball, {.name = "spin", .size = {200, 200}}).Hide();
  }

  Node& displayHolder =
      Displays(screen, theme, palette,
               {{"bonus", "BONUS|BÔNUS|BONO", {960, 780}, {520, 190}, 96, palette.prize},
                {"bet", "BET|APOSTA|APUESTA", {1500, 800}, {300, 150}, 58, palette.value}});
  Help(screen, {420, 800},
       "Spin three digits: the number times your bet is your prize.|Gire três dígitos: o "
       "número vezes a aposta é o seu prêmio.|Gira tres dígitos: el número por la apuesta es tu "
       "premio.",
       palette.help, 440);

  Bonus06Ctrl& ctrl = screen.AddBehaviour<Bonus06Ctrl>();
  ctrl.slotHolder = &slotHolder;
  ctrl.displayHolder = &displayHolder;
  ctrl.gifsHolder = &gifsHolder;
  screen.Hide();
  return ctrl;
}

BonusG2B07Ctrl& BuildNumberRevealScreen(Node& parent) {
  constexpr int game = 2;
  const Palette palette = PaletteOf(game);
  Node& screen = parent.AddChild("BonusG2B07");
  Shade(screen, 0.62f);
  Board(screen, game);
  Banner(screen, game, "THE TIGER'S NUMBER|O NÚMERO DO TIGRE|EL NÚMERO DEL TIGRE", palette.title);

  // Four stone slots: a number of up to four digits (the multiplier of the hand's bonus lines
  // can pass 3), the last digit on the right.
  constexpr int kDigits = 4;
  constexpr float slotY = 350, slotW = 190, slotH = 250, gap = 36;
  auto slotX = [&](int i) { return 960 + (float(i) - (kDigits - 1) / 2.0f) * (slotW + gap); };
  Node& slots = screen.AddChild("slots");
  Node& numbersHolder = screen.AddChild("numbersHolder");
  Node& covers = screen.AddChild("covers");
  for (int i = 0; i < kDigits; ++i) {
    const Vec2 at{slotX(i), slotY};
    kit::Picture(slots, {.name = std::to_string(i),
                         .at = at,
                         .sprite = Resources::Load("stoneSlot"),
                         .size = {slotW + 24, slotH + 24}});
    Node& digit = kit::Picture(
        numbersHolder, {.name = std::to_string(i), .at = at, .size = {slotW - 20, slotH - 20}});
    digit.Hide();
    kit::Picture(covers, {.name = std::to_string(i),
                          .at = at,
                          .sprite = Resources::Load("vineCover"),
                          .size = {slotW + 10, slotH + 10}});
  }
  screen.AddBehaviour<CoverWhileHidden>(numbersHolder, covers);

  // The tiger's path: scaled so the controller's walk (from 330 leftwards, 22 units a step)
  // starts right of the slots and ends left of them. The tiger stands in front of the slots, so
  // a digit comes out from behind it as it walks on.
  Node& path = screen.AddChild("path");
  path.position = {993, 0};
  path.scale = {1.9f, 1.9f};
  Node& tiger = kit::Picture(path, {.name = "tiger", .at = {330, 218}, .size = SizeOf("_B5", 150)});

  Node& displayHolder = Displays(
      screen, game, palette,
      {{"credit", "CREDIT|CRÉDITO|CRÉDITO", {440, 760}, {420, 160}, 58, palette.value},
       {"bonus", "BONUS|BÔNUS|BONO", {960, 750}, {520, 190}, 96, palette.prize},
       {"multi", "HOW IT PAYS|COMO PAGA|CÓMO PAGA", {1480, 760}, {420, 160}, 34, palette.value}});
  displayHolder.Child(2)->GetText()->wrapWidth = 360;
  Help(screen, {960, 885},
       "Press REVEAL: the tiger uncovers the number.|Aperte REVELAR: o tigre descobre o "
       "número.|Pulsa REVELAR: el tigre descubre el número.",
       palette.help, 0);

  BonusG2B07Ctrl& ctrl = screen.AddBehaviour<BonusG2B07Ctrl>();
  ctrl.numbersHolder = &numbersHolder;
  ctrl.displayHolder = &displayHolder;
  ctrl.tiger = &tiger;
  screen.Hide();
  return ctrl;
}

BonusG04B08& BuildHorseRaceScreen(Node& parent) {
  constexpr int game = 4;
  const Palette palette = PaletteOf(game);
  Node& screen = parent.AddChild("BonusG04B08");
  Shade(screen, 0);  // the track covers it all; the shade only keeps presses off the reels
  kit::Picture(screen, {.name = "track",
                        .at = {960, kCoverHeight / 2},
                        .sprite = Resources::Load("raceTrack"),
                        .size = {1920, kCoverHeight}});

  const Vec2 horseSize = SizeOf("cavalo1", kHorseHeight);
  const float finishX = FieldX(BonusG04B08::FINISH_X) + kNose * horseSize.x * kFieldScale;
  Node& finish = screen.AddChild("finish");
  kit::Picture(finish, {.name = "line",
                        .at = {finishX, 640},
                        .sprite = Resources::Load("raceFinishLine"),
                        .size = {44, 590}});
  kit::Picture(finish, {.name = "farPost",
                        .at = {finishX, 300},
                        .sprite = Resources::Load("raceFinishPost"),
                        .size = {90, 110}});

  Node& dust = screen.AddChild("dust");

  // The field: horse i in lane i, the far lane first so the nearer horses run in front.
  Node& field = screen.AddChild("field");
  field.position = kFieldAt;
  field.scale = {kFieldScale, kFieldScale};
  Node& horseHolder = field.AddChild("horseHolder");
  for (int i = 0; i < BonusG04B08::HORSES; ++i) {
    Node& horse = kit::Picture(
        horseHolder, {.name = std::to_string(i),
                      .at = {BonusG04B08::START_X, (kLaneY[size_t(i)] - kFieldAt.y) / kFieldScale},
                      .size = horseSize});
    horse.scale = {kLaneScale[size_t(i)], kLaneScale[size_t(i)]};
  }
  Node& selection = field.AddChild("selection");
  selection.position = BonusG04B08::SELECTION_AWAY;
  Node& marker = kit::Picture(selection, {.name = "marker",
                                          .at = {0, -140},
                                          .sprite = Resources::Load("raceMarker1"),
                                          .size = {96, 124}});
  marker.AddBehaviour<Bob>(14.0f, 5.0f);
  // The player's horse also runs in a pool of light, under it and the horses of the nearer
  // lanes: it follows the marker.
  Node& ring = kit::Picture(field, {.name = "ring",
                                    .sprite = Resources::Load("raceRing"),
                                    .size = {0.9f * horseSize.x, 0.24f * horseSize.x}});
  ring.SetSiblingIndex(0);
  ring.Hide();
  marker.Hide();
  field.AddBehaviour<Follow>(
      selection, ring, marker,
      Vec2{-BonusG04B08::SELECTION_DX, -BonusG04B08::SELECTION_DY + 0.44f * kHorseHeight});

  Node& nearRail = screen.AddChild("nearRail");
  kit::Picture(nearRail, {.name = "rail",
                          .at = {960, 912},
                          .sprite = Resources::Load("raceRailNear"),
                          .size = {1920, 66}});
  kit::Picture(nearRail, {.name = "post",
                          .at = {finishX, 880},
                          .sprite = Resources::Load("raceFinishPost"),
                          .size = {70, 86}});

  // The tote board: the five places with their prizes and, as they come in, the horses that
  // took them; the prize plate at its right.
  constexpr float toteY = 140;
  constexpr std::array<float, 5> columnX{178, 428, 678, 928, 1178};
  Node& tote = screen.AddChild("tote");
  kit::Picture(tote, {.name = "board",
                      .at = {678, toteY},
                      .sprite = Resources::Load("raceTote"),
                      .size = {1330, 262}});
  kit::Picture(tote, {.name = "prizePlate",
                      .at = {1630, toteY},
                      .sprite = Resources::Load("racePrizePlate"),
                      .size = {540, 262}});
  kit::Label(tote, {.name = "title",
                    .at = {678, toteY - 96},
                    .text = "GRAND PRIZE RACE|GRANDE PRÊMIO|GRAN PREMIO",
                    .size = 34,
                    .color = palette.prize,
                    .bold = true});
  kit::Label(tote, {.name = "prizeCaption",
                    .at = {1630, toteY - 86},
                    .text = "BONUS|BÔNUS|BONO",
                    .size = 36,
                    .color = palette.caption,
                    .bold = true});
  const std::array<const char*, 5> places{"1ST|1º|1º", "2ND|2º|2º", "3RD|3º|3º", "4TH|4º|4º",
                                          "5TH|5º|5º"};
  for (size_t i = 0; i < places.size(); ++i)
    kit::Label(tote, {.name = "place" + std::to_string(i),
                      .at = {columnX[i], toteY - 46},
                      .text = places[i],
                      .size = 36,
                      .color = i < 3 ? palette.caption : Color::Hex(0xff9a9a),
                      .bold = true});

  // A plate at the left of each lane, behind the horse at the start.
  Node& lanePlates = screen.AddChild("lanePlates");
  const Sprite lanePlate = Resources::Load("raceLanePlate");
  for (int i = 0; i < BonusG04B08::HORSES; ++i)
    kit::Picture(lanePlates, {.name = std::to_string(i),
                              .at = {112, kLaneY[size_t(i)] + 18},
                              .sprite = lanePlate,
                              .size = {196, 52}});

  Node& holder = screen.AddChild("holder");
  Node& prize = kit::Label(holder, {.name = "prize",
                                    .at = {1630, toteY + 20},
                                    .size = 112,
                                    .color = palette.prize,
                                    .bold = true});
  prize.GetText()->maxWidth = 490;
  Node& prizeList = holder.AddChild("prizeList");
  Node& nameList = holder.AddChild("nameList");
  Node& horseLabels = holder.AddChild("horseLabels");
  for (int i = 0; i < BonusG04B08::HORSES; ++i) {
    const float x = columnX[size_t(i)];
    kit::Label(prizeList,
               {.name = std::to_string(i), .at = {x, toteY + 10}, .size = 60, .bold = true})
        .GetText()
        ->maxWidth = 230;
    kit::Label(nameList,
               {.name = std::to_string(i), .at = {x, toteY + 78}, .size = 34, .bold = true})
        .GetText()
        ->maxWidth = 230;
    kit::Label(horseLabels, {.name = std::to_string(i),
                             .at = {112, kLaneY[size_t(i)] + 18},
                             .size = 28,
                             .color = Color::Hex(0x10203a),
                             .bold = true})
        .GetText()
        ->maxWidth = 176;
  }

  // The photo finish: the camera's frame over the line, left up while the others come in.
  Node& photo = screen.AddChild("photoFinish");
  kit::Picture(photo, {.name = "frame",
                       .at = {finishX, 630},
                       .sprite = Resources::Load("racePhoto"),
                       .size = {380, 600}});
  kit::Label(photo, {.name = "caption",
                     .at = {finishX, 908},
                     .text = "PHOTO FINISH|PHOTOCHART|FOTO FINISH",
                     .size = 28,
                     .color = Color::Hex(0xfff6c0),
                     .bold = true});
  photo.Hide();

  Node& flash = screen.AddChild("flash");
  flash.position = {960, kCoverHeight / 2};
  Image& white = flash.AddImage();
  white.size = {1920, kCoverHeight};
  white.color = Color{1, 1, 0.96f, 0.85f};
  flash.AddBehaviour<FadeFromShow>(0.85f, 0.25f);
  flash.Hide();
  screen.AddBehaviour<PhotoFinish>(flash, photo);

  Node& instructions = kit::Picture(screen, {.name = "instructions",
                                             .at = {1130, 610},
                                             .sprite = Resources::Load("raceNotice"),
                                             .size = {980, 400}});
  kit::Label(instructions, {.name = "title",
                            .at = {0, -120},
                            .text = "PICK YOUR HORSE|ESCOLHA SEU CAVALO|ELIGE TU CABALLO",
                            .size = 64,
                            .color = palette.prize,
                            .bold = true});
  kit::Label(instructions,
             {.name = "text",
              .at = {0, 40},
              .text = "Bet on a horse with the buttons below. It wins the prize of the place it "
                      "takes.\n1st, 2nd or 3rd: you race again. 4th or 5th: the bonus ends.|Aposte "
                      "em um cavalo com os botões abaixo. Ele ganha o prêmio do lugar em que "
                      "chegar.\n1º, 2º ou 3º: você corre de novo. 4º ou 5º: o bônus acaba.|Apuesta "
                      "por un caballo con los botones de abajo. Gana el premio del puesto en que "
                      "llegue.\n1º, 2º o 3º: corres otra vez. 4º o 5º: el bono termina.",
              .size = 36,
              .color = palette.value,
              .wrap = 880});

  Node& prompt = kit::Picture(screen, {.name = "betPrompt",
                                       .at = {1130, 610},
                                       .sprite = Resources::Load("raceNotice"),
                                       .size = {980, 220}});
  kit::Label(prompt, {.name = "text",
                      .text = "PICK YOUR HORSE FOR THE NEXT RACE|ESCOLHA SEU CAVALO PARA A "
                              "PRÓXIMA CORRIDA|ELIGE TU CABALLO PARA LA PRÓXIMA CARRERA",
                      .size = 54,
                      .color = palette.prize,
                      .bold = true,
                      .wrap = 860});
  prompt.Hide();

  Node& result = kit::Picture(screen, {.name = "result",
                                       .at = {700, 620},
                                       .sprite = Resources::Load("raceNotice"),
                                       .size = {860, 250}});
  kit::Label(result, {.name = "place", .at = {0, -36}, .size = 88, .bold = true});
  kit::Label(result,
             {.name = "prize", .at = {0, 62}, .size = 46, .color = palette.prize, .bold = true});
  result.Hide();

  BonusG04B08& ctrl = screen.AddBehaviour<BonusG04B08>();
  ctrl.flash = &flash;
  ctrl.selection = &selection;
  ctrl.horseHolder = &horseHolder;
  ctrl.holder = &holder;
  ctrl.instructions = &instructions;
  // Hooves at the lower back of the horse's picture.
  const float scale = kFieldScale;
  dust.AddBehaviour<RaceDust>(ctrl, Vec2{-0.3f * horseSize.x * scale, 0.4f * horseSize.y * scale},
                              Vec2{110, 70});
  screen.AddBehaviour<BetPrompt>(ctrl, prompt);
  screen.AddBehaviour<RaceResult>(ctrl, result);
  field.AddBehaviour<MarkerNumber>(ctrl, marker);
  screen.Hide();
  return ctrl;
}

BonusCtrl* BuildNumberOrRaceScreen(Node& parent, int game, int bonus) {
  if (bonus == 6 && (game == 2 || game == 3)) return &BuildThreeDigitScreen(parent, game);
  if (bonus == 7 && game == 2) return &BuildNumberRevealScreen(parent);
  if (bonus == 8 && game == 4) return &BuildHorseRaceScreen(parent);
  return nullptr;
}

}  // namespace fr
