#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/app/behaviour.h"
#include "reels/slot_ctrl_config.h"

namespace fr {

class IconCtrl;
class Image;
class Node;
struct Text;

// Called with the index (0 to 4) of the reel that has just stopped.
using RolStopCallback = std::function<void(int rolId)>;

// A symbol grid [reel][row], row 0 at the top: the same layout as the engine's reels, so a
// machine's grid is passed as it is without the reel view knowing the engine.
using SymbolGrid = std::array<std::array<uint8_t, 3>, 5>;

// The reel view of a game screen: five reels of three cells, the spinning strips, the line
// markers and drawn lines, and the prize animation. It knows nothing of prizes or credits: it
// gets the final grid when a hand starts and the masks of what to animate afterwards.
//
// Scene layout: the node's children 0 to 4 are the reel columns, each with three cells (children
// 0 to 2) carrying an IconCtrl; spinsObj's children 0 to 4 carry the strip images; betIconsObj's
// child i is the marker of line i (its child 0, when there is one, the line-number text);
// linesObj's child i is drawn line i.
class SlotCtrl : public Behaviour {
 public:
  static constexpr int REELS = 5;
  static constexpr int ROWS = 3;

  Node* spinsObj = nullptr;     // scene data
  Node* betIconsObj = nullptr;  // scene data
  Node* linesObj = nullptr;     // scene data

  std::array<std::array<IconCtrl*, ROWS>, REELS> icons{};  // [reel][row]
  std::array<Node*, REELS> row{};
  std::array<Image*, REELS> spins{};
  std::array<Node*, REELS> spinNodes{};  // the nodes of spins, shown while their reel turns
  std::vector<Node*> betIcons;
  std::vector<Node*> lines;
  std::vector<Text*> lineNumbers;
  int spinFrame = -1;
  float spinTime = 0;
  float frameTime = 0;
  bool fastStop = false;
  uint32_t betMask = 0;
  float showLineTime = 0;
  bool animePrizeShown = false;
  int animePrizeFrame = 0;
  float animePrizeLineTime = 0;
  float animePrizeIconTime = 0;
  float animePrizeLineTimeCounter = 0;
  float animePrizeIconTimeCounter = 0;
  uint32_t animeLineMask = 0;
  uint32_t animeIconMask = 0;
  RolStopCallback onRolStop;
  SlotCtrlConfig config;

  void Init(SlotCtrlConfig conf, int lineCount);
  void SetIcons(const SymbolGrid& slot);
  void Spin(const SymbolGrid& slot, RolStopCallback rolStop);
  bool IsSpinning() const { return spinFrame >= 0; }
  void FastStop() { fastStop = true; }
  bool IsFastStop() const { return fastStop; }
  void SetLineCount(uint32_t count, float showLineTime);
  void SetLineMask(uint32_t betMask, uint32_t lineMask, float showLineTime);
  void AnimatePrize(uint32_t lineMask, uint32_t iconMask, float animeLineTime, float animeIconTime);
  void ClearIconsState();
  void AnimePrizeStop();
  void ClearLinePrize();

  void Update(float dt) override;
  // The time to the next strip step, the end of the shown lines or the next blink; forever while
  // the reels stand still with nothing blinking.
  double NextUpdateIn() const override;

 private:
  void UpdateLineMask(uint32_t bets, uint32_t lineMask);
  void AnimeLinePrize(uint32_t bets, uint32_t lineMask, bool prizeOn);
  void UpdateIconStateMask(uint32_t iconMask, int frame);
  void StepSpin();
  void ShowStrip(int id, const std::vector<Sprite>& list, int step);
  void StopReel(int id);

  // Which reels still turn. The strips' shown flags say the same; kept here too so that a
  // strip missing from the scene data still stops in order and reports its stop.
  std::array<bool, REELS> turning_{};
};

}  // namespace fr
