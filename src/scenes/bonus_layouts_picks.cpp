#include "scenes/bonus_layouts_picks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bonus_screens/bonus_g2b02_ctrl.h"
#include "bonus_screens/bonus_g2b03_ctrl.h"
#include "bonus_screens/bonus_g2b04_ctrl.h"
#include "bonus_screens/bonus_g2b05_ctrl.h"
#include "bonus_screens/bonus_g3b02_ctrl.h"
#include "bonus_screens/bonus_g3b03_ctrl.h"
#include "bonus_screens/bonus_g3b04_ctrl.h"
#include "bonus_screens/bonus_g3b05_ctrl.h"
#include "bonus_screens/bonus_g4b02_ctrl.h"
#include "engine/slot_machine.h"
#include "platform/app/node.h"
#include "scenes/bonus_layout_kit.h"
#include "shell/kit.h"
#include "shell/resources.h"

namespace fr {

namespace {

using namespace bonus_kit;

// The light behind the chosen item: it rises when the choice is taken, turns slowly and
// breathes, at the frame rate of the window.
class ChosenHalo : public Behaviour {
 public:
  std::function<int()> chosen;  // the chosen item, or -1 before the choice
  std::vector<Vec2> places;     // where each item stands
  void Update(float dt) override {
    Node& n = GetNode();
    Image* img = n.GetImage();
    if (!img || !chosen) return;
    const int i = chosen();
    if (i < 0 || size_t(i) >= places.size()) {
      img->color.a = 0;
      rise = 0;
      return;
    }
    time += dt;
    rise = std::min(1.0f, rise + dt * 3);
    n.position = places[size_t(i)];
    n.rotation = std::fmod(time * 24, 360.0f);
    const float breathe = 1 + 0.05f * std::sin(time * 4);
    n.scale = {rise * breathe, rise * breathe};
    img->color.a = rise;
  }
  float time = 0;
  float rise = 0;
};

// A gentle bob of an item waiting to be chosen; it settles at its place once the choice is in.
class Bob : public Behaviour {
 public:
  std::function<bool()> waiting;
  Vec2 base;
  float phase = 0;
  void Update(float dt) override {
    time += dt;
    const bool on = !waiting || waiting();
    amount = on ? std::min(1.0f, amount + dt * 2) : std::max(0.0f, amount - dt * 4);
    GetNode().position = {base.x, base.y + amount * 7 * std::sin(time * 2.4f + phase)};
  }
  float time = 0;
  float amount = 0;
};

// The pointer flicks as each sector of the drawn wheel passes under it, and swings back.
class PointerFlick : public Behaviour {
 public:
  const Node* face = nullptr;
  void Update(float dt) override {
    if (!face) return;
    const int sector = int(std::floor((face->rotation + 7.5f) / 15));
    if (sector != last) kick = 1;
    last = sector;
    kick = std::max(0.0f, kick - dt * 9);
    GetNode().rotation = -16 * kick;
  }
  int last = 0;
  float kick = 0;
};

// The wheel's face follows the wheel's angle at the frame rate of the window. The screen turns
// the wheel in whole steps on its own tick (26 degrees while it turns freely, 15 while it runs
// on to the value); drawn as they come, the steps would judder at 60 frames a second. The face
// moves on every frame at the speed the steps make, never ahead of the wheel and never back,
// and comes to rest exactly where the wheel rests. It is a node of its own beside the wheel: the
// wheel may still turn after the per-frame calls (its stop runs with the routines), and the face
// then follows on the next frame instead of being drawn half turned.
class SmoothTurn : public Behaviour {
 public:
  const Node* wheel = nullptr;
  void Update(float dt) override {
    if (!wheel || dt <= 0) return;
    const float target = wheel->rotation;
    if (!started) {
      started = true;
      shown = last = target;
    }
    const float moved = Wrap180(target - last);
    last = target;
    speed += (std::max(0.0f, moved) / dt - speed) * (1 - std::exp(-dt / 0.15f));
    const float behind = Wrap180(target - shown);
    if (behind <= 0 || behind > 90) {
      shown = target;  // set back (a new showing) or far off: no sweep
    } else {
      const float step = std::max(speed * dt, behind * (1 - std::exp(-dt / 0.035f)));
      shown += std::min(step, behind);
    }
    shown = std::fmod(shown + 360, 360.0f);
    GetNode().rotation = shown;
  }
  static float Wrap180(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
  }
  bool started = false;
  float shown = 0;
  float last = 0;
  float speed = 0;
};

// The ring's lit bulbs chase round: every `every` seconds the ring turns by one bulb's place.
class LightsChase : public Behaviour {
 public:
  void Update(float dt) override {
    time += dt;
    if (time < every) return;
    time = 0;
    GetNode().rotation = std::fmod(GetNode().rotation + 7.5f, 360.0f);
  }
  float every = 0.16f;
  float time = 0;
};

// A numbered token under each item, the number of its panel button.
void Tokens(Node& stage, int game, const std::vector<Vec2>& at) {
  const Colours c = ColoursOf(game);
  for (size_t i = 0; i < at.size(); ++i) {
    Node& token = kit::Picture(stage, {.name = "token" + std::to_string(i + 1),
                                       .at = at[i],
                                       .sprite = Art("bonusToken", game),
                                       .size = {84, 84}});
    kit::Label(token, {.name = "number",
                       .at = {0, 0},
                       .text = std::to_string(i + 1),
                       .size = 46,
                       .color = c.prize,
                       .bold = true});
  }
}

Node& HaloUnder(Node& stage, int game, std::vector<Vec2> places, std::function<int()> chosen,
                float size) {
  Node& halo = kit::Picture(stage, {.name = "halo",
                                    .at = places.empty() ? Vec2{} : places.front(),
                                    .sprite = Art("bonusGlow", game),
                                    .size = {size, size}});
  halo.GetImage()->color.a = 0;
  ChosenHalo& h = halo.AddBehaviour<ChosenHalo>();
  h.places = std::move(places);
  h.chosen = std::move(chosen);
  return halo;
}

// --- Five-item picks

struct FivePickLayout {
  const char* screen;
  const char* title;
  const char* help;
  float posYText;   // resting height of the value texts on the item
  float posYBonus;  // resting height of the end-box badge
};

FivePickLayout FivePickLayoutOf(int game, int bonus) {
  if (game == 2 && bonus == 2)
    return {"BonusG2B02", "PICK A FROG|ESCOLHA UM SAPO|ELIGE UNA RANA",
            "Each frog multiplies the bonus bet. One frog leads to the golden frogs!|Cada sapo "
            "multiplica a aposta do bônus. Um sapo leva aos sapos dourados!|Cada rana "
            "multiplica la apuesta del bono. ¡Una rana lleva a las ranas doradas!",
            75, 40};
  if (game == 2)
    return {"BonusG2B03", "GOLDEN FROGS|SAPOS DOURADOS|RANAS DORADAS",
            "Every golden frog multiplies the bonus bet: pick one!|Cada sapo dourado multiplica "
            "a aposta do bônus: escolha um!|Cada rana dorada multiplica la apuesta del bono: "
            "¡elige una!",
            75, 0};
  if (bonus == 2)
    return {"BonusG3B02", "PICK A CAULDRON|ESCOLHA UM CALDEIRÃO|ELIGE UNA CALDERA",
            "Each cauldron multiplies the bonus bet. One brews the pumpkin bonus!|Cada caldeirão "
            "multiplica a aposta do bônus. Um prepara o bônus das abóboras!|Cada caldera "
            "multiplica la apuesta del bono. ¡Una prepara el bono de las calabazas!",
            -110, -100};
  return {"BonusG3B03", "PICK A PUMPKIN|ESCOLHA UMA ABÓBORA|ELIGE UNA CALABAZA",
          "Every pumpkin multiplies the bonus bet: pick one!|Cada abóbora multiplica a aposta "
          "do bônus: escolha uma!|Cada calabaza multiplica la apuesta del bono: ¡elige una!",
          -120, 0};
}

constexpr float kItemRow = 445;

Vec2 ItemAt(int i) {
  return {260 + 350 * float(i), kItemRow};
}

Vec2 HorseAt(int i) {
  return {260 + 350 * float(i), 420};
}

// The horse pick shows its win only as multiples; once they are out, this plate gives what the
// chosen one pays in credits (the bonus prize), so the player reads the prize big and clear.
class PrizeOnReveal : public Behaviour {
 public:
  PrizeOnReveal(const BonusG4B02Ctrl& pick, Node& plate, Node& value)
      : pick_(pick), plate_(plate), value_(value) {}
  void Update(float) override {
    // The multiples are out once the chosen horse's prize text shows (child 0 of its medal).
    bool revealed = false;
    for (int i = 0; pick_.slotHolder && i < BonusG4B02Ctrl::HORSES; ++i) {
      const Node* prize = pick_.slotHolder->TryChild(i);
      for (int depth = 0; depth < 2 && prize; ++depth) prize = prize->TryChild(0);
      revealed = revealed || (prize && prize->ActiveSelf());
    }
    const SlotResult* result = pick_.slot ? pick_.slot->GetResult() : nullptr;
    plate_.SetActive(revealed);
    value_.SetActive(revealed);
    if (Text* t = value_.GetText())
      t->text = revealed && result ? std::to_string(result->bonusPrize) : "";
  }

