#pragma once

// The names of every sprite the game loads, each with its size and the code that draws it.
// Building the catalogue draws nothing; providers draw an entry when it is first asked for.

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

// Draws one picture on a transparent cairo surface of width w and height h.
using ArtDrawFn = std::function<void(cairo_t* cr, double w, double h)>;

struct ArtItem {
  int width = 0;
  int height = 0;
  ArtDrawFn draw;
  float pivotX = 0.5f;
  float pivotY = 0.5f;
};

class ArtCatalog {
 public:
  void AddSingle(std::string name, ArtItem item);
  void AddList(std::string name, std::vector<ArtItem> items);
  // Adds prefix + number for first..last; the number is written with `digits` digits at least.
  void AddSingles(std::string_view prefix, int first, int last, int digits, int width, int height,
                  const std::function<void(cairo_t*, double, double, int)>& draw);
  // A list of `count` frames of one size, frame i drawn by draw(cr, w, h, i).
  void AddFrames(std::string name, int count, int width, int height,
                 const std::function<void(cairo_t*, double, double, int)>& draw);

  const ArtItem* FindSingle(std::string_view name) const;
  const std::vector<ArtItem>* FindList(std::string_view name) const;

  const std::map<std::string, ArtItem, std::less<>>& Singles() const { return singles_; }
  const std::map<std::string, std::vector<ArtItem>, std::less<>>& Lists() const { return lists_; }

 private:
  std::map<std::string, ArtItem, std::less<>> singles_;
  std::map<std::string, std::vector<ArtItem>, std::less<>> lists_;
};

// The catalogue of the whole game, built on first use.
const ArtCatalog& GameArt();

// How far a hoof on the ground travels back in one frame of a racehorse's gallop ("cavalo1" to
// "cavalo5"), as a share of the frame's height: a scene that moves the ground under the horses
// by as much keeps the hooves from sliding.
double RacehorseHoofTravel();

// Theme contributions to the catalogue.
void AddClassicArt(ArtCatalog& catalog);
void AddJungleArt(ArtCatalog& catalog);
void AddHalloweenArt(ArtCatalog& catalog);
void AddTurfArt(ArtCatalog& catalog);
void AddBonusArt(ArtCatalog& catalog);
void AddBonusFrameArt(ArtCatalog& catalog);
void AddBonusPicksArt(ArtCatalog& catalog);
void AddBonusRaceArt(ArtCatalog& catalog);
void AddCabinetArt(ArtCatalog& catalog);

}  // namespace fr
