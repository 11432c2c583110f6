// WorldFxBuilder: puts the small world behaviours into the built world — the health-bar pool on its
// own canvas under the HUD (bars from content/ui/healthbar.json), billboards on the 3D labels, and
// spinning and bobbing on the objects the designers chose (content/worldfx.json).
#pragma once
#include <memory>

#include "game/effects/WorldFxContent.h"
#include "game/ui/widgets/LayoutReader.h"

namespace engine {
class GameObject;
}

namespace game {

class HealthBarPool;

class WorldFxBuilder {
public:
    // Below every other canvas: the HUD and panels cover the bars.
    static constexpr int kBarsSortingOrder = -10;

    // The elements of content/ui/healthbar.json the bars bind to.
    static LayoutNeeds Needs();
    // The pool and its first bars. The layout is kept for bars made later.
    static HealthBarPool* BuildHealthBars(const WorldFxDef& def, std::shared_ptr<const LayoutFile> layout);
    // A Billboard on every 3D label in the scene that has none.
    static void AddBillboards();
    // Spins (and, with `bob`, bobs) `go` as `def` says; nothing for a zero speed or height.
    static void AddSpinBob(engine::GameObject* go, const SpinBobDef& def, bool bob);
};

}  // namespace game
