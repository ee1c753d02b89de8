// The steps after placement. Until warp links, system contents and warp
// points are generated, every placed system stays empty and unlinked.

#include "game/galaxy/galaxy_completion.h"

#include "game/galaxy/galaxy_builder.h"

namespace vastrel::game {

void completeGalaxy(GalaxyBuilder& builder, QuadrantType const& /*quadrant*/) {
    builder.links.assign(builder.systemCount(), {});
}

}  // namespace vastrel::game
