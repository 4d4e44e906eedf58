#include "shell/art_catalog.h"

namespace fr {

void AddBonusArt(ArtCatalog&) {}

}  // namespace fr
