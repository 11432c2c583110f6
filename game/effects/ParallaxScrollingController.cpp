/*
 * Advances a texture offset by frame time and writes it to one material, looked up once on waking.
 * When the renderer or the material index is missing, a warning is logged and the material stays
 * null, so updates still count the offset but draw nothing from it.
 */
#include "game/effects/ParallaxScrollingController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"

namespace game {

void ParallaxScrollingController::Awake() {
    HASH_MAIN_TEX = engine::Material::PropertyToID("_BaseMap");
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (!renderer) {
        engine::Debug::LogWarning("ParallaxScrollingController on " + gameObject()->name() + " has no renderer");
        return;
    }
    const std::vector<engine::MaterialPtr>& own = renderer->materials();
    // The sign is tested first, since a negative index cast to size_t would become huge.
    if (matIndex < 0 || static_cast<size_t>(matIndex) >= own.size()) {
        engine::Debug::LogWarning("ParallaxScrollingController on " + gameObject()->name() + ": no material " +
                                  std::to_string(matIndex));
        return;
    }
    scrollingMat = own[static_cast<size_t>(matIndex)].get();
}

void ParallaxScrollingController::Update() {
    const GameManager* game = GameManager::instance();
    if (!game || game->gameState() != GameState::Started) return;
    currOffset.x += engine::Time::deltaTime() * scrollSpeed;
    // Subtracting keeps the overshoot, so the motion stays even: 0.98 + 0.05 = 1.03 becomes 0.03.
    if (currOffset.x > 1.0f) currOffset.x -= 1.0f;
    if (scrollingMat) scrollingMat->SetTextureOffset(HASH_MAIN_TEX, currOffset);
}

}  // namespace game
