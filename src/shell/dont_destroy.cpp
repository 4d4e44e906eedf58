/*
 * Creates and holds the app's single root object, which owns the wallet, the machines and the
 * resources. Get returns the existing root or instantiates the template in the current App,
 * records the result in instanceOfThis and calls Init, which builds the content once.
 * CheckSavedValues repeats the wallet and machine loads on throwaway objects, so saved values can
 * be tested without involving the root.
 */
#include "shell/dont_destroy.h"

#include "platform/app/app.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/app_services.h"

namespace fr {

DontDestroy* DontDestroy::instanceOfThis = nullptr;
int DontDestroy::instanceCount = 0;

DontDestroy::~DontDestroy() {
  // Only an App going away destroys the root; a later Get must not hand out the dead one.
  if (instanceOfThis == this) instanceOfThis = nullptr;
}

DontDestroy* DontDestroy::Get(const NodeTemplate& dontDestroyTemplate) {
  if (instanceOfThis != nullptr) return instanceOfThis;
  if (!dontDestroyTemplate) return nullptr;
  App* app = App::Current();
  if (app == nullptr) {
    AppServices::Current().log.Write("DontDestroy: no app to make the root in");
    return nullptr;
  }
  Node& object = app->Instantiate(dontDestroyTemplate);
  object.SetName(OBJECT_NAME);
  DontDestroy* root = object.GetBehaviour<DontDestroy>();
  if (root == nullptr) {
    app->GetLog().Write("DontDestroy: the template has no DontDestroy component");
    app->Destroy(object);
    return nullptr;
  }
  // Recorded before Init, so a Get made while the content is being built returns this root instead
  // of making a second one.
  instanceOfThis = root;
  ++instanceCount;
  root->Init();
  return instanceOfThis;
}

NodeTemplate DontDestroy::Template() {
  return [] {
    auto node = std::make_unique<Node>("DontDestroy");
    node->AddBehaviour<DontDestroy>();
    return node;
  };
}

void DontDestroy::Init() {
  // Both Get and Start call Init; the flag, set at once, makes the later call do nothing.
  if (initied) return;
  initied = true;
  if (App* app = GetApp()) app->DontDestroyOnLoad(GetNode());

  AppServices& services = AppServices::Current();
  // The wallet comes first because each machine is made with a reference to it.
  slotCredit = std::make_unique<SlotCredit>(services.store, services.clock, services.log);
  slotCredit->Init();
  for (const MachineEntry& entry : MachineCatalog())
    machines[size_t(entry.index)] =
        entry.Make(*slotCredit, services.random, services.store, services.log);
  // Each cast gives null when the machine is absent or of another class.
  slotGame01 = dynamic_cast<SlotGame01*>(Machine("G01"));
  slotAmazon = dynamic_cast<SlotAmaz*>(Machine("G02"));
  slotHalloEX = dynamic_cast<SlotHalloEX2*>(Machine("G03"));
  slotTurfe = dynamic_cast<SlotTurfe*>(Machine("G04"));
  resources = std::make_unique<ResourcesCtrl>();
  resources->Load();
}

SlotMachine* DontDestroy::Machine(int index) const {
  if (index < 0 || index >= MACHINE_COUNT) return nullptr;
  return machines[size_t(index)].get();
}

SlotMachine* DontDestroy::Machine(std::string_view gameID) const {
  const MachineEntry* entry = FindMachine(gameID);
  return entry ? Machine(entry->index) : nullptr;
}

std::string DontDestroy::CheckSavedValues(KeyValueStore& values) {
  // The same loads as Init, on the values alone: a wallet and machines of their own.
  NullLog log;
  FakeClock clock;
  Random random(1);
  SlotCredit wallet(values, clock, log);
  // A wallet that fails to load ends the check before any machine is made on it.
  if (wallet.Init() != 0) return wallet.LoadDamage();
  for (const MachineEntry& entry : MachineCatalog()) {
    const std::unique_ptr<SlotMachine> machine = entry.Make(wallet, random, values, log);
    if (machine && !machine->LoadDamage().empty()) return machine->LoadDamage();
  }
  return "";
}

void DontDestroy::ResetForTests() {
  instanceOfThis = nullptr;
  instanceCount = 0;
}

}  // namespace fr
