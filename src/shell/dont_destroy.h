#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/slot_credit.h"
#include "machines/machine_catalog.h"
#include "machines/slot_amaz.h"
#include "machines/slot_game01.h"
#include "machines/slot_hallo_ex2.h"
#include "machines/slot_turfe.h"
#include "platform/app/behaviour.h"
#include "platform/app/node.h"
#include "shell/resources_ctrl.h"

namespace fr {

class AdsCtrl;
class KeyValueStore;

// The one persistent root of the app: the shared wallet, the four machines and the sprites. The
// first screen that asks for it (Get) makes it from its template; it then survives every scene
// load until the process ends, so the machines keep their state between the menu and the games.
// It takes the store, clock, random source and log from AppServices::Current().
class DontDestroy : public Behaviour {
 public:
  static constexpr const char* OBJECT_NAME = "DontDestroyObjectY";

  ~DontDestroy() override;

  std::unique_ptr<SlotCredit> slotCredit;
  // The machines by catalogue index, made from the catalogue; the four fields below name them.
  std::array<std::unique_ptr<SlotMachine>, MACHINE_COUNT> machines;
  SlotGame01* slotGame01 = nullptr;     // "G01"
  SlotAmaz* slotAmazon = nullptr;       // "G02"
  SlotHalloEX2* slotHalloEX = nullptr;  // "G03"
  SlotTurfe* slotTurfe = nullptr;       // "G04"
  std::unique_ptr<ResourcesCtrl> resources;
  AdsCtrl* adsCtrl = nullptr;  // stays empty: the ad controller is class-wide
  bool initied = false;

  static DontDestroy* instanceOfThis;
  static int instanceCount;

  // The root; made from the template (a node carrying a DontDestroy) by the first call that has
  // one. Later calls ignore the template. nullptr while there is neither a root nor a template.
  static DontDestroy* Get(const NodeTemplate& dontDestroyTemplate);
  // The template screens keep in their scene data: one node with a DontDestroy.
  static NodeTemplate Template();

  // Builds the content, once: wallet, "G01" to "G04", resources, in this order.
  void Init();

  // The machine at a catalogue index or with a game ID; nullptr when there is none (or before
  // Init).
  SlotMachine* Machine(int index) const;
  SlotMachine* Machine(std::string_view gameID) const;
  void Start() override { Init(); }

  // Whether the content would load from these saved values without damage: "" when it would,
  // else what is wrong. The save store checks a save and its copies with it before using one.
  static std::string CheckSavedValues(KeyValueStore& values);

  // Forgets the root so a test starts without one (the App that held it is the test's).
  static void ResetForTests();
};

}  // namespace fr
