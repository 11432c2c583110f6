/*
 * Polls the doors and platforms on each update and turns their tracers on or off to match. Doors
 * are searched in the order they were added and at most one is marked, while each platform is
 * judged on its own. A tracer is touched only when its state differs, since each switch registers
 * or frees a marker.
 */
#include "game/markers/GuideMarkersController.h"

#include "game/art/GameSprites.h"
#include "game/markers/OffscreenMarkerGOTracer.h"
#include "game/world/EggPlatformController.h"
#include "game/world/SectionDoorController.h"

namespace game {

namespace {
void Switch(OffscreenMarkerGOTracer* tracer, bool on) {
    if (tracer && tracer->enabled() != on) tracer->setEnabled(on);
}
}  // namespace

void GuideMarkersController::AddDoor(SectionDoorController* door, OffscreenMarkerGOTracer* tracer) {
    Switch(tracer, false);
    doors_.push_back({engine::Ref<SectionDoorController>(door), engine::Ref<OffscreenMarkerGOTracer>(tracer)});
}

void GuideMarkersController::AddPlatform(EggPlatformController* platform, OffscreenMarkerGOTracer* tracer,
                                         bool tierIcon) {
    Switch(tracer, false);
    platforms_.push_back(
        {engine::Ref<EggPlatformController>(platform), engine::Ref<OffscreenMarkerGOTracer>(tracer), tierIcon});
}

void GuideMarkersController::Update() {
    // A door whose section is not set up yet says nothing about being closed: wait for it rather than
    // mark a door that may be open.
    SectionDoorController* next = nullptr;
    for (const Door& d : doors_) {
        const SectionDoorController* door = d.door.get();
        if (!door) continue;
        if (!door->currentSectionModel()) {
            next = nullptr;
            break;
        }
        if (!door->IsSectionUnlocked()) {
            next = d.door.get();
            break;
        }
    }
    markedDoor_.reset(next);
    // With A open and B and C closed, next is B: only B's tracer is on. When next is null, all of
    // them go off.
    for (const Door& d : doors_) Switch(d.tracer.get(), next && d.door.get() == next);

    for (const Platform& p : platforms_) {
        const EggPlatformController* platform = p.platform.get();
        const bool ready = platform && platform->started() && platform->canCollect() && !platform->lootCollected();
        OffscreenMarkerGOTracer* tracer = p.tracer.get();
        // The icon has to be set before the switch, because the tracer hands its sprites to the
        // manager when it is enabled.
        if (ready && p.tierIcon && tracer && !tracer->enabled())
            tracer->_iconSprite = GameSprites::Egg(static_cast<int>(platform->platformType));
        Switch(tracer, ready);
    }
}

}  // namespace game
