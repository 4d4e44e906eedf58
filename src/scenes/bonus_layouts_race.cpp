#include "scenes/bonus_layouts_race.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bonus_screens/bonus06_ctrl.h"
#include "bonus_screens/bonus_g04b08.h"
#include "bonus_screens/bonus_g2b07_ctrl.h"
#include "engine/slot_data.h"
#include "platform/app/app.h"
#include "platform/app/node.h"
#include "scenes/bonus_layout_kit.h"
#include "shell/art_catalog.h"
#include "shell/kit.h"
#include "shell/resources.h"
#include "shell/text_lang.h"

namespace fr {

namespace {

using namespace bonus_kit;

// ---- Motion the screens' controllers leave to the scene

// Shows each cover (the vines over a slot) while its digit is hidden and the tiger has not yet
// walked past it: a slot left of a short number is cleared as the tiger passes, empty, so the
// player does not wait for a digit there.
class CoverWhileHidden : public Behaviour {
 public:
  CoverWhileHidden(const Node& digits, Node& covers, const Node& tiger)
      : digits_(digits), covers_(covers), tiger_(tiger) {}
  void Update(float) override {
    const float tigerX = tiger_.World().position.x;
    for (int i = 0; i < covers_.ChildCount() && i < digits_.ChildCount(); ++i) {
      const Node& digit = *digits_.TryChild(i);
      const bool passed = tigerX < digit.World().position.x;
      covers_.TryChild(i)->SetActive(!digit.ActiveSelf() && !passed);
    }
  }

 private:
  const Node& digits_;
  Node& covers_;
  const Node& tiger_;
};

// A gentle bob up and down: the marker over the player's horse.
class MarkerBob : public Behaviour {
 public:
  MarkerBob(float amplitude, float speed) : amplitude_(amplitude), speed_(speed) {}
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
    follower_.position = Target();
    follower_.SetActive(Racing());
    arrow_.SetActive(Racing());
  }
  double NextUpdateIn() const override {
    const bool still = follower_.position == Target() && follower_.ActiveSelf() == Racing() &&
                       arrow_.ActiveSelf() == Racing();
    return still ? kForever : 0;
  }

