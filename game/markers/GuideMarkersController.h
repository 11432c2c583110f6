// GuideMarkersController: moves the markers that follow the game's progress. Of the section doors,
// only the first closed one (in section order) is marked, and the marker moves on when it opens; the
// reward platform is marked only while its egg is ready to collect. It does so by switching the
// OffscreenMarkerGOTracer on each object on or off, which registers or frees its marker.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class EggPlatformController;
class OffscreenMarkerGOTracer;
class SectionDoorController;

class GuideMarkersController : public engine::Component {
public:
    // Doors in section order, each with its tracer (switched off until chosen).
    void AddDoor(SectionDoorController* door, OffscreenMarkerGOTracer* tracer);
    // With `tierIcon` the marker shows the egg of the platform's tier at the time it is offered.
    void AddPlatform(EggPlatformController* platform, OffscreenMarkerGOTracer* tracer, bool tierIcon);

    // The door marked now; null when every door is open or the doors are not set up yet.
    SectionDoorController* markedDoor() const { return markedDoor_.get(); }

protected:
    void Update() override;

private:
    struct Door {
        engine::Ref<SectionDoorController> door;
        engine::Ref<OffscreenMarkerGOTracer> tracer;
    };
    struct Platform {
        engine::Ref<EggPlatformController> platform;
        engine::Ref<OffscreenMarkerGOTracer> tracer;
        bool tierIcon = false;
    };
    std::vector<Door> doors_;
    std::vector<Platform> platforms_;
    engine::Ref<SectionDoorController> markedDoor_;
};

}  // namespace game
