// Renders a small scene through the real OpenGL back-end on an offscreen context and reads it back.
// Runs in a child process: the GL driver keeps allocations until exit, which the leak checker would
// report against the whole test binary. Skipped where no offscreen context can be opened.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

constexpr int kSkip = 77;

struct Pixel {
    int r, g, b;
};

Pixel At(const std::vector<uint8_t>& px, int w, int x, int yFromTop) {
    const int h = static_cast<int>(px.size() / 4) / w;
    x = std::clamp(x, 0, w - 1);
    yFromTop = std::clamp(yFromTop, 0, h - 1);
    const size_t i = (static_cast<size_t>(yFromTop) * w + x) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}

#define CHECK(cond)                                                          \
    do {                                                                     \
        if (!(cond)) {                                                       \
            std::fprintf(stderr, "GL smoke check failed: %s (line %d)\n", #cond, __LINE__); \
            return 1;                                                        \
        }                                                                    \
    } while (0)

int RunScene(const std::string& shot) {
    if (!Window::Open(180, 320, "smoke", nullptr)) return kSkip;
    RenderSystem::Init(false);
    if (!RenderSystem::isGpu()) return 2;

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->setPosition({0, 3, -6});
    camGo->transform()->setEulerAngles({20, 0, 0});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->skyTop = Color::Hex(0x3060FF);
    cam->skyHorizon = Color::Hex(0x3060FF);

    auto ground = std::make_shared<Material>(Color::Hex(0x40C040));
    GameObject::Create("Ground")->AddComponent<MeshRenderer>(MeshFactory::Quad({40, 40}, true), ground);
    auto red = std::make_shared<Material>(Color(1, 0, 0));
    GameObject* box = GameObject::Create("Box");
    box->transform()->setPosition({0, 0.5f, 0});
    auto* boxR = box->AddComponent<MeshRenderer>(MeshFactory::Box(), red);
    boxR->castShadow = true;
    boxR->shadowRadius = 1.6f;
    int overlay = RenderSystem::AddOverlayProvider([](DrawList2D& dl) {
        dl.PushClip({0, 0, 20, 20});
        dl.AddRect({0, 0, 40, 40}, Color(1, 1, 0));  // clipped to the bottom-left 20x20
        dl.PopClip();
    });

    FrameLoop::Step(1.0f / 60);
    CHECK(RenderSystem::RequestScreenshot(shot));
    FrameLoop::Step(1.0f / 60);
    Window::Swap();
    CHECK(!RenderSystem::screenshotPending());
    const RenderStats& s = RenderSystem::stats();
    CHECK(s.batches == 3);  // ground, box, shadow
    CHECK(s.overlayDrawCalls == 1);

    std::vector<uint8_t> px;
    int w = 0, h = 0;
    CHECK(RenderSystem::ReadLastFrame(px, w, h));
    CHECK(w == 180 && h == 320);
    // The box sits where the camera projects it.
    Vector3 sp = cam->WorldToScreenPoint({0, 0.5f, 0});
    Pixel c = At(px, w, static_cast<int>(sp.x), h - 1 - static_cast<int>(sp.y));
    CHECK(c.r > 120 && c.r > c.g * 2 && c.r > c.b * 2);
    // Sky at the top, ground at the bottom.
    Pixel top = At(px, w, w / 2, 2);
    CHECK(top.b > top.r && top.b > top.g);
    Pixel low = At(px, w, w - 30, h - 40);
    CHECK(low.g > low.r && low.g > low.b);
    // The blob shadow darkens the ground beside the box, softly (never black).
    Vector3 near = cam->WorldToScreenPoint({0, 0, -1.1f});
    Vector3 far = cam->WorldToScreenPoint({1.5f, 0, 3.0f});
    Pixel shade = At(px, w, static_cast<int>(near.x), h - 1 - static_cast<int>(near.y));
    Pixel lit = At(px, w, static_cast<int>(far.x), h - 1 - static_cast<int>(far.y));
    CHECK(shade.g < lit.g - 8);
    CHECK(shade.g > 40);
    // Overlay: yellow inside the clip, not beyond it.
    Pixel inClip = At(px, w, 5, h - 1 - 5);
    Pixel outClip = At(px, w, 30, h - 1 - 30);
    CHECK(inClip.r > 200 && inClip.g > 200 && inClip.b < 60);
    CHECK(!(outClip.r > 200 && outClip.g > 200 && outClip.b < 60));

    std::ifstream f(shot, std::ios::binary);
    char sig[8] = {};
    f.read(sig, 8);
    CHECK(f && sig[1] == 'P' && sig[2] == 'N' && sig[3] == 'G');

    RenderSystem::RemoveOverlayProvider(overlay);
    RenderSystem::Shutdown();
    FrameLoop::ResetWorld();
    Window::Close();
    return 0;
}

// A camera that draws over the interface: its box covers the interface drawn before it, and the
// providers from kOverCamerasOrder on draw over the box.
int RunOverInterface() {
    if (!Window::Open(180, 320, "smoke", nullptr)) return kSkip;
    RenderSystem::Init(false);
    if (!RenderSystem::isGpu()) return 2;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* stageGo = GameObject::Create("Stage Camera");
    stageGo->transform()->setPosition({500, 1, -4});
    Camera* stage = stageGo->AddComponent<Camera>();
    stage->drawOverInterface = true;
    stage->clearFlags = Camera::ClearFlags::Depth;
    GameObject* box = GameObject::Create("Box");
    box->transform()->setPosition({500, 1, 0});
    box->AddComponent<MeshRenderer>(MeshFactory::Box(), std::make_shared<Material>(Color(0, 0, 1)));
    const int under = RenderSystem::AddOverlayProvider([](DrawList2D& dl) { dl.AddRect({0, 0, 180, 320}, Color(1, 1, 1)); });
    const int over = RenderSystem::AddOverlayProvider([](DrawList2D& dl) { dl.AddRect({80, 150, 20, 20}, Color(1, 1, 0)); },
                                                      RenderSystem::kOverCamerasOrder);
    FrameLoop::Step(1.0f / 60);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    CHECK(RenderSystem::ReadLastFrame(px, w, h));
    CHECK(RenderSystem::stats().overlayDrawCalls == 2);
    const Pixel label = At(px, w, 90, h - 1 - 160), boxSide = At(px, w, 90, h - 1 - 140), edge = At(px, w, 5, 5);
    CHECK(label.r > 200 && label.g > 200 && label.b < 60);    // the late overlay on top
    CHECK(boxSide.b > 60 && boxSide.r < 60 && boxSide.g < 60);  // the stage's box over the interface
    CHECK(edge.r > 200 && edge.g > 200 && edge.b > 200);     // the interface where the stage shows nothing
    RenderSystem::RemoveOverlayProvider(under);
    RenderSystem::RemoveOverlayProvider(over);
    RenderSystem::Shutdown();
    FrameLoop::ResetWorld();
    Window::Close();
    return 0;
}

// A frame with no camera draws the interface alone (into the single-sample buffer, or with `direct`
// straight into the window; either is what is read back); a texture drawn at a quarter of its size
// shows its mipmaps' average; a camera that appears later draws its scene (multisampled) under the
// same interface.
int RunInterfaceThenScene(bool direct) {
    if (!Window::Open(180, 320, "smoke", nullptr)) return kSkip;
    RenderSystem::SetDirectInterfaceFrames(direct);
    RenderSystem::Init(false);
    if (!RenderSystem::isGpu()) return 2;
    // 64x64 stripes of red and blue one texel wide: any level from 1 down averages to purple.
    std::vector<uint8_t> stripes(64 * 64 * 4);
    for (int i = 0; i < 64 * 64; ++i) {
        const bool red = (i % 64) % 2 == 0;
        stripes[i * 4 + 0] = red ? 255 : 0;
        stripes[i * 4 + 2] = red ? 0 : 255;
        stripes[i * 4 + 3] = 255;
    }
    Texture tex(64, 64, std::move(stripes), TextureFilter::Linear);
    const int ui = RenderSystem::AddOverlayProvider([&](DrawList2D& dl) {
        dl.AddRect({0, 0, 16, 16}, Color(1, 1, 1), &tex);
        dl.AddRect({100, 200, 20, 20}, Color(1, 1, 0));
    });
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    FrameLoop::Step(1.0f / 60);
    CHECK(RenderSystem::ReadLastFrame(px, w, h));
    const Pixel mip = At(px, w, 8, h - 1 - 8), mark = At(px, w, 110, h - 1 - 210);
    CHECK(mip.r > 90 && mip.r < 170 && mip.b > 90 && mip.b < 170 && mip.g < 40);
    CHECK(mark.r > 200 && mark.g > 200 && mark.b < 60);

    GameObject* camGo = GameObject::Create("Main Camera");
    Camera* cam = camGo->AddComponent<Camera>();
    cam->skyTop = cam->skyHorizon = Color::Hex(0x3060FF);
    FrameLoop::Step(1.0f / 60);
    CHECK(RenderSystem::ReadLastFrame(px, w, h));
    const Pixel sky = At(px, w, 90, 40), still = At(px, w, 110, h - 1 - 210);
    CHECK(sky.b > sky.r && sky.b > sky.g);
    CHECK(still.r > 200 && still.g > 200 && still.b < 60);
    RenderSystem::RemoveOverlayProvider(ui);
    RenderSystem::Shutdown();
    FrameLoop::ResetWorld();
    Window::Close();
    return 0;
}

// A model kept under an inactive object, drawn into a texture: the world's camera never shows it,
// the picture has it opaque on a transparent background whose colour is the model's (no dark
// fringe), and an inactive child in front of it is left out.
int RunRenderTexture() {
    if (!Window::Open(64, 64, "smoke", nullptr)) return kSkip;
    RenderSystem::Init(false);
    if (!RenderSystem::isGpu()) return 2;
    GameObject* mainGo = GameObject::Create("Main Camera");
    mainGo->transform()->setPosition({0, 0, -3});
    mainGo->AddComponent<Camera>()->skyTop = Color::Hex(0x3060FF);
    GameObject* stage = GameObject::Create("Stage");
    stage->SetActive(false);
    GameObject* box = GameObject::Create("Box", stage->transform());
    box->AddComponent<MeshRenderer>(MeshFactory::Box(), std::make_shared<Material>(Color(1, 0, 0), Material::Shading::Unlit));
    GameObject* hidden = GameObject::Create("Hidden", stage->transform());
    hidden->transform()->setPosition({0, 0, -1});
    hidden->transform()->setLocalScale(Vector3::one() * 3);
    hidden->AddComponent<MeshRenderer>(MeshFactory::Box(), std::make_shared<Material>(Color(0, 1, 0)));
    hidden->SetActive(false);
    GameObject* camGo = GameObject::Create("Icon Camera", stage->transform());
    camGo->transform()->setPosition({0, 0, -3});
    Camera* cam = camGo->AddComponent<Camera>();

    RenderTexture target(32, 32);
    GameObject* roots[] = {stage};
    CHECK(target.Render(*cam, roots));
    CHECK(target.renders() == 1);
    const std::vector<uint8_t>& px = target.texture()->pixels();
    const uint8_t* centre = px.data() + (16 * 32 + 16) * 4;
    const uint8_t* corner = px.data();
    CHECK(centre[0] > 240 && centre[1] < 16 && centre[2] < 16 && centre[3] == 255);
    CHECK(corner[3] == 0);
    CHECK(corner[0] > 200 && corner[1] < 40);  // the model's colour, spread into the background

    FrameLoop::Step(1.0f / 60);
    std::vector<uint8_t> frame;
    int w = 0, h = 0;
    CHECK(RenderSystem::ReadLastFrame(frame, w, h));
    const Pixel middle = At(frame, w, w / 2, h / 2);
    CHECK(!(middle.r > 200 && middle.g < 60));  // the world's camera does not see the stage
    RenderSystem::Shutdown();
    FrameLoop::ResetWorld();
    Window::Close();
    return 0;
}

// Runs `scene` in a child process; its exit status is the result (kSkip without a context).
template <class F>
void RunInChild(F scene) {
    std::fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        int code = scene();
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the GL child crashed";
    if (WEXITSTATUS(status) == kSkip) GTEST_SKIP() << "no offscreen OpenGL context here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the check printed above";
}

}  // namespace

TEST(GLSmokeTest, RendersASceneOffscreenAndReadsItBack) {
    const std::string shot = ::testing::TempDir() + "render_smoke.png";
    RunInChild([&] { return RunScene(shot); });
    std::remove(shot.c_str());
}

TEST(GLSmokeTest, AnInterfaceOnlyFrameThenASceneFrame) {
    RunInChild([] { return RunInterfaceThenScene(false); });
}

TEST(GLSmokeTest, InterfaceFramesStraightToTheWindowReadBackAndGiveWayToTheScene) {
    RunInChild([] { return RunInterfaceThenScene(true); });
}

TEST(GLSmokeTest, ACameraOverTheInterfaceDrawsBetweenItsTwoPasses) {
    RunInChild([] { return RunOverInterface(); });
}

TEST(GLSmokeTest, ARenderTextureDrawsAnInactiveModelOverTransparency) {
    RunInChild([] { return RunRenderTexture(); });
}