 private:
  bool Racing() const { return leader_.position.x < 1900; }
  Vec2 Target() const { return {leader_.position.x + offset_.x, leader_.position.y + offset_.y}; }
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
  double NextUpdateIn() const override {
    const bool still = left_ <= 0 && !frame_.ActiveSelf() && flash_.ActiveInHierarchy() == wasOn_;
    return still ? kForever : 0;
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
// field runs, growing and fading (the steps of "raceDustLife", each drawn at its size) as they
// drift back.
class RaceDust : public Behaviour {
 public:
  static constexpr int PUFFS = 72;
  static constexpr float LIFE = 0.7f;
  static constexpr float EVERY = 0.06f;

  // `ground` gives how fast the turf slides back under the horses, design pixels a second: the
  // dust hangs where it was kicked up and goes with it.
  RaceDust(const BonusG04B08& race, Vec2 hoof, std::function<float()> ground)
      : race_(race), hoof_(hoof), ground_(std::move(ground)) {}

  void Start() override {
    life_ = Resources::LoadAll("raceDustLife");
    std::erase(life_, nullptr);
    for (int i = 0; i < PUFFS; ++i) {
      Node& n = GetNode().AddChild("puff");
      n.AddImage();
      n.Hide();
      puffs_.push_back({&n, 0});
    }
  }

  // Nothing to do while no puff flies and the field stands.
  double NextUpdateIn() const override {
    if (Moving()) return 0;
    for (const Puff& p : puffs_)
      if (p.age > 0) return 0;
    return kForever;
  }

  void Update(float dt) override {
    const float drift = 40 + (ground_ ? ground_() : 0);
    for (Puff& p : puffs_) {
      if (p.age <= 0) continue;
      p.age += dt;
      const float t = p.age / LIFE;
      if (t >= 1) {
        p.age = 0;
        p.node->Hide();
        continue;
      }
      p.node->position.x -= drift * dt;
      p.node->position.y -= 12 * dt;
      Show(p, t);
    }
    if (!Moving() || !race_.horseHolder || life_.empty()) return;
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
  bool Moving() const { return race_.Racing() && race_.flash_timer <= 0; }
  // The step of its life a puff shows at t (0 to 1), at the step's own size.
  void Show(Puff& p, float t) {
    const size_t step = std::min(life_.size() - 1, size_t(t * float(life_.size())));
    Image& img = *p.node->GetImage();
    img.sprite = life_[step];
    img.size = {float(img.sprite->image.width), float(img.sprite->image.height)};
  }
  void Emit(Vec2 at) {
    for (Puff& p : puffs_)
      if (p.age <= 0) {
        p.age = 1e-4f;
        p.node->position = at;
        Show(p, 0);
        p.node->Show();
        return;
      }
  }
  const BonusG04B08& race_;
  Vec2 hoof_;
  std::function<float()> ground_;
  std::vector<Sprite> life_;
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
    if (Image* img = marker_.GetImage()) img->sprite = Number();
  }
  double NextUpdateIn() const override {
    const Image* img = marker_.GetImage();
    return !img || img->sprite == Number() ? kForever : 0;
  }

 private:
  const Sprite& Number() const {
    return numbers_[size_t(std::clamp(race_.selHorse, 0, BonusG04B08::HORSES - 1))];
  }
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
    const bool in = In();
    if (in && !banner_.ActiveSelf()) Write();
    banner_.SetActive(in);
  }
  double NextUpdateIn() const override { return banner_.ActiveSelf() == In() ? kForever : 0; }

 private:
  bool In() const {
    const int horse = std::clamp(race_.selHorse, 0, BonusG04B08::HORSES - 1);
    return race_.Racing() && race_.already_finished[size_t(horse)] && race_.data;
  }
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
  void Update(float) override { prompt_.SetActive(Wanted()); }
  double NextUpdateIn() const override { return prompt_.ActiveSelf() == Wanted() ? kForever : 0; }

 private:
  bool Wanted() const {
    const bool instructions = race_.instructions && race_.instructions->ActiveSelf();
    return !race_.Racing() && !instructions;
  }
  const BonusG04B08& race_;
  Node& prompt_;
};

// ---- The camera over the race

// The race moves each horse about 4 units a frame of its gallop, while a hoof on the ground
// pushes back several times as far: over a still track the hooves would slide. So the camera
// runs with the field: the scenery slides back under the horses as fast as their hooves push it,
// while the horses stay exactly where the race puts them. Before the winner comes in the camera
// brakes, so the finish line glides in and comes to rest on the line; it holds still while the
// whole field crosses (the photo finish), and runs on with the last horses once they are in.
class RaceCamera {
 public:
  // How far the start's run-up, the braking and the run-off take, in race units.
  static constexpr float kRunUp = 60, kBrake = 250, kRunOff = 120;

  // `run`: how far the ground slides per race unit while the camera runs, design pixels; the
  // camera stands still from race position `stopAt` to `goAt`.
  RaceCamera(float run, float stopAt, float goAt) : run_(run), stop_(stopAt), go_(goAt) {}

  // The share of the running speed at race position p.
  float Share(float p) const {
    if (p <= 0) return 0;
    if (p < kRunUp) return p / kRunUp;
    if (p < stop_ - kBrake) return 1;
    if (p < stop_) return (stop_ - p) / kBrake;
    if (p < go_) return 0;
    if (p < go_ + kRunOff) return (p - go_) / kRunOff;
    return 1;
  }
  // How far the ground has slid back at race position p: the running speed's share summed.
  float Slid(float p) const {
    float units = 0;
    if (p <= 0) return 0;
    units += Ramp(std::min(p, kRunUp), kRunUp);
    if (p <= kRunUp) return run_ * units;
    const float braking = stop_ - kBrake;
    units += std::min(p, braking) - kRunUp;
    if (p > braking) {
      const float into = std::min(p, stop_) - braking;
      units += into - Ramp(into, kBrake);
    }
    if (p > go_)
      units += Ramp(std::min(p - go_, kRunOff), kRunOff) + std::max(0.0f, p - go_ - kRunOff);
    return run_ * units;
  }
  float Run() const { return run_; }
  float StopAt() const { return stop_; }
  float GoAt() const { return go_; }

