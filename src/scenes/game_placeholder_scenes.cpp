// The four machine scenes until their screens arrive: the machine's name, its jackpots and the
// balance, and the button panel whose exit button goes back to "MainMenu".

#include <memory>
#include <string>

#include "engine/slot_credit.h"
#include "engine/slot_machine.h"
#include "machines/machine_catalog.h"
#include "platform/app/app.h"
#include "platform/app/scene_registry.h"
#include "shell/buttons_ctrl.h"
#include "shell/dont_destroy.h"
#include "shell/kit.h"
#include "shell/language.h"
#include "shell/text_lang.h"

namespace fr {
namespace {

// Hundredths of a credit as credits with two decimals.
std::string Hundredths(uint32_t v) {
  const uint32_t cents = v % 100;
  return std::to_string(v / 100) + std::string(Language::GetDecimalChar()) +
         (cents < 10 ? "0" : "") + std::to_string(cents);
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
    SlotMachine* machine = root->Machine(game);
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

void Build(Node& root, const MachineEntry& m) {
  root.GetApp()->clearColor = Color::Hex(m.theme.back);
  const Color gold = Color::Hex(0xffd34d);
  kit::Label(root, {.name = "title",
                    .at = {960, 200},
                    .text = std::string(m.title),
                    .size = 130,
                    .color = gold,
                    .bold = true});
  kit::Label(root, {.name = "note",
                    .at = {960, 330},
                    .text = "This machine opens here soon.|Esta máquina abre aqui em breve."
                            "|Esta máquina abre aquí pronto.",
                    .size = 40,
                    .color = Color::Hex(0xd8d0f0),
                    .bold = true});
  Node& jackpot = kit::Label(root, {.name = "jackpot",
                                    .at = {960, 520},
                                    .size = 64,
                                    .color = Color::Hex(0xffe070),
                                    .bold = true});
  Node& credit = kit::Label(root, {.name = "credit", .at = {960, 720}, .size = 56, .bold = true});

  // The panel with its exit button only, in the middle.
  kit::PanelSpec panel = kit::GamePanel();
  panel.at = {960, 930};
  panel.labelSize = 48;
  panel.exit.at = {};
  panel.exit.plate.size = {360, 110};
  panel.actions.clear();
  ButtonsCtrl& buttons = kit::ButtonPanel(root, panel);

  auto& ctrl = root.AddChild("ctrl").AddBehaviour<GamePlaceholderCtrl>();
  ctrl.game = m.index;
  ctrl.dontDestroyTemplate = DontDestroy::Template();
  ctrl.txtJackpot = jackpot.GetText();
  ctrl.txtCredit = credit.GetText();
  ctrl.buttonsCtrl = &buttons;
}

// One scene per machine of the catalogue.
const bool registered = [] {
  for (const MachineEntry& m : MachineCatalog())
    SceneRegistry::Add(std::string(m.scene), [&m](Node& root) { Build(root, m); });
  return true;
}();

}  // namespace
}  // namespace fr
