// Feature: one subsystem's entry in the game scene — its content file, the step that reads and
// checks it, the step that adds its objects to the scene, and its part of the state dump.
// Every step may be null. The entries are listed, in build order, in FeatureList.cpp.
//
//   load     runs once at start for every feature, before any scene, with the feature's content file;
//            it reports every problem it finds and keeps what it read as plain ...Def structs
//   loadMore for a feature with more files than its one (the interface's layouts, content/ui/*.json):
//            runs after every load step; `open` reads any other content file of the run by name
//   build    adds the feature's objects to the game scene; sees everything earlier features added
//   connect  runs after every feature's build step, for links to objects that later features make
//   dump     adds the feature's fields to the automation state dump; reads the scene, changes nothing
#pragma once
#include <nlohmann/json_fwd.hpp>

namespace game {

class ContentDefs;
class ContentNode;
struct SceneContext;

// Opens content/<name>.json for a loadMore step (each file is read once a run; its problems and
// unknown keys are reported with the rest).
class ContentOpener {
public:
    virtual ContentNode Open(const char* name) const = 0;

protected:
    ~ContentOpener() = default;
};

struct Feature {
    const char* name = "";
    const char* contentFile = nullptr;  // "effects" reads content/effects.json
    void (*load)(const ContentNode& file, ContentDefs& out) = nullptr;
    void (*loadMore)(const ContentOpener& open, ContentDefs& out) = nullptr;
    void (*build)(SceneContext& scene) = nullptr;
    void (*connect)(SceneContext& scene) = nullptr;
    void (*dump)(nlohmann::json& out) = nullptr;
};

}  // namespace game