 private:
  // The units covered over the first `x` of a rise from 0 to 1 over `length`.
  static float Ramp(float x, float length) { return x * x / (2 * length); }
  float run_, stop_, go_;
};

// Moves the scenery by the camera each frame, after the race has moved the horses: each layer
// of two copies side by side at its share of the ground's slide (the far ones slower), and the
// finish line with its posts on the ground, at rest on the line while the camera holds.
class RaceScenery : public Behaviour {
 public:
  struct Layer {
    Node* first;
    Node* second;
    float depth;  // its slide as a share of the turf's
  };
  struct Fixture {
    Node* node;
    float x;     // where it stands when the ground has slid by `slid`
    float slid;  // 0: the start; the camera's slide at its stop: the finish
  };

  RaceScenery(const BonusG04B08& race, RaceCamera camera) : race_(race), camera_(camera) {}

  std::vector<Layer> layers;
  std::vector<Fixture> fixtures;  // on the turf

  // How fast the turf slides back this frame, design pixels a second.
  float GroundSpeed() const { return speed_; }
  const RaceCamera& Camera() const { return camera_; }

  void Start() override { Place(race_.position); }
  // Still while the race stands: the scenery is where the position puts it.
  double NextUpdateIn() const override {
    return race_.position == lastPosition_ && speed_ == 0 ? kForever : 0;
  }
  void Update(float dt) override {
    const float p = race_.position;
    const float before = camera_.Slid(lastPosition_);
    Place(p);
    speed_ = dt > 0 && p >= lastPosition_ ? (camera_.Slid(p) - before) / dt : 0;
    lastPosition_ = p;
  }

 private:
  static constexpr float kWidth = 1920;

  void Place(float p) {
    const float slid = camera_.Slid(p);
    for (const Layer& l : layers) {
      const float offset = std::fmod(slid * l.depth, kWidth);
      l.first->position.x = kWidth / 2 - offset;
      l.second->position.x = kWidth / 2 - offset + kWidth;
      l.second->SetActive(offset > 0);
    }
    // On the ground: before the race the finish is far ahead, past the screen's right edge,
    // and the start line under the horses' noses.
    for (const Fixture& f : fixtures) {
      f.node->position.x = f.x + f.slid - slid;
      f.node->SetActive(f.node->position.x < kWidth + 200 && f.node->position.x > -200);
    }
  }

