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
  if (initied) return;
  initied = true;
  if (App* app = GetApp()) app->DontDestroyOnLoad(GetNode());

  AppServices& services = AppServices::Current();
  slotCredit = std::make_unique<SlotCredit>(services.store, services.clock, services.log);
  slotCredit->Init();
  slotGame01 = std::make_unique<SlotGame01>(services.random, services.store, services.log);
  slotGame01->Init(*slotCredit, "G01");
  slotAmazon = std::make_unique<SlotAmaz>(services.random, services.store, services.log);
  slotAmazon->Init(*slotCredit, "G02");
  slotHalloEX = std::make_unique<SlotHalloEX2>(services.random, services.store, services.log);
  slotHalloEX->Init(*slotCredit, "G03");
  slotTurfe = std::make_unique<SlotTurfe>(services.random, services.store, services.log);
  slotTurfe->Init(*slotCredit, "G04");
  resources = std::make_unique<ResourcesCtrl>();
  resources->Load();
}

namespace {
template <typename Machine>
std::string MachineDamage(SlotCredit& wallet, const char* gameID, Random& random,
                          KeyValueStore& values, Log& log) {
  Machine machine(random, values, log);
  return machine.Init(wallet, gameID) == -2 ? machine.LoadDamage() : "";
}
}  // namespace

std::string DontDestroy::CheckSavedValues(KeyValueStore& values) {
  // The same loads as Init, on the values alone: a wallet and machines of their own.
  NullLog log;
  FakeClock clock;
  Random random(1);
  SlotCredit wallet(values, clock, log);
  if (wallet.Init() != 0) return wallet.LoadDamage();
  for (const std::string& damage : {MachineDamage<SlotGame01>(wallet, "G01", random, values, log),
                                    MachineDamage<SlotAmaz>(wallet, "G02", random, values, log),
                                    MachineDamage<SlotHalloEX2>(wallet, "G03", random, values, log),
                                    MachineDamage<SlotTurfe>(wallet, "G04", random, values, log)}) {
    if (!damage.empty()) return damage;
  }
  return "";
}

void DontDestroy::ResetForTests() {
  instanceOfThis = nullptr;
  instanceCount = 0;
}

}  // namespace fr
