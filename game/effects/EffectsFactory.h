// EffectsFactory: builds the effect pool and every effect's look from content/effects.json — particle
// layers (sparks, coins, shards, confetti, smoke, glows), floating-text labels and their controllers.
//
//   EffectsManager* fx = BuildEffects(sceneRoot);   // once, while building the game scene
//
// That call also adds the typewriter manager (TextWritingEffect, on its own "TextWritingEffect"
// object) with its delay from the same file ("typewriter.delayBetweenCharacters").
//
// The file lists one entry per effect type under "effects" (keyed by type name). Missing types get
// no template (their requests do nothing); a damaged file logs its errors and the code defaults
// (three copies per type, the built-in look of each type) stand in for what could not be read.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "game/content/ContentNode.h"
#include "game/content/ContentReader.h"
#include "game/effects/EffectModel.h"

namespace game {

class EffectsManager;
class TextWritingEffect;

struct EffectsContent {
    int32_t effectPerType = 3;
    float delayBetweenCharacters = 0.1f;  // the typewriter's
    std::vector<EffectModel> templates;  // at most one per type, in the enumeration's order
};

// Reads and checks the templates (content/effects.json); every problem is reported against its key.
EffectsContent LoadEffectsContent(const ContentNode& content);
// The same from a document read the old way (its problems are logged).
EffectsContent LoadEffectsContent(const ContentReader& content);

// Makes the "Effects" object under `parent` (the active scene's root when null) with an
// EffectsManager whose pools are built from content/effects.json, and the "TextWritingEffect"
// object beside it; returns the effect manager.
EffectsManager* BuildEffects(engine::Transform* parent);
// The same from an already loaded document (tests, tools).
EffectsManager* BuildEffects(engine::Transform* parent, const ContentReader& content);
// The effect pool alone, from templates made in code (no typewriter).
EffectsManager* BuildEffects(engine::Transform* parent, EffectsContent content);
// The typewriter manager alone.
TextWritingEffect* BuildTextWriting(engine::Transform* parent, float delayBetweenCharacters);

}  // namespace game
