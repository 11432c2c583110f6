/*
 * Builds a small panel with a text label on its own canvas and rewrites the label with frame
 * statistics while the panel is showing. Create makes the objects and hands them to the component
 * as references, which Update tests before use. The component sits on the canvas object, not on
 * the panel, so hiding the panel does not stop Update from listening for the key.
 */
#include "app/StatsOverlay.h"

#include <cstdio>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

namespace app {

using namespace engine;
using namespace engine::ui;

StatsOverlay* StatsOverlay::Create(bool visible) {
    Canvas* canvas = CreateCanvas("StatsOverlay", 100);
    SceneManager::DontDestroyOnLoad(canvas->gameObject());
    StatsOverlay* overlay = canvas->gameObject()->AddComponent<StatsOverlay>();
    GameObject* panel = CreateUIObject("StatsPanel", canvas->transform());
    RectOf(panel)->Place({0.0f, 1.0f}, {560, 150}, {16, -16});
    Image* bg = panel->AddComponent<Image>();
    // The panel's sprite comes from the shared atlas, which a start need not load for a hidden
    // overlay: it is set when the panel first shows.
    if (visible) bg->setSprite(Sprites::Get(SpriteId::PanelFlat));
    bg->setType(ImageType::Sliced);
    bg->setColor(Color(0.05f, 0.05f, 0.12f, 0.7f));
    bg->setRaycastTarget(false);
    GameObject* labelObj = CreateUIObject("StatsLabel", panel->transform());
    RectOf(labelObj)->Stretch(20, 10, 20, 10);
    Text* label = labelObj->AddComponent<Text>();
    label->setFontSize(34);
    label->setColor(Color::Hex(0xb8ffb0));
    label->setAlignment(TextAnchor::MiddleLeft);
    label->setRichText(false);
    overlay->label_.reset(label);
    overlay->panel_.reset(panel);
    overlay->background_.reset(bg);
    panel->SetActive(visible);
    return overlay;
}

void StatsOverlay::Update() {
    if (Input::GetKeyDown(KeyCode::F3) && panel_) panel_->SetActive(!panel_->activeSelf());
    // While hidden, nothing is measured, so smoothedMs_ resumes from its old value when the panel
    // returns.
    if (!panel_ || !panel_->activeSelf() || !label_) return;
    if (background_ && !background_->sprite()) background_->setSprite(Sprites::Get(SpriteId::PanelFlat));
    const RenderStats& s = RenderSystem::stats();
    // Unscaled time keeps the reading true to real frames when game time is slowed or paused.
    float ms = Time::unscaledDeltaTime() * 1000.0f;
    // Each frame moves the average a tenth of the way: at 16.7, a 36.7 ms frame gives 18.7, shown
    // as 53 fps.
    smoothedMs_ += (ms - smoothedMs_) * 0.1f;
    std::snprintf(buffer_, sizeof buffer_, "%.1f ms  %.0f fps\n%d draws  %d tris  cpu %.2f ms", smoothedMs_,
                  smoothedMs_ > 0.0f ? 1000.0f / smoothedMs_ : 0.0f, s.drawCalls, s.triangles, s.renderCpuMs);
    label_->setText(buffer_);
}

}  // namespace app
