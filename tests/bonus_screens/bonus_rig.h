#pragma once

// A bonus screen as a game screen holds it: one machine on an empty store, the button panel at
// the bottom of the design space, a bonus holder over it, and the two callbacks recording what
// the screen sends. The machine's draws come from a seeded generator, so a test reaches a bonus
// by playing hands; `PlayUntil` finishes any other bonus on the way with the automatic pick.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../frame_step.h"
#include "bonus_screens/bonus_ctrl.h"
#include "engine/auto_pick.h"
#include "engine/slot_credit.h"
#include "engine/slot_machine.h"
#include "platform/app/app.h"
#include "platform/app/node.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/art_provider.h"
#include "shell/buttons_ctrl.h"
#include "shell/kit.h"
#include "shell/resources.h"
#include "shell/resources_ctrl.h"

namespace fr::test {

// A frame number as FlatArt's names write it: two digits.
inline std::string Two(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// The panel of a game screen, along the bottom edge below every bonus screen.
inline ButtonsCtrl& AddPanel(Node& parent) {
  ButtonsCtrl& ctrl = kit::ButtonPanel(parent, kit::GamePanel());
  ctrl.Init();
  return ctrl;
}

template <class Machine>
struct BonusRig {
  CapturingLog log;
  MemoryKeyValueStore store;
  FakeClock clock;
  Random random;
  SlotCredit wallet{store, clock, log};
  Machine machine{random, store, log};
  App app{log};
  ResourcesCtrl resources;
  ButtonsCtrl* panel = nullptr;
  Node* holder = nullptr;

  std::vector<std::pair<int, int>> sounds;
  std::vector<int> gamePresses;  // presses that reached the game screen
  int ends = 0;
  // Runs at each end, after the count: the game screen's next step (the next bonus screen).
  std::function<void()> onEnd;

  BonusRig(const char* gameID, uint64_t seed) : random(seed) {
    Open();
    status = machine.Init(wallet, gameID);
    Build();
  }
  // A machine of the test's own (Load instead of Init): a configuration no machine has.
  BonusRig(SlotConfig config, uint64_t seed) : random(seed) {
    Open();
    status = machine.Load(wallet, std::move(config));
    Build();
  }
  ~BonusRig() { Resources::SetProvider(nullptr); }
  BonusRig(const BonusRig&) = delete;
  BonusRig& operator=(const BonusRig&) = delete;

  void Init(BonusCtrl& screen, bool withEnd = true) {
    screen.Init(&resources, &machine, panel,
                withEnd ? EndCallBack([this] {
                  ++ends;
                  if (onEnd) onEnd();
                })
                        : EndCallBack(),
                [this](int bonus, int sound) { sounds.emplace_back(bonus, sound); });
  }

  SlotData& data() { return machine.GetData(); }
  const SlotResult& result() { return *machine.GetResult(); }

  // Plays hands, and the automatic picks of their bonuses, until the machine stands in `state`
  // with `also` holding; false when that never came.
  bool PlayUntil(SlotState state, const std::function<bool()>& also = {}, int hands = 200'000) {
    auto there = [&] { return data().state == state && (!also || also()); };
    for (int i = 0; i < hands; ++i) {
      if (machine.Play() != 0) return false;
      int position = 0;
      for (int k = 0; k < 64 && data().state != SlotState::BET; ++k) {
        if (there()) return true;
        if (!AutoPick(machine, position)) break;
      }
    }
    return false;
  }

  // A press of action button id (0 to 4) or the exit button (ButtonsCtrl::EXIT_ID) as a click
  // at its place on screen, then the frame that delivers it.
  void Press(int id) {
    Node* button = id == ButtonsCtrl::EXIT_ID ? panel->btExit : panel->btList[size_t(id)];
    app.Tap(*button);
    app.RunFrame(kDt);
  }
  Text* Label(int id) { return panel->btLabels[size_t(id)]->GetText(); }
  bool On(int id) { return panel->btList[size_t(id)]->GetButton()->interactable; }
  bool ExitOn() { return panel->btExit->GetButton()->interactable; }

  int32_t status = 0;

 private:
  void Open() {
    Resources::SetProvider(std::make_unique<FlatArt>());
    wallet.Init();
    wallet.credit = 10'000'000;
  }
  void Build() {
    machine.BetMax();
    resources.Load();
    panel = &AddPanel(app.SceneRoot());
    panel->SetCallBack([this](int id) { gamePresses.push_back(id); });
    holder = &app.SceneRoot().AddChild("bonus");
  }
};

}  // namespace fr::test
