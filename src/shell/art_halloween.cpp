#include "shell/art_catalog.h"

namespace fr {

void AddHalloweenArt(ArtCatalog&) {}

}  // namespace fr
