#include "shell/art_catalog.h"

namespace fr {

void AddTurfArt(ArtCatalog&) {}

}  // namespace fr
