#pragma once
// The Colonization minister: idle colony ships go to the situation's
// colonisation targets, best target first, each to the nearest ship that can
// settle its surface.

namespace vastrel::game::ai {

struct AiContext;

// A ship is idle when it has no orders, or when the planet its last Colonize
// order names is ours already (another ship got there first). A neutral
// empire settles only its home system. Each target served is remembered in
// the context's claimed targets.
void orderColonizers(AiContext& context);

}  // namespace vastrel::game::ai
