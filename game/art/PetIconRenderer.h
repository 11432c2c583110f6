// PetIconRenderer: the pictures of the pet kinds (the storage screen's cells) and the egg picture of
// each tier (the purchase and welcome pop-ups, the reveal), drawn from their 3D models into textures
// when first asked for, and kept for the session.
//
//   PetIcon(tier, index)  a kind's picture: its body at a 3/4 view, framed and lit by its tier
//   EggPicture(tier)      the tier's egg
// Both hand out the sprite at once; its pixels are drawn in the LateUpdate of that frame or a later
// one (one a frame, up to kPerFrame while they took less than kFrameBudgetMs together, so a screen
// full of new cells never stalls a frame), and a kind or egg is drawn once. Nothing is drawn before
// something asks: start-up costs nothing. A picture takes about 5 ms on a software rasteriser.
//
// Without a GPU renderer (headless runs, tests) nothing is built or drawn and both return null: the
// callers keep their stand-ins (the tier's painted egg). Null as well for a kind it was not given, or
// for good once the GPU refused the offscreen target (logged by the renderer).
//
// The models are built under an inactive stage below this object, so the world's cameras never see
// them, and removed once drawn. Set up by the pets feature: the kinds' looks and the egg model.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Sprite.h"
#include "game/art/AnimalLookContent.h"
#include "game/progress/PetTier.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PetIconRenderer : public engine::Component {
public:
    static constexpr int kTierCount = 4;
    static constexpr int kPerFrame = 3;
    static constexpr float kFrameBudgetMs = 4.0f;
    static constexpr int kPetIconSize = 192;  // pixels; the cells show it at about 150 canvas units
    static constexpr int kEggSize = 256;      // the pop-ups show it at up to 300

    // The scene's renderer, or null when there is none.
    static PetIconRenderer* Current();

    // The kinds of a tier by their index (the designers' order); their pictures are drawn from these.
    void SetKinds(PetTier tier, std::vector<AnimalLookDef> looks);
    // Builds the egg model of a tier under the given parent (standing on its origin, about one unit
    // tall); without it there are no egg pictures.
    using EggModelBuilder = std::function<engine::GameObject*(PetTier, engine::Transform*)>;
    void setEggModelBuilder(EggModelBuilder build) { eggModel_ = std::move(build); }

    engine::ui::SpritePtr PetIcon(PetTier tier, int32_t petIndex);
    engine::ui::SpritePtr EggPicture(PetTier tier);

    // Pictures asked for and not drawn yet, and drawn so far.
    int pending() const { return static_cast<int>(queue_.size()); }
    int drawn() const { return drawn_; }

    // Tests: stands in for the GPU (it is then taken as present) and is called instead of
    // RenderTexture::Render with the camera, the model and the target.
    using Painter = std::function<bool(engine::Camera&, engine::GameObject*, engine::RenderTexture&)>;
    void setPainterForTests(Painter p) { painter_ = std::move(p); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Picture {
        bool isEgg = false;
        PetTier tier = PetTier::Common;
        int32_t index = 0;
        std::unique_ptr<engine::RenderTexture> target;
        engine::ui::SpritePtr sprite;
    };
    bool CanDraw() const;
    engine::ui::SpritePtr Request(int64_t key, bool isEgg, PetTier tier, int32_t index, int size);
    bool Draw(Picture& p);
    engine::Transform* Stage();

    std::array<std::vector<AnimalLookDef>, kTierCount> looks_;
    EggModelBuilder eggModel_;
    std::map<int64_t, Picture> pictures_;
    std::vector<int64_t> queue_;  // keys in the order asked for
    int drawn_ = 0;
    bool failed_ = false;
    Painter painter_;
    engine::Ref<engine::GameObject> stage_;
    engine::Ref<engine::Camera> camera_;
    engine::LightingSettings light_;
};

}  // namespace game
