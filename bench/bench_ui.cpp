// Interface overlay cost of the game-play view: a canvas shaped like the game's interface (the HUD
// shown — money bar, earnings pill, gear and pets buttons, the joystick — and the hidden menu,
// game-over, finished, pop-up and settings panels) drawn through the null renderer as a headless
// frame draws it (budget: 10 us a frame, no heap allocation once warm), and the same canvas drawn
// into a full draw list as the GPU renderer gets it.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/ui/FloatingJoystick.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

SpritePtr MakeSprite(int w, int h, float border) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::make_shared<Texture>(w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255));
    s->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    s->border = {border, border, border, border};
    s->padding = {4, 6, 4, 2};
    return s;
}

struct Art {
    SpritePtr panel = MakeSprite(128, 128, 40);
    SpritePtr pill = MakeSprite(96, 96, 44);
    SpritePtr icon = MakeSprite(64, 64, 0);
};

Image* Box(Transform* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 offset, const SpritePtr& sprite,
           Color color) {
    GameObject* go = CreateUIObject(name, parent);
    RectOf(go)->Place(anchor, size, offset);
    Image* img = go->AddComponent<Image>();
    img->setSprite(sprite);
    img->setColor(color);
    return img;
}

Text* Label(Transform* parent, const char* name, const char* text, float size, bool outline) {
    GameObject* go = CreateUIObject(name, parent);
    RectOf(go)->Stretch(10, 6, 10, 6);
    Text* t = go->AddComponent<Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setBold(true);
    if (outline) {
        t->setOutline(4.0f, Color::Hex(0x231942));
        t->setShadow({0, -5}, Color(0.1f, 0.1f, 0.2f, 0.7f));
    }
    return t;
}

GameObject* CandyButton(Transform* parent, const char* name, const char* label, Vector2 anchor, Vector2 size,
                        Vector2 offset, const Art& art) {
    Image* face = Box(parent, name, anchor, size, offset, art.pill, Color::Hex(0xFF8A3D));
    face->gameObject()->AddComponent<Button>();
    Box(face->transform(), "Icon", {0.5f, 0.6f}, {size.x * 0.5f, size.y * 0.5f}, {}, art.icon, Color::white());
    if (label[0]) Label(face->transform(), "Label", label, 56, true);
    return face->gameObject();
}

// A hidden panel with a title band, `rows` rows of an icon and two labels, and a button.
GameObject* Panel(Transform* parent, const char* name, int rows, const Art& art) {
    GameObject* panel = CreateUIObject(name, parent);
    RectOf(panel)->Stretch();
    panel->AddComponent<CanvasGroup>();
    Image* card = Box(panel->transform(), "Card", {0.5f, 0.5f}, {900, 300.0f + rows * 180.0f}, {}, art.panel,
                      Color::Hex(0xF5F0E8));
    Image* band = Box(card->transform(), "Band", {0.5f, 1}, {900, 170}, {}, art.panel, Color::Hex(0x7B5CE0));
    Label(band->transform(), "Title", "Settings", 84, true);
    for (int i = 0; i < rows; ++i) {
        Image* row = Box(card->transform(), "Row", {0.5f, 1}, {820, 150}, {0, -200.0f - i * 170.0f}, art.pill,
                         Color::Hex(0xEDE6DA));
        Box(row->transform(), "Icon", {0, 0.5f}, {110, 110}, {20, 0}, art.icon, Color::white());
        Label(row->transform(), "Label", "Vibration", 64, false);
        Label(row->transform(), "Value", "On", 48, false);
    }
    CandyButton(card->transform(), "Button", "OK", {0.5f, 0}, {540, 150}, {0, 40}, art);
    panel->SetActive(false);
    return panel;
}

struct HudView {
    Art art;
    Text* money = nullptr;
};

