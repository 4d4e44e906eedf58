// The drawn lines of a game screen, laid out from the machine's line table.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <utility>

#include "engine/slot_config.h"
#include "platform/app/node.h"
#include "scenes/game_scene.h"
#include "shell/art_cabinet.h"
#include "shell/resources.h"

namespace fr {

namespace {

using cabinet::kCell;

// Offsets in the order slots are numbered: the row's centre first, then alternately above and
// below.
float SlotOffset(int slot, float spread) {
  const int step = (slot + 1) / 2;
  return float(slot % 2 == 1 ? -step : step) * spread;
}

float RowY(int row, float offset) {
  return kCell / 2 + kCell * float(row) + offset;
}

// Each line runs at one offset from the cell centres all the way, so the lines that meet the
// window's left edge in a row must all have different offsets, and so must those that meet the
// right edge in a row. That is colouring the edges of a graph with the left rows on one side and
// the right rows on the other: as many offsets as lines meet one row edge are always enough (the
// graph is bipartite), so the markers of a row stack evenly and never more than that. A search
// with backtracking finds such a colouring, lower lines nearer the centre; should it take too
// long, the first free slot on both sides is taken instead.
std::vector<int> Slots(const std::vector<std::pair<int, int>>& ends) {
  std::array<int, 3> left{};
  std::array<int, 3> right{};
  for (const auto& [a, b] : ends) {
    ++left[size_t(a)];
    ++right[size_t(b)];
  }
  int colours = 1;
  for (int r = 0; r < 3; ++r) colours = std::max({colours, left[size_t(r)], right[size_t(r)]});
  constexpr int kMaxSlots = 16;
  colours = std::min(colours, kMaxSlots);
  std::array<std::array<bool, kMaxSlots>, 6> used{};  // rows 0-2 left, 3-5 right
  std::vector<int> slot(ends.size(), -1);
  int budget = 200'000;
  const std::function<bool(size_t)> place = [&](size_t l) {
    if (l == ends.size()) return true;
    if (--budget < 0) return false;
    const size_t a = size_t(ends[l].first);
    const size_t b = size_t(ends[l].second) + 3;
    for (int c = 0; c < colours; ++c) {
      if (used[a][size_t(c)] || used[b][size_t(c)]) continue;
      used[a][size_t(c)] = used[b][size_t(c)] = true;
      slot[l] = c;
      if (place(l + 1)) return true;
      used[a][size_t(c)] = used[b][size_t(c)] = false;
    }
    return false;
  };
  if (place(0)) return slot;
  std::array<std::array<bool, 64>, 6> taken{};
  for (size_t l = 0; l < ends.size(); ++l) {
    const size_t a = size_t(ends[l].first);
    const size_t b = size_t(ends[l].second) + 3;
    int c = 0;
    while (c + 1 < 64 && (taken[a][size_t(c)] || taken[b][size_t(c)])) ++c;
    taken[a][size_t(c)] = taken[b][size_t(c)] = true;
    slot[l] = c;
  }
  return slot;
}

}  // namespace

std::vector<LineLook> LayoutLines(const SlotConfig& config, float spread) {
  std::vector<LineLook> out;
  const int drawn = int(config.lines.size());
  std::vector<std::pair<int, int>> ends;
  for (const LineRow& rows : config.lines)
    ends.emplace_back(std::clamp(int(rows[0]), 0, 2), std::clamp(int(rows[4]), 0, 2));
  const std::vector<int> slots = Slots(ends);
  for (int l = 0; l < drawn; ++l) {
    const LineRow& rows = config.lines[size_t(l)];
    const int first = ends[size_t(l)].first;
    const int last = ends[size_t(l)].second;
    const float off = SlotOffset(slots[size_t(l)], spread);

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
  // The vertical lines follow the drawn ones, one down each reel, their markers on the bezel.
  if (config.verticalLinesStart >= 0) {
    for (int reel = 0; reel < 5; ++reel) {
      const float x = kCell / 2 + kCell * float(reel);
      LineLook look{.line = drawn + reel,
                    .vertical = true,
                    .pieces = {{cabinet::kLineVertical, {x, cabinet::kReelHeight / 2}, false}},
                    .marker = {x, -kMarkerOutVertical},
                    .markerOther = {x, cabinet::kReelHeight + kMarkerOutVertical}};
      out.push_back(std::move(look));
    }
  }
  return out;
}

void AddLineSprites(Node& line, const LineLook& look, Color tint) {
  // All the edges first, then all the cores: the line has no seams where its runs meet.
  for (bool core : {false, true})
    for (const LinePiece& piece : look.pieces) {
      Node& n = line.AddChild(core ? "core" : "edge");
      n.position = piece.at;
      if (piece.mirrorY) n.scale = {1, -1};
      const std::string sprite =
          std::string(piece.sprite) + (core ? std::string(cabinet::kLineCore) : "");
      n.AddImage(Resources::Load(sprite)).color = tint;
    }
}

}  // namespace fr
