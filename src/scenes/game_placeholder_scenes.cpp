// The four machine scenes until their screens arrive: the machine's name, its jackpots and the
// balance, and the button panel whose exit button goes back to "MainMenu".

#include <array>
#include <memory>
#include <string>

#include "engine/slot_credit.h"
#include "engine/slot_machine.h"
#include "platform/app/app.h"
#include "platform/app/scene_registry.h"
#include "shell/buttons_ctrl.h"
#include "shell/dont_destroy.h"
#include "shell/language.h"
#include "shell/text_lang.h"

namespace fr {
namespace {

struct Placeholder {
  const char* scene;
  const char* title;  // three languages
  uint32_t back;      // background colour
};
constexpr std::array<Placeholder, 4> kPlaceholders{{
    {"GameClassic", "CLASSIC|CLÁSSICO|CLÁSICO", 0x3a1a08},
    {"GameEX", "AMAZON|AMAZÔNIA|AMAZONIA", 0x0c2a14},
    {"GameSinuca", "HALLOWEEN|HALLOWEEN|HALLOWEEN", 0x220c30},
    {"GameTurfe", "TURF|TURFE|HIPÓDROMO", 0x0c1a3a},
}};

// Hundredths of a credit as credits with two decimals.
std::string Hundredths(uint32_t v) {
  const uint32_t cents = v % 100;
  return std::to_string(v / 100) + std::string(Language::GetDecimalChar()) +
         (cents < 10 ? "0" : "") + std::to_string(cents);
}

SlotMachine* MachineOf(DontDestroy& root, int game) {
  switch (game) {
    case 0:
      return root.slotGame01.get();
    case 1:
      return root.slotAmazon.get();
    case 2:
      return root.slotHalloEX.get();
    default:
      return root.slotTurfe.get();
  }
}

// Fills the texts from the root's machine and wallet, and hands the panel's presses to nobody
// but the exit button.
class GamePlaceholderCtrl : public Behaviour {
 public:
  int game = 0;
  NodeTemplate dontDestroyTemplate;
  Text* txtJackpot = nullptr;
  Text* txtCredit = nullptr;
  ButtonsCtrl* buttonsCtrl = nullptr;

  void Start() override {
    if (buttonsCtrl) {
      buttonsCtrl->Init();
      buttonsCtrl->SetCallBack([](int) {});
    }
    DontDestroy* root = DontDestroy::Get(dontDestroyTemplate);
    if (!root) return;
    SlotMachine* machine = MachineOf(*root, game);
    const SlotConfig* config = machine ? machine->GetConfig() : nullptr;
    std::string jackpots;
    for (int j = 0; config && j < config->jackpotCount; ++j)
      jackpots += (j ? "\n" : "") + std::string("JACKPOT ") +
                  (config->jackpotCount > 1 ? std::to_string(j + 1) + "  " : "") +
                  Hundredths(machine->GetData().jackpot[size_t(j)]);
    if (txtJackpot) txtJackpot->text = jackpots;
    if (txtCredit && root->slotCredit)
      txtCredit->text = TextLang::TranslateText("CREDITS|CRÉDITOS|CRÉDITOS") + "  " +
                        std::to_string(root->slotCredit->credit);
  }
};

Node& AddLabel(Node& parent, const char* name, Vec2 at, const std::string& text, float size,
               Color color) {
  Node& n = parent.AddChild(name);
  n.position = at;
  Text& t = n.AddText(TextLang::TranslateText(text), size);
  t.color = color;
  t.bold = true;
  return n;
}

void Build(Node& root, int game) {
  const Placeholder& p = kPlaceholders[size_t(game)];
  root.GetApp()->clearColor = Color::Hex(p.back);

  AddLabel(root, "title", {960, 200}, p.title, 130, Color::Hex(0xffd34d));
  AddLabel(root, "note", {960, 330},
           "This machine opens here soon.|Esta máquina abre aqui em breve.|Esta máquina abre "
           "aquí pronto.",
           40, Color::Hex(0xd8d0f0));
  Node& jackpot = AddLabel(root, "jackpot", {960, 520}, "", 64, Color::Hex(0xffe070));
  Node& credit = AddLabel(root, "credit", {960, 720}, "", 56, Color::White());

  // The panel: the exit button (child 0, its label as its child 0), no action buttons.
  Node& panel = root.AddChild("panel");
  panel.position = {960, 930};
  Node& exit = panel.AddChild("exit");
  Image& plate = exit.AddImage();
  plate.size = {360, 110};
  plate.color = Color::Hex(0xb03030);
  AddLabel(exit, "label", {}, "MENU|MENU|MENÚ", 48, Color::White());
  ButtonsCtrl& buttons = panel.AddBehaviour<ButtonsCtrl>();
  exit.AddButton([&buttons] { buttons.OnMainMenuClick(); });

  auto& ctrl = root.AddChild("ctrl").AddBehaviour<GamePlaceholderCtrl>();
  ctrl.game = game;
  ctrl.dontDestroyTemplate = DontDestroy::Template();
  ctrl.txtJackpot = jackpot.GetText();
  ctrl.txtCredit = credit.GetText();
  ctrl.buttonsCtrl = &buttons;
}

RegisterScene registerClassic(kPlaceholders[0].scene, [](Node& root) { Build(root, 0); });
RegisterScene registerEx(kPlaceholders[1].scene, [](Node& root) { Build(root, 1); });
RegisterScene registerSinuca(kPlaceholders[2].scene, [](Node& root) { Build(root, 2); });
RegisterScene registerTurfe(kPlaceholders[3].scene, [](Node& root) { Build(root, 3); });

}  // namespace
}  // namespace fr