void BuildHud(HudView& v) {
    FrameLoop::ResetWorld();
    Screen::SetSize(1080, 1920);
    Canvas* canvas = CreateCanvas("Canvas");
    Transform* root = canvas->transform();
    const Art& art = v.art;

    GameObject* hud = CreateUIObject("GamePlayPanel", root);
    RectOf(hud)->Stretch();
    Image* bar = Box(hud->transform(), "MoneyBar", {0.5f, 1}, {600, 130}, {30, -60}, art.pill, Color::Hex(0x2B2250));
    Box(bar->transform(), "Coin", {0, 0.5f}, {160, 160}, {-60, 0}, art.icon, Color::white());
    v.money = Label(bar->transform(), "MoneyLabel", "8", 80, true);
    Image* pill = Box(hud->transform(), "EarningsPill", {0.5f, 1}, {300, 84}, {0, -200}, art.pill, Color::Hex(0x2B2250));
    Label(pill->transform(), "EarningsLabel", "+0/s", 52, true);
    CandyButton(hud->transform(), "SettingsButton", "", {1, 1}, {140, 140}, {-40, -60}, art);
    CandyButton(hud->transform(), "PetControlButton", "Pets", {0, 0}, {240, 240}, {40, 80}, art);
    GameObject* stick = CreateUIObject("Joystick", hud->transform());
    RectOf(stick)->Stretch();
    stick->AddComponent<FloatingJoystick>();

    Panel(root, "MenuPanel", 2, art);
    Panel(root, "GameOverPanel", 1, art);
    Panel(root, "GameFinishedPanel", 1, art);
    Panel(root, "PopUp", 2, art);
    Panel(root, "SettingsPanel", 3, art);
}

// The overlay as a headless frame runs it: the renderer's overlay step on the null back-end.
void BM_HudOverlayNull(benchmark::State& state) {
    LogCapture quiet;
    RenderSystem::Init(true);
    HudView v;
    BuildHud(v);
    for (int i = 0; i < 3; ++i) RenderSystem::RenderFrame();  // warm: atlases baked, capacities reached
    const long before = bench::Allocations();
    for (auto _ : state) RenderSystem::RenderFrame();
    const long allocations = bench::Allocations() - before;  // before the counters: setting one allocates
    state.counters["overlayDrawCalls"] = RenderSystem::stats().overlayDrawCalls;
    state.counters["allocsPerFrame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (allocations != 0) state.SkipWithError("the overlay allocated on the heap in its steady state");
    RenderSystem::Shutdown();
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_HudOverlayNull)->Unit(benchmark::kMicrosecond);

// The same view while the money label changes every frame (earning): one text re-shaped a frame.
void BM_HudOverlayNullMoneyTicking(benchmark::State& state) {
    LogCapture quiet;
    RenderSystem::Init(true);
    HudView v;
    BuildHud(v);
    char buf[32];
    int money = 0;
    for (int i = 0; i < 3; ++i) RenderSystem::RenderFrame();
    for (auto _ : state) {
        std::snprintf(buf, sizeof buf, "%d", 1000 + (++money % 9000));
        v.money->setText(buf);
        RenderSystem::RenderFrame();
    }
    RenderSystem::Shutdown();
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_HudOverlayNullMoneyTicking)->Unit(benchmark::kMicrosecond);

// The full list the GPU renderer draws from (vertices and indices).
void BM_HudOverlayDrawList(benchmark::State& state) {
    LogCapture quiet;
    HudView v;
    BuildHud(v);
    DrawList2D list;
    for (int i = 0; i < 3; ++i) {
        list.Clear();
        Canvas::DrawOverlay(list);
    }
    for (auto _ : state) {
        list.Clear();
        Canvas::DrawOverlay(list);
    }
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_HudOverlayDrawList)->Unit(benchmark::kMicrosecond);

// Painting the interface's sprite atlas, as a first start does before its first frame (later starts
// read it from the cache folder): every cell painted and packed, without the cache.
void BM_PaintInterfaceAtlas(benchmark::State& state) {
    const std::string folder = SpriteAtlas::cacheFolder();
    SpriteAtlas::SetCacheFolder("");
    for (auto _ : state) {
        Sprites::Reset();
        benchmark::DoNotOptimize(Sprites::Atlas().get());
    }
    Sprites::Reset();
    SpriteAtlas::SetCacheFolder(folder);
}
BENCHMARK(BM_PaintInterfaceAtlas)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