 private:
  const BonusG4B02Ctrl& pick_;
  Node& plate_;
  Node& value_;
};

}  // namespace

FivePickCtrl* BuildFivePickScreen(Node& parent, int game, int bonus) {
  if ((game != 2 && game != 3) || (bonus != 2 && bonus != 3)) return nullptr;
  const FivePickLayout l = FivePickLayoutOf(game, bonus);
  const Colours c = ColoursOf(game);
  Node& screen = parent.AddChild(l.screen);
  FivePickCtrl* ctrl = nullptr;
  if (game == 2)
    ctrl = bonus == 2 ? static_cast<FivePickCtrl*>(&screen.AddBehaviour<BonusG2B02Ctrl>())
                      : &screen.AddBehaviour<BonusG2B03Ctrl>();
  else
    ctrl = bonus == 2 ? static_cast<FivePickCtrl*>(&screen.AddBehaviour<BonusG3B02Ctrl>())
                      : &screen.AddBehaviour<BonusG3B03Ctrl>();

  Shade(screen);
  Board(screen, game);
  Banner(screen, game, {960, 100}, 1040, l.title);
  Help(screen, game, {960, 200}, l.help, 1500);

  std::vector<Vec2> places, pads, tokens;
  for (int i = 0; i < FivePickCtrl::ITEMS; ++i) {
    places.push_back(ItemAt(i));
    pads.push_back(Plus(ItemAt(i), {0, 125}));
    tokens.push_back(Plus(ItemAt(i), {0, 222}));
  }
  Node& stage = screen.AddChild("stage");
  for (size_t i = 0; i < pads.size(); ++i)
    kit::Picture(stage, {.name = "pad" + std::to_string(i + 1),
                         .at = pads[i],
                         .sprite = Art("bonusPad", game),
                         .size = {340, 130}});
  Tokens(stage, game, tokens);
  HaloUnder(
      stage, game, places, [ctrl] { return ctrl->animeFrame >= 0 ? ctrl->position : -1; }, 420);

  Node& slotHolder = screen.AddChild("slotHolder");
  for (int i = 0; i < FivePickCtrl::ITEMS; ++i) {
    Node& item = slotHolder.AddChild(std::to_string(i));
    item.position = ItemAt(i);
    item.AddButton([ctrl, i] { ctrl->OnClickPick(i); }).size = {320, 340};
    item.AddChild("image").AddImage().size = {260, 260};
    Node& overlay = item.AddChild("overlay");
    overlay.AddImage().size = {330, 330};
    overlay.Hide();
    Node& texts = item.AddChild("texts");
    if (bonus == 2) {
      Node& badge = kit::Picture(texts, {.name = "endBox",
                                         .at = {0, l.posYBonus},
                                         .sprite = Art("bonusEndBadge", game),
                                         .size = {250, 164}});
      kit::Label(badge, {.name = "label",
                         .at = {0, 0},
                         .text = "BONUS|BÔNUS|BONO",
                         .size = 44,
                         .color = c.title,
                         .bold = true});
      badge.Hide();
    }
    PillText(texts, "value", {0, l.posYText}, 64, c.prize, 290);
  }

  Node& plates = screen.AddChild("displayPlates");
  Node& displayHolder = screen.AddChild("displayHolder");
  // The holder's children are credit, prize and bonus; the bonus sits in the middle, so the
  // multiplication reads into the win beside it.
  // The win, where the prize ends up, on the larger plate.
  Plate(plates, displayHolder, game,
        {.name = "credit",
         .caption = "CREDIT|CRÉDITO|CRÉDITO",
         .at = {460, 820},
         .size = {420, 150}});
  Plate(plates, displayHolder, game,
        {.name = "prize",
         .caption = "WIN|PRÊMIO|PREMIO",
         .at = {1430, 816},
         .size = {540, 178},
         .sprite = "bonusBigDisplay",
         .valueSize = 72});
  Plate(plates, displayHolder, game,
        {.name = "bonus", .caption = "BONUS|BÔNUS|BONO", .at = {925, 820}, .size = {420, 150}});

  ctrl->slotHolder = &slotHolder;
  ctrl->displayHolder = &displayHolder;
  screen.Hide();
  return ctrl;
}

BonusG4B02Ctrl& BuildHorsePickScreen(Node& parent) {
  constexpr int game = 4;
  const Colours c = ColoursOf(game);
  Node& screen = parent.AddChild("BonusG4B02");
  BonusG4B02Ctrl& ctrl = screen.AddBehaviour<BonusG4B02Ctrl>();
  Shade(screen);
  Board(screen, game);
  Banner(screen, game, {960, 100}, 1040, "PICK A HORSE|ESCOLHA UM CAVALO|ELIGE UN CABALLO");
  Help(screen, game, {960, 880},
       "Each horse hides a multiple of the bonus bet: pick one!|Cada cavalo esconde um "
       "multiplicador da aposta do bônus: escolha um!|Cada caballo esconde un multiplicador "
       "de la apuesta del bono: ¡elige uno!",
       1500)
      .GetText()
      ->fontSize = 36;

  // The medallions carry their numbers: no tokens under them.
  std::vector<Vec2> places, pads;
  for (int i = 0; i < BonusG4B02Ctrl::HORSES; ++i) {
    places.push_back(HorseAt(i));
    pads.push_back(Plus(HorseAt(i), {0, 150}));
  }
  Node& stage = screen.AddChild("stage");
  for (size_t i = 0; i < pads.size(); ++i)
    kit::Picture(stage, {.name = "pad" + std::to_string(i + 1),
                         .at = pads[i],
                         .sprite = Art("bonusPad", game),
                         .size = {340, 130}});
  BonusG4B02Ctrl* g4 = &ctrl;
  HaloUnder(
      stage, game, places, [g4] { return g4->animeFrame >= 0 ? g4->position : -1; }, 440);

  Node& slotHolder = screen.AddChild("slotHolder");
  for (int i = 0; i < BonusG4B02Ctrl::HORSES; ++i) {
    Node& column = slotHolder.AddChild(std::to_string(i));
    column.position = HorseAt(i);
    column.AddButton([g4, i] { g4->OnClickPick(i); }).size = {320, 340};
    Bob& bob = column.AddBehaviour<Bob>();
    bob.base = column.position;
    bob.phase = float(i) * 1.3f;
    bob.waiting = [g4] { return g4->animeFrame < 0; };
    Node& medal = column.AddChild("horse");
    medal.AddImage().size = {300, 300};
    // The chosen horse's multiple on its opened medallion, big; the others' on theirs, dim.
    Node& prize = PillText(medal, "prize", {0, 0}, 96, c.prize, 300);
    prize.Hide();
    Node& off = PillText(medal, "prizeOff", {0, 100}, 56, Color{0.85f, 0.9f, 1, 0.8f}, 220);
    off.Hide();
  }

  Node& plates = screen.AddChild("displayPlates");
  Node& won = screen.AddChild("won");
  Node& value = Plate(plates, won, game,
                      {.name = "prize",
                       .caption = "WIN|PRÊMIO|PREMIO",
                       .at = {960, 735},
                       .size = {540, 178},
                       .sprite = "bonusBigDisplay",
                       .valueSize = 72});
  screen.AddBehaviour<PrizeOnReveal>(ctrl, *plates.Child(0), value);

  ctrl.slotHolder = &slotHolder;
  screen.Hide();
  return ctrl;
}

WheelCtrl* BuildWheelScreen(Node& parent, int game) {
  if (game != 2 && game != 3) return nullptr;
  Node& screen = parent.AddChild(game == 2 ? "BonusG2B04" : "BonusG3B04");
  WheelCtrl* ctrl = game == 2 ? static_cast<WheelCtrl*>(&screen.AddBehaviour<BonusG2B04Ctrl>())
                              : &screen.AddBehaviour<BonusG3B04Ctrl>();
  const Colours c = ColoursOf(game);
  Shade(screen);
  Board(screen, game);

  constexpr Vec2 centre{600, 500};
  Node& lights = kit::Picture(
      screen,
      {.name = "lights", .at = centre, .sprite = Art("bonusLights", game), .size = {840, 840}});
  lights.AddBehaviour<LightsChase>();
  // The wheel the screen turns (pressed, not drawn), and the face drawn where it stands.
  Node& wheel = screen.AddChild("wheel");
  wheel.position = centre;
  wheel.AddButton([ctrl] { ctrl->OnClickPick(WheelCtrl::STOP_BUTTON); }).size = {720, 720};
  Node& face = kit::Picture(screen, {.name = "face",
                                     .at = centre,
                                     .sprite = Resources::Load(game == 2 ? "g2Wheel" : "g3Wheel"),
                                     .size = {720, 720}});
  face.AddBehaviour<SmoothTurn>().wheel = &wheel;
  Node& pointer = kit::Picture(screen, {.name = "pointer",
                                        .at = {centre.x, 118},
                                        .sprite = Art("bonusPointer", game),
                                        .size = {110, 150}});
  pointer.AddBehaviour<PointerFlick>().face = &face;

  Banner(screen, game, {1440, 110}, 820, "PRIZE WHEEL|RODA DA SORTE|RUEDA DE PREMIOS");
  Node& plates = screen.AddChild("displayPlates");
  Node& displayHolder = screen.AddChild("displayHolder");
  const PlateSpec bonusPlate{.name = "bonus",
                             .caption = "BONUS|BÔNUS|BONO",
                             .at = {1440, game == 2 ? 650.0f : 470.0f},
                             .size = {640, 210},
                             .sprite = "bonusBigDisplay",
                             .valueSize = 100};
  if (game == 2) {
    // The holder's children are credit, bonus and prize.
    Plate(plates, displayHolder, game,
          {.name = "credit",
           .caption = "CREDIT|CRÉDITO|CRÉDITO",
           .at = {1230, 445},
           .size = {400, 150}});
    Plate(plates, displayHolder, game, bonusPlate);
    Plate(plates, displayHolder, game,
          {.name = "prize", .caption = "WIN|PRÊMIO|PREMIO", .at = {1650, 445}, .size = {400, 150}});
  } else {
    Plate(plates, displayHolder, game, bonusPlate);
  }
  Help(screen, game, {1440, game == 2 ? 820.0f : 690.0f},
       "Press STOP: the wheel stops on your prize.|Aperte PARAR: a roda para no seu "
       "prêmio.|Pulsa PARA: la rueda se detiene en tu premio.",
       760);
  if (game == 2) {
    Node& multiply = screen.AddChild("multiply");
    Node& value = Plate(plates, multiply, game,
                        {.name = "multiply",
                         .caption = "EACH POINT PAYS|CADA PONTO VALE|CADA PUNTO VALE",
                         .at = {1440, 275},
                         .size = {500, 150},
                         .valueSize = 60});
    value.GetText()->color = c.prize;
    ctrl->Multiply = value.GetText();
  }

  ctrl->rouletteImage = &wheel;
  ctrl->displayHolder = &displayHolder;
  screen.Hide();
  return ctrl;
}

DiceCtrl* BuildDiceScreen(Node& parent, int game) {
  if (game != 2 && game != 3) return nullptr;
  Node& screen = parent.AddChild(game == 2 ? "BonusG2B05" : "BonusG3B05");
  DiceCtrl* ctrl = game == 2 ? static_cast<DiceCtrl*>(&screen.AddBehaviour<BonusG2B05Ctrl>())
                             : &screen.AddBehaviour<BonusG3B05Ctrl>();
  const Colours c = ColoursOf(game);
  Shade(screen);
  Board(screen, game);
  Banner(screen, game, {750, 100}, 1040, "LUCKY DICE|DADOS DA SORTE|DADOS DE LA SUERTE");
  constexpr float row = 355;
  kit::Picture(screen, {.name = "table",
                        .at = {750, row + DiceCtrl::FALL_STEP * (DiceCtrl::FALL_STEPS - 1) + 10},
                        .sprite = Art("bonusDiceTable", game),
                        .size = {1380, 250}});
  std::vector<Vec2> tokens;
  for (int i = 0; i < DiceCtrl::DICE; ++i) tokens.push_back({190 + 280 * float(i), row + 145});
  Node& stage = screen.AddChild("tokens");
  Tokens(stage, game, tokens);

  Node& slotHolder = screen.AddChild("slotHolder");
  for (int i = 0; i < DiceCtrl::DICE; ++i) {
    Node& column = slotHolder.AddChild(std::to_string(i));
    column.position = {190 + 280 * float(i), row};
    column.AddButton([ctrl, i] { ctrl->OnClickPick(i); }).size = {240, 240};
    column.AddChild("die").AddImage().size = {230, 230};
  }

  Node& plates = screen.AddChild("displayPlates");
  Node& displayHolder = screen.AddChild("displayHolder");
  const PlateSpec bonusPlate{.name = "bonus",
                             .caption = "BONUS|BÔNUS|BONO",
                             .at = {1665, game == 2 ? 600.0f : 470.0f},
                             .size = {390, 200},
                             .sprite = "bonusBigDisplay",
                             .valueSize = 80};
  if (game == 2)
    Plate(plates, displayHolder, game,
          {.name = "credit",
           .caption = "CREDIT|CRÉDITO|CRÉDITO",
           .at = {1665, 370},
           .size = {390, 150}});
  Plate(plates, displayHolder, game, bonusPlate);
  Help(screen, game, {1665, game == 2 ? 785.0f : 680.0f},
       "Pick a die: it falls on your multiplier.|Escolha um dado: ele cai no seu "
       "multiplicador.|Elige un dado: cae en tu multiplicador.",
       360);
  if (game == 3) {
    // No instruction text on this screen: a fixed line says what the dice pay.
    kit::Label(screen, {.name = "subtitle",
                        .at = {750, 205},
                        .text = "PICK A DIE: EVERY PIP PAYS|ESCOLHA UM DADO: CADA PONTO "
                                "PAGA|ELIGE UN DADO: CADA PUNTO PAGA",
                        .size = 38,
                        .color = c.value,
                        .bold = true});
  }
  if (game == 2) {
    Node& instruction = kit::Label(
        screen,
        {.name = "instruction", .at = {750, 205}, .size = 38, .color = c.value, .bold = true});
    instruction.GetText()->maxWidth = 1300;
    ctrl->labelMultiply = instruction.GetText();
  }

  ctrl->slotHolder = &slotHolder;
  ctrl->displayHolder = &displayHolder;
  screen.Hide();
  return ctrl;
}

BonusCtrl* BuildPickScreen(Node& parent, int game, int bonus) {
  switch (bonus) {
    case 2:
      return BuildFivePickScreen(parent, game, 2);
    case 3:
      if (game == 4) return &BuildHorsePickScreen(parent);
      return BuildFivePickScreen(parent, game, 3);
    case 4:
      return BuildWheelScreen(parent, game);
    case 5:
      return BuildDiceScreen(parent, game);
    default:
      return nullptr;
  }
}

}  // namespace fr
