/*
 * Runs the reel view on timers advanced by Update: strip steps during a spin, the countdown that
 * hides drawn lines, and the line and symbol blinks of a prize. Init comes first and fills the
 * arrays of cells, strips, markers and lines from the scene. Spin puts the final symbols into
 * hidden columns, and StepSpin uncovers them reel by reel, reporting each stop. AnimatePrize sets
 * masks that keep the blinking going until AnimePrizeStop clears them. betMask, set by
 * SetLineCount or SetLineMask, records which line markers belong on screen.
 */
#include "reels/slot_ctrl.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/app/node.h"
#include "platform/app/widgets.h"
#include "platform/log.h"
#include "reels/icon_ctrl.h"

namespace fr {

namespace {

constexpr float kStepTime = 0.03f;  // the strips move at most once per this much time
constexpr float kFirstStop = 0.6f;  // reel 0 stops after this long
constexpr float kStopGap = 0.35f;   // and each further reel this much later
constexpr float kSlowLead = 0.3f;   // the slow strip shows this long before a reel's stop
// The 15 cells use bits 0 to 14; bit 15 matches no cell.
constexpr uint32_t kAllCells = 0xffff;

// Shifting a 32-bit value by 32 or more is undefined, so a line from index 32 on counts as off.
bool Bit(uint32_t mask, size_t i) {
  return i < 32 && ((mask >> i) & 1u) != 0;
}

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

// Stores the configuration before the cells are set up, because each cell's Init reads from it.
// Nodes that are not found are kept as null, and the other methods test for null before using
// them.
void SlotCtrl::Init(SlotCtrlConfig conf, int lineCount) {
  config = std::move(conf);
  Node& self = GetNode();
  if (!spinsObj) GetLog().Write("SlotCtrl without spinsObj: " + self.Path());
  if (!betIconsObj) GetLog().Write("SlotCtrl without betIconsObj: " + self.Path());
  if (!linesObj) GetLog().Write("SlotCtrl without linesObj: " + self.Path());
  if (config.spins.empty()) GetLog().Write("SlotCtrl without strip sprites: " + self.Path());
  if (!config.spinsSlow.empty() && config.spinsSlow.size() < config.spins.size())
    GetLog().Write("SlotCtrl: fewer slow strip sprites than strip sprites, slow strip unused: " +
                   self.Path());

  for (int i = 0; i < REELS; ++i) {
    row[size_t(i)] = self.Child(i);
    for (int j = 0; j < ROWS; ++j) {
      Node* cell = row[size_t(i)] ? row[size_t(i)]->Child(j) : nullptr;
      IconCtrl* ctrl = cell ? cell->GetBehaviour<IconCtrl>() : nullptr;
      if (cell && !ctrl) GetLog().Write("Missing cell controller: " + cell->Path());
      icons[size_t(i)][size_t(j)] = ctrl;
      if (ctrl) ctrl->Init(config);
    }
    Node* strip = spinsObj ? spinsObj->Child(i) : nullptr;
    spinNodes[size_t(i)] = strip;
    spins[size_t(i)] = strip ? strip->GetImage() : nullptr;
    if (strip && !spins[size_t(i)]) GetLog().Write("Missing image: " + strip->Path());
    SetShown(strip, false);
    turning_[size_t(i)] = false;
  }

  // The three line lists get the same length, so loops over lines may index betIcons and
  // lineNumbers too. A negative count gives empty lists.
  const size_t count = size_t(std::max(lineCount, 0));
  betIcons.assign(count, nullptr);
  lines.assign(count, nullptr);
  lineNumbers.assign(count, nullptr);
  for (size_t k = 0; k < count; ++k) {
    Node* marker = betIconsObj ? betIconsObj->Child(int(k)) : nullptr;
    betIcons[k] = marker;
    lines[k] = linesObj ? linesObj->Child(int(k)) : nullptr;
    if (marker && marker->ChildCount() > 0) lineNumbers[k] = marker->TryChild(0)->GetText();
    // The line-number blink colours these texts, so there each marker needs one.
    if (marker && !lineNumbers[k] && config.lineAnimeMode != 0)
      GetLog().Write("Missing line number: " + marker->Path());
    SetShown(marker, false);
    SetShown(lines[k], false);
  }
}

void SlotCtrl::SetIcons(const SymbolGrid& slot) {
  for (size_t i = 0; i < REELS; ++i)
    for (size_t j = 0; j < ROWS; ++j)
      if (icons[i][j]) icons[i][j]->SetIcon(slot[i][j], 0, 0);
}

void SlotCtrl::Spin(const SymbolGrid& slot, RolStopCallback rolStop) {
  onRolStop = std::move(rolStop);
  spinFrame = 0;
  spinTime = 0;
  frameTime = 0;
  // Cleared for each spin, so FastStop takes effect only when called after Spin.
  fastStop = false;
  // Has to agree with the step in StepSpin, or the strips would jump out of phase after their
  // first picture.
  const int step = config.spins.size() > 6 ? 3 : 2;
  for (int i = 0; i < REELS; ++i) {
    turning_[size_t(i)] = true;
    SetShown(spinNodes[size_t(i)], true);
    SetShown(row[size_t(i)], false);
    // The strip's first picture at once, so it never shows the previous spin's last one.
    ShowStrip(i, config.spins, step);
  }
  // The final symbols go in while the columns are hidden; StopReel then only has to swap strip for
  // column.
  SetIcons(slot);
}

void SlotCtrl::SetLineCount(uint32_t count, float lineTime) {
  // Three lines give (1 << 3) - 1 = 7. A shift by 32 would be undefined, hence the full mask from
  // 32 up.
  betMask = count >= 32 ? ~0u : (1u << count) - 1u;
  showLineTime = lineTime;
  // A time of 0 shows the markers alone; with a positive time the lines are drawn too, and Update
  // hides them when it runs out.
  UpdateLineMask(betMask, lineTime == 0 ? 0u : betMask);
}

// Unlike in SetLineCount, a time of 0 here still draws the lines and leaves them up, since Update
// counts down only from above 0.
void SlotCtrl::SetLineMask(uint32_t bets, uint32_t lineMask, float lineTime) {
  betMask = bets;
  showLineTime = lineTime;
  UpdateLineMask(betMask, lineMask);
}

void SlotCtrl::UpdateLineMask(uint32_t bets, uint32_t lineMask) {
  for (size_t i = 0; i < lines.size(); ++i) {
    SetShown(betIcons[i], Bit(bets, i));
    SetShown(lines[i], Bit(lineMask, i));
  }
}

void SlotCtrl::AnimatePrize(uint32_t lineMask, uint32_t iconMask, float animeLineTime,
                            float animeIconTime) {
  animePrizeLineTimeCounter = 0;
  animePrizeIconTimeCounter = 0;
  animePrizeLineTime = animeLineTime;
  animePrizeIconTime = animeIconTime;
  animePrizeShown = true;
  animeLineMask = lineMask;
  animeIconMask = iconMask;
  // Frame 0 is the resting look, so the animation begins at 1, and it is shown at once rather than
  // after the first interval.
  animePrizeFrame = 1;
  AnimeLinePrize(betMask, lineMask, true);
  UpdateIconStateMask(iconMask, 1);
}

void SlotCtrl::AnimeLinePrize(uint32_t bets, uint32_t lineMask, bool prizeOn) {
  if (config.lineAnimeMode == 0) {
    // In the off phase the winning lines' markers vanish along with the lines: bets 0b111 and
    // winning mask 0b010 leave markers 0b101. The exclusive or relies on the winning lines being
    // among the bets; a line outside them would have its marker switched on.
    UpdateLineMask(prizeOn ? bets : bets ^ lineMask, prizeOn ? lineMask : 0u);
    return;
  }
  // In the other modes the markers stay as they are, and the number's colour blinks with its line.
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool drawn = prizeOn && Bit(lineMask, i);
    SetShown(lines[i], drawn);
    if (lineNumbers[i]) lineNumbers[i]->color = drawn ? Color::White() : Color::Black();
  }
}

// Cell bits run along the rows: bit = reel + 5 * row, so reel 2 in row 1 is bit 7. Cells outside
// the mask keep their look.
void SlotCtrl::UpdateIconStateMask(uint32_t iconMask, int frame) {
  for (size_t i = 0; i < REELS; ++i)
    for (size_t j = 0; j < ROWS; ++j)
      if (Bit(iconMask, i + REELS * j) && icons[i][j]) icons[i][j]->SetFrame(frame, 0);
}

void SlotCtrl::ClearIconsState() {
  UpdateIconStateMask(kAllCells, 0);
}

// Zero masks are what make Update and NextUpdateIn treat the prize animation as over.
void SlotCtrl::AnimePrizeStop() {
  animeLineMask = 0;
  animeIconMask = 0;
  showLineTime = 0;
  UpdateLineMask(betMask, 0);
  UpdateIconStateMask(kAllCells, 0);
}

// Resets the looks but leaves the prize masks, so an animation still running shows again at its
// next blink; AnimePrizeStop ends it.
void SlotCtrl::ClearLinePrize() {
  showLineTime = 0;
  UpdateLineMask(betMask, 0);
  UpdateIconStateMask(kAllCells, 0);
}

void SlotCtrl::Update(float dt) {
  if (spinFrame >= 0) {
    spinTime += dt;
    frameTime += dt;
    if (frameTime > kStepTime) {
      // Starting again from 0 drops the excess, so a long frame moves the strips by one step and
      // not by several.
      frameTime = 0;
      StepSpin();
    }
  }

  if (showLineTime > 0) {
    showLineTime -= dt;
    if (showLineTime <= 0) {
      showLineTime = 0;
      for (Node* line : lines) SetShown(line, false);
    }
  }

  // The line and symbol blinks have separate timers and may run at different rates; either mask
  // alone keeps both timers counting.
  if (animeLineMask != 0 || animeIconMask != 0) {
    animePrizeLineTimeCounter += dt;
    if (animePrizeLineTimeCounter > animePrizeLineTime) {
      animePrizeLineTimeCounter = 0;
      animePrizeShown = !animePrizeShown;
      AnimeLinePrize(betMask, animeLineMask, animePrizeShown);
    }
    animePrizeIconTimeCounter += dt;
    if (animePrizeIconTimeCounter > animePrizeIconTime) {
      animePrizeIconTimeCounter = 0;
      ++animePrizeFrame;
      UpdateIconStateMask(animeIconMask, animePrizeFrame);
    }
  }
}

// Takes the nearest of the running timers: 0.01 s into a strip step, with 0.5 s of line time left,
// the answer is 0.02 s.
double SlotCtrl::NextUpdateIn() const {
  double wait = kForever;
  // Each timer acts once its sum is past its length.
  if (spinFrame >= 0) wait = std::max(0.0, double(kStepTime) - double(frameTime));
  if (showLineTime > 0) wait = std::min(wait, double(showLineTime));
  if (animeLineMask != 0 || animeIconMask != 0) {
    wait = std::min(wait, std::max(0.0, double(animePrizeLineTime - animePrizeLineTimeCounter)));
    wait = std::min(wait, std::max(0.0, double(animePrizeIconTime - animePrizeIconTimeCounter)));
  }
  return wait;
}

// One strip step: every turning reel shows its next strip picture, out of phase with its
// neighbours, and at most one reel (the first one due, so always in reel order) stops.
void SlotCtrl::StepSpin() {
  const size_t n = config.spins.size();
  const int step = n > 6 ? 3 : 2;
  // ShowStrip indexes either list by the normal list's length, so a shorter slow list would be
  // read past its end.
  const bool haveSlow = !config.spinsSlow.empty() && config.spinsSlow.size() >= n;
  bool stopped = false;
  for (int id = 0; id < REELS; ++id) {
    if (!turning_[size_t(id)]) continue;
    // Reels 0 to 4 are due after 0.6, 0.95, 1.3, 1.65 and 2.0 s, and the slow strip of reel 0
    // starts after 0.3 s.
    const float stopAt = kFirstStop + kStopGap * float(id);
    const bool slow = haveSlow && (spinTime + kSlowLead > stopAt || fastStop);
    ShowStrip(id, slow ? config.spinsSlow : config.spins, step);
    // A fast stop acts on even step counts only, so the remaining reels stop two steps apart
    // instead of on successive steps.
    if (!stopped && (spinTime > stopAt || (fastStop && spinFrame % 2 == 0))) {
      StopReel(id);
      stopped = true;
    }
  }
  // Reels stop in order, one per step, so the last reel's flag tells whether the spin is over. Its
  // callback has already run by then, and IsSpinning was still true inside it.
  if (turning_[REELS - 1]) {
    ++spinFrame;
  } else {
    spinFrame = -1;
  }
}

// Indexed with the normal list's length, so the slow list keeps the same phase.
void SlotCtrl::ShowStrip(int id, const std::vector<Sprite>& list, int step) {
  const size_t n = config.spins.size();
  Image* strip = spins[size_t(id)];
  if (!strip || n == 0) return;
  // With 9 pictures and step 3, reel 2 at frame 4 shows picture (4 + 6) % 9 = 1.
  strip->sprite = list[size_t(spinFrame + id * step) % n];
}

void SlotCtrl::StopReel(int id) {
  turning_[size_t(id)] = false;
  SetShown(spinNodes[size_t(id)], false);
  SetShown(row[size_t(id)], true);
  // Called last, so the callback finds the reel already marked as stopped and its column shown.
  if (onRolStop) onRolStop(id);
}

}  // namespace fr
