#include "screens/game_extras.h"

#include "engine/slot_machine.h"
#include "platform/ads/ads_service.h"
#include "platform/app/node.h"
#include "screens/game_ctrl.h"
#include "shell/ads_ctrl.h"

namespace fr::extras {

bool AdShowing() {
  const AdsService* ads = AdsCtrl::Service();
  return ads && ads->FullScreenShowing();
}

bool WaitsForBet(const GameCtrl& game) {
  // A simulator screen plays a machine of its own, and its presses all go to its run.
  return game.Ready() && game.slot && !game.slot->IsSimulator() && !game.animating &&
         !game.isHelping && !game.InInterstitial() &&
         game.slot->GetData().state == SlotState::BET && !AdShowing();
}

bool AnyShown(std::span<Node* const> overlays) {
  for (const Node* n : overlays)
    if (n && n->ActiveInHierarchy()) return true;
  return false;
}

}  // namespace fr::extras
