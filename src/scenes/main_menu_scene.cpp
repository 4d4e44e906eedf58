// The main menu until the real one arrives: title, balance and a row of five buttons. A button
// opens its scene when one is registered under that name, and says so when not; Escape or the
// exit button ends the game.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/slot_credit.h"
#include "platform/app/app.h"
#include "platform/app/behaviour.h"
#include "platform/app/scene_registry.h"
#include "shell/app_services.h"

namespace fr {
namespace {

struct Entry {
  const char* label;
  const char* scene;
};
constexpr std::array<Entry, 5> kEntries{{{"CLASSIC", "GameClassic"},
                                         {"AMAZON", "GameEX"},
                                         {"HALLOWEEN", "GameSinuca"},
                                         {"TURF", "GameTurfe"},
                                         {"ART", "ArtSheet"}}};

// A rounded plate with a vertical gradient and a light rim, drawn once per colour.
Sprite Plate(const std::string& name, int w, int h, uint32_t top, uint32_t bottom, uint32_t rim) {
  auto data = std::make_shared<SpriteData>();
  data->name = name;
  data->image = PixelImage(w, h, 0);
  const float radius = std::min(float(std::min(w, h)) * 0.22f, 48.0f);
  auto mix = [](uint32_t a, uint32_t b, float t, int shift) {
    const float x = float((a >> shift) & 0xff) * (1 - t) + float((b >> shift) & 0xff) * t;
    return uint32_t(std::lround(std::clamp(x, 0.0f, 255.0f))) << shift;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Distance outside the rounded rectangle, for a one-pixel soft edge.
      const float cx = std::clamp(float(x) + 0.5f, radius, float(w) - radius);
      const float cy = std::clamp(float(y) + 0.5f, radius, float(h) - radius);
      const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) - radius;
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      const float t = float(y) / float(std::max(1, h - 1));
      uint32_t rgb = mix(top, bottom, t, 16) | mix(top, bottom, t, 8) | mix(top, bottom, t, 0);
      if (d > -4) rgb = rim;  // the rim: the last four pixels inside the edge
      data->image.At(x, y) = (uint32_t(std::lround(coverage * 255)) << 24) | (rgb & 0xffffff);
    }
  }
  return data;
}

class MenuPlaceholder : public Behaviour {
 public:
  Text* balance = nullptr;
  Text* status = nullptr;

  void Start() override {
    AppServices& s = AppServices::Current();
    SlotCredit wallet(s.store, s.clock, s.log);
    wallet.Init();
    balance->text = "CREDIT " + std::to_string(wallet.credit);
  }

  void Press(int i) {
    const Entry& e = kEntries[size_t(i)];
    if (SceneRegistry::Find(e.scene)) {
      status->text = std::string("Opening ") + e.label + "...";
      GetApp()->LoadScene(e.scene);
    } else {
      status->text = std::string(e.label) + " pressed: this machine is not built yet";
    }
  }

  void OnKey(const KeyEvent& key) override {
    if (key.repeat) return;
    if (key.key == Key::Escape) GetApp()->RequestQuit();
    if (key.key == Key::Space || key.key == Key::Enter) Press(4);
    if (key.key >= Key::Digit1 && key.key <= Key::Digit5) Press(int(key.key) - int(Key::Digit1));
  }
};

void BuildMainMenu(Node& root) {
  root.GetApp()->clearColor = Color::Hex(0x140c2c);

  Node& back = root.AddChild("background");
  back.position = {960, 540};
  back.AddImage(Plate("menuBack", 1760, 920, 0x3a1f6e, 0x1a0f3a, 0xc9a227));

  Node& title = root.AddChild("title");
  title.position = {960, 210};
  Text& t = title.AddText("FIVE REELS", 150);
  t.bold = true;
  t.color = Color::Hex(0xffd34d);

  Node& balance = root.AddChild("balance");
  balance.position = {960, 380};
  balance.AddText("", 64).color = Color::White();

  Node& status = root.AddChild("status");
  status.position = {960, 820};
  status.AddText("Choose a machine", 44).color = Color::Hex(0xd8d0f0);

  Node& hint = root.AddChild("hint");
  hint.position = {960, 940};
  hint.AddText("Click a button or press 1 to 5  -  Esc quits  -  F11 full screen", 30).color =
      Color::Hex(0x9a90c0);

  auto& menu = root.AddChild("ctrl").AddBehaviour<MenuPlaceholder>();
  menu.balance = balance.GetText();
  menu.status = status.GetText();

  const Sprite plate = Plate("menuButton", 300, 130, 0xf2b233, 0xb0561a, 0xffe9a8);
  Node& row = root.AddChild("buttons");
  row.position = {960, 600};
  for (int i = 0; i < int(kEntries.size()); ++i) {
    Node& b = row.AddChild(kEntries[size_t(i)].label);
    b.position = {float(i - 2) * 340.0f, 0};
    b.AddImage(plate);
    b.AddButton([&menu, i] { menu.Press(i); });
    Node& label = b.AddChild("label");
    Text& lt = label.AddText(kEntries[size_t(i)].label, 38);
    lt.bold = true;
    lt.color = Color::Hex(0x2a1200);
  }

  Node& exit = root.AddChild("exit");
  exit.position = {1730, 160};
  exit.AddImage(Plate("menuExit", 120, 80, 0xd04040, 0x801818, 0xffb0b0));
  exit.AddButton([app = root.GetApp()] { app->RequestQuit(); });
  exit.AddChild("label").AddText("EXIT", 34).bold = true;
}

RegisterScene registerMainMenu("MainMenu", BuildMainMenu);

}  // namespace
}  // namespace fr
