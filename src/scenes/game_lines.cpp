// The drawn lines of a game screen, laid out from the machine's line table.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/slot_config.h"
#include "scenes/game_scene.h"
#include "shell/art_cabinet.h"

namespace fr {

namespace {

using cabinet::kCell;

// Offsets tried in order: the row's centre first, then alternately above and below.
constexpr int kSlots = 13;

float SlotOffset(int slot, float spread) {
  const int step = (slot + 1) / 2;
  return float(slot % 2 == 1 ? -step : step) * spread;
}

float RowY(int row, float offset) {
  return kCell / 2 + kCell * float(row) + offset;
}

}  // namespace

std::vector<LineLook> LayoutLines(const SlotConfig& config, float spread) {
  std::vector<LineLook> out;
  const int drawn = int(config.lines.size());
  // used[side][row]: the offset slots taken by lines that meet that edge of the window in row.
  std::array<std::array<std::array<bool, kSlots>, 3>, 2> used{};
  for (int l = 0; l < drawn; ++l) {
    const LineRow& rows = config.lines[size_t(l)];
    const int first = std::clamp(int(rows[0]), 0, 2);
    const int last = std::clamp(int(rows[4]), 0, 2);
    int slot = 0;
    while (slot + 1 < kSlots &&
           (used[0][size_t(first)][size_t(slot)] || used[1][size_t(last)][size_t(slot)]))
      ++slot;
    used[0][size_t(first)][size_t(slot)] = true;
    used[1][size_t(last)][size_t(slot)] = true;
    const float off = SlotOffset(slot, spread);

    LineLook look{.line = l, .vertical = false, .pieces = {}, .marker = {}, .markerOther = {}};
    const float y0 = RowY(first, off);
    const float y4 = RowY(last, off);
    look.marker = {-kMarkerOut, y0};
    look.markerOther = {cabinet::kReelWidth + kMarkerOut, y4};
    look.pieces.push_back({cabinet::kLineStub, {cabinet::kStubLength / 2, y0}, false});
    for (int r = 0; r < 4; ++r) {
      const int a = std::clamp(int(rows[size_t(r)]), 0, 2);
      const int b = std::clamp(int(rows[size_t(r + 1)]), 0, 2);
      const int rise = std::abs(b - a);
      const std::string_view sprite = rise == 0   ? cabinet::kLineFlat
                                      : rise == 1 ? cabinet::kLineStep
                                                  : cabinet::kLineJump;
      look.pieces.push_back(
          {sprite, {kCell * float(r + 1), (RowY(a, off) + RowY(b, off)) / 2}, b < a});
    }
    look.pieces.push_back(
        {cabinet::kLineStub, {cabinet::kReelWidth - cabinet::kStubLength / 2, y4}, false});
    out.push_back(std::move(look));
  }
  // The vertical lines follow the drawn ones, one down each reel.
  if (config.verticalLinesStart >= 0) {
    for (int reel = 0; reel < 5; ++reel) {
      const float x = kCell / 2 + kCell * float(reel);
      LineLook look{.line = drawn + reel,
                    .vertical = true,
                    .pieces = {{cabinet::kLineVertical, {x, cabinet::kReelHeight / 2}, false}},
                    .marker = {x, -12},
                    .markerOther = {x, cabinet::kReelHeight + 12}};
      out.push_back(std::move(look));
    }
  }
  return out;
}

}  // namespace fr
