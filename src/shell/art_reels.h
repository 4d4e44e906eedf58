#pragma once

// Pieces every reel theme shares: the smeared symbol strip of a spinning reel, the highlight
// backs of a winning cell and the looping shine of animated symbols.

#include <string>
#include <vector>

#include "shell/art_catalog.h"
#include "shell/art_draw.h"

namespace fr::art {

struct ReelLook {
  Rgb top, middle;         // the reel's background, top (and bottom) and centre
  std::vector<int> order;  // the order of the symbols down the strip
};

// A reel seen while it spins: the symbols (drawn at cell size, three cells high) shifted down
// by `phase` cells and smeared over `blur` cells. `key` names the symbol column for the cache.
void SpinStrip(cairo_t* cr, double w, double h, const std::string& key,
               const std::vector<ArtDrawFn>& symbols, const ReelLook& look, double phase,
               double blur);

// A cell's highlight back: a rounded glowing panel.
void BlinkBack(cairo_t* cr, double w, double h, Rgb glow, Rgb rim, double strength);

// A symbol of an animated reel: frame 0 at rest; frames 1 to 8 a loop of a light sweep and a
// gentle pulse; frame 9 a bright flash.
// `key` names the symbol for the cache.
void AnimatedSymbol(cairo_t* cr, double w, double h, const std::string& key,
                    const ArtDrawFn& symbol, int frame);

}  // namespace fr::art