  const BonusG04B08& race_;
  RaceCamera camera_;
  float lastPosition_ = -1;
  float speed_ = 0;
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

// The layers of the track from the back: sprite, top edge, and slide as a share of the turf's
// (the far ones slower, the near rail in front of the near lane a little faster).
struct TrackLayer {
  const char* sprite;
  float top;
  float depth;
};
constexpr std::array<TrackLayer, 3> kBehind{{
    {"raceStands", 158, 0.3f},
    {"raceTurf", 340, 1.0f},
    {"raceFarRail", 266, 0.92f},
}};
constexpr TrackLayer kNearRail{"raceRailNear", 879, 1.06f};

// Two copies of a layer side by side, the first at the screen's middle.
RaceScenery::Layer TwoCopies(Node& parent, const TrackLayer& l) {
  const Sprite sprite = Resources::Load(l.sprite);
  const ArtItem* item = GameArt().FindSingle(l.sprite);
  const float height = item ? float(item->height) : 0;
  Node& first = kit::Picture(parent, {.name = std::string(l.sprite) + "A",
                                      .at = {960, l.top + height / 2},
                                      .sprite = sprite,
                                      .size = {1920, height}});
  Node& second = kit::Picture(parent, {.name = std::string(l.sprite) + "B",
                                       .at = {960 + 1920, l.top + height / 2},
                                       .sprite = sprite,
                                       .size = {1920, height}});
  second.Hide();
  return {&first, &second, l.depth};
}

// The race position at which the horse finishing in `place` crosses the line.
float CrossingOf(const BonusG04B08& race, int place) {
  const float line = BonusG04B08::FINISH_X - BonusG04B08::START_X;
  float lo = 0, hi = 4 * BonusG04B08::DISTANCE_LAST;
  for (int i = 0; i < 40; ++i) {
    const float mid = (lo + hi) / 2;
    (race.Covered(place, mid) > line ? hi : lo) = mid;
  }
  return hi;
}

// The camera for this race's speed table and the art's gallop. The ground slides under the
// middle lane as far per race unit as a hoof travels there, less the horse's own move.
RaceCamera CameraFor(const BonusG04B08& race, float horseHeight) {
  const float meanScale = (kLaneScale.front() + kLaneScale.back()) / 2;
  const float framesPerUnit = 0.25f;  // the gallop's frame is the race position / 4
  const float hoof = float(RacehorseHoofTravel()) * horseHeight * meanScale * framesPerUnit;
  const float run = kFieldScale * (hoof - 1);  // the table's speeds lie about 1
  float first = 1e9f, last = 0;
  for (int place = 0; place < BonusG04B08::HORSES; ++place) {
    first = std::min(first, CrossingOf(race, place));
    last = std::max(last, CrossingOf(race, place));
  }
  return RaceCamera(run, first - 40, last + 30);
}

}  // namespace

Bonus06Ctrl& BuildThreeDigitScreen(Node& parent, int game) {
  const int theme = game == 3 ? 3 : 2;
  const Colours palette = ColoursOf(theme);
  Node& screen = parent.AddChild("Bonus06");
  Shade(screen, 0.62f);
  Board(screen, theme);
  Banner(screen, theme, {960, 100}, 1040, "THREE DIGITS|TRÊS DÍGITOS|TRES DÍGITOS");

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

  Node& plates = screen.AddChild("displayPlates");
  Node& displayHolder = screen.AddChild("displayHolder");
  Plate(plates, displayHolder, theme,
        {.name = "bonus",
         .caption = "BONUS|BÔNUS|BONO",
         .at = {960, 780},
         .size = {520, 190},
         .valueSize = 96,
         .colour = palette.prize});
  Plate(plates, displayHolder, theme,
        {.name = "bet",
         .caption = "BET|APOSTA|APUESTA",
         .at = {1500, 800},
         .size = {300, 150},
         .valueSize = 58});
  Help(screen, theme, {420, 800},
       "Spin three digits: the number times your bet is your prize.|Gire três dígitos: o "
       "número vezes a aposta é o seu prêmio.|Gira tres dígitos: el número por la apuesta es tu "
       "premio.",
       440);

  Bonus06Ctrl& ctrl = screen.AddBehaviour<Bonus06Ctrl>();
  ctrl.slotHolder = &slotHolder;
  ctrl.displayHolder = &displayHolder;
  ctrl.gifsHolder = &gifsHolder;
  screen.Hide();
  return ctrl;
}

BonusG2B07Ctrl& BuildNumberRevealScreen(Node& parent) {
  constexpr int game = 2;
  const Colours palette = ColoursOf(game);
  Node& screen = parent.AddChild("BonusG2B07");
  Shade(screen, 0.62f);
  Board(screen, game);
  Banner(screen, game, {960, 100}, 1040,
         "THE TIGER'S NUMBER|O NÚMERO DO TIGRE|EL NÚMERO DEL TIGRE");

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

  // The tiger's path: scaled so the controller's walk (from 330 leftwards, 22 units a step)
  // starts right of the slots and ends left of them. The tiger stands in front of the slots, so
  // a digit comes out from behind it as it walks on.
  Node& path = screen.AddChild("path");
  path.position = {993, 0};
  path.scale = {1.9f, 1.9f};
  Node& tiger = kit::Picture(path, {.name = "tiger", .at = {330, 218}, .size = SizeOf("_B5", 150)});
  screen.AddBehaviour<CoverWhileHidden>(numbersHolder, covers, tiger);

  Node& plates = screen.AddChild("displayPlates");
  Node& displayHolder = screen.AddChild("displayHolder");
  Plate(plates, displayHolder, game,
        {.name = "credit",
         .caption = "CREDIT|CRÉDITO|CRÉDITO",
         .at = {440, 760},
         .size = {420, 160},
         .valueSize = 58});
  Plate(plates, displayHolder, game,
        {.name = "bonus",
         .caption = "BONUS|BÔNUS|BONO",
         .at = {960, 750},
         .size = {520, 190},
         .valueSize = 96,
         .colour = palette.prize});
  Plate(plates, displayHolder, game,
        {.name = "multi",
         .caption = "HOW IT PAYS|COMO PAGA|CÓMO PAGA",
         .at = {1480, 760},
         .size = {420, 160},
         .valueSize = 34});
  displayHolder.Child(2)->GetText()->wrapWidth = 360;
  Help(screen, game, {960, 885},
       "Press REVEAL: the tiger uncovers the number.|Aperte REVELAR: o tigre descobre o "
       "número.|Pulsa REVELAR: el tigre descubre el número.",
       0);

  BonusG2B07Ctrl& ctrl = screen.AddBehaviour<BonusG2B07Ctrl>();
  ctrl.numbersHolder = &numbersHolder;
  ctrl.displayHolder = &displayHolder;
  ctrl.tiger = &tiger;
  screen.Hide();
  return ctrl;
}

BonusG04B08& BuildHorseRaceScreen(Node& parent) {
  constexpr int game = 4;
  const Colours palette = ColoursOf(game);
  Node& screen = parent.AddChild("BonusG04B08");
  Shade(screen, 0);  // the track covers it all; the shade only keeps presses off the reels
  // The sky stays; the layers in front of it slide with the camera, inside the screen.
  Node& track = screen.AddChild("track");
  track.clip = Rect{0, 0, 1920, kCoverHeight};
  kit::Picture(
      track,
      {.name = "sky", .at = {960, 142}, .sprite = Resources::Load("raceSky"), .size = {1920, 284}});
  std::vector<RaceScenery::Layer> layers;
  for (const TrackLayer& l : kBehind) layers.push_back(TwoCopies(track, l));

  const Vec2 horseSize = SizeOf("cavalo1", kHorseHeight);
  const float finishX = FieldX(BonusG04B08::FINISH_X) + kNose * horseSize.x * kFieldScale;
  Node& finish = screen.AddChild("finish");
  finish.clip = Rect{0, 0, 1920, kCoverHeight};
  const float startX = FieldX(BonusG04B08::START_X) + kNose * horseSize.x * kFieldScale;
  kit::Picture(finish, {.name = "start",
                        .at = {startX, 640},
                        .sprite = Resources::Load("raceStartLine"),
                        .size = {30, 590}});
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
  marker.AddBehaviour<MarkerBob>(14.0f, 5.0f);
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
  nearRail.clip = Rect{0, 0, 1920, kCoverHeight};
  layers.push_back(TwoCopies(nearRail, kNearRail));
  Node& nearPost = kit::Picture(nearRail, {.name = "post",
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
  RaceScenery& scenery = screen.AddBehaviour<RaceScenery>(ctrl, CameraFor(ctrl, kHorseHeight));
  scenery.layers = std::move(layers);
  const float atStop = scenery.Camera().Slid(scenery.Camera().StopAt());
  for (Node* n : {finish.Child(1), finish.Child(2), &nearPost})
    scenery.fixtures.push_back({n, n->position.x, atStop});
  scenery.fixtures.push_back({finish.Child(0), finish.Child(0)->position.x, 0});
  // Hooves at the lower back of the horse's picture.
  const float scale = kFieldScale;
  const RaceScenery* ground = &scenery;
  dust.AddBehaviour<RaceDust>(ctrl, Vec2{-0.3f * horseSize.x * scale, 0.4f * horseSize.y * scale},
                              [ground] { return ground->GroundSpeed(); });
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
