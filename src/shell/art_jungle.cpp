#include "shell/art_catalog.h"

namespace fr {

void AddJungleArt(ArtCatalog&) {}

}  // namespace fr
