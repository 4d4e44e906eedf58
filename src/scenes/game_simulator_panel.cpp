// The simulator panel of a machine screen's simulator twin: a dark report area over the reels and
// the side boxes, wide enough for the longest report line in a monospaced face, with a caption
// that names the run. The controller writes the report's last lines into it.

#include <string>

#include "machines/machine_catalog.h"
#include "platform/app/node.h"
#include "platform/app/widgets.h"
#include "scenes/game_scene.h"
#include "screens/game_ctrl.h"
#include "shell/art_cabinet.h"
#include "shell/kit.h"

namespace fr {

namespace {

// Over the reels with their frame and the boxes beside them, between the jackpot meters and the
// ledge.
constexpr Vec2 kPanelAt{960, cabinet::kReelTop + cabinet::kReelHeight / 2};
constexpr Vec2 kPanelSize{1880, 640};
// The report area inside the panel, below the caption: the longest line of a report (about 115
// characters) fits its width at the report's size.
constexpr Rect kReportArea{-900, -268, 1800, 568};
constexpr float kReportSize = 24;
constexpr float kCaptionY = -292;
// The display's message line on a screen that has one.
constexpr int kMessageChild = 6;

art::Rgb RgbOf(Color c) {
  return {c.r, c.g, c.b};
}

}  // namespace

void BuildSimulatorPanel(Node& root, const GameLayout& l) {
  Node& panel = kit::Picture(root, {.name = "simulator",
                                    .at = kPanelAt,
                                    .sprite = kit::Plate({.size = kPanelSize,
                                                          .light = art::Hex(0x141b22),
                                                          .dark = art::Hex(0x06090d),
                                                          .outline = RgbOf(l.caption),
                                                          .radius = 0.04,
                                                          .line = 4,
                                                          .gloss = false})});
  // Drawn under the button panel, over everything else of the screen.
  if (Node* buttons = root.FindChild("panel")) panel.SetSiblingIndex(buttons->IndexInParent());
  // The markers of the vertical lines stand above and below the reels, where the panel ends.
  if (Node* reels = root.FindChild("reels"))
    if (Node* markers = reels->FindChild("markers")) markers->Hide();
  // A message line that asks for PLAY and TABLE means nothing here: the ledge shows the title.
  if (l.ledge == LedgeContent::MESSAGE) {
    if (Node* display = root.FindChild("display"))
      if (Node* message = display->TryChild(kMessageChild)) message->Hide();
    const MachineEntry* entry = FindMachine(l.gameID);
    if (Node* ledge = root.FindChild("ledge"))
      kit::Label(*ledge, {.name = "title",
                          .text = std::string(entry ? entry->title : l.title),
                          .size = 64,
                          .color = l.titleColor,
                          .bold = true});
  }

  Node& area = panel.AddChild("report");
  area.clip = kReportArea;
  Node& report = kit::Label(area, {.name = "text",
                                   .at = {kReportArea.x + kReportArea.w / 2, kReportArea.y},
                                   .text = "",
                                   .size = kReportSize,
                                   .color = l.value,
                                   .align = TextAlign::Left});
  Text& text = *report.GetText();
  text.font = FontFace::Mono;
  // A line longer than the area makes the whole report smaller rather than cut off.
  text.maxWidth = kReportArea.w;

  kit::Label(panel, {.name = "caption",
                     .at = {0, kCaptionY},
                     .text = "",
                     .size = 24,
                     .color = l.caption,
                     .bold = true});

  // The panel's buttons say START, STOP, Clear and Pause/Unpause here: each label fits its plate.
  if (Node* buttons = root.FindChild("panel"))
    for (const auto& button : buttons->Children())
      if (Text* label = button->Label(); label && label->maxWidth == 0 && button->GetImage())
        label->maxWidth = button->GetImage()->DrawSize().x - 28;

  if (auto* ctrl = root.GetBehaviourInChildren<GameCtrl>()) ctrl->simulator = &panel;
}

}  // namespace fr
