/*
 * Brings the engine's devices up and down around the frame loop and gives the automation script
 * its hooks. Start settles whether the run has a window, and the result in windowed_ then steers
 * event pumping, buffer swaps, the script's frame time and shutdown. MakeScriptHost returns
 * callbacks that act through simulated pointer input and scene lookups. Several of them capture
 * this Host, so it must stay alive and in place while they are in use. The stick callbacks share
 * the position and press count stored by the last successful press.
 */
#include "app/Host.h"

#include "app/HarnessNames.h"
#include "app/StatsOverlay.h"

#include <SDL.h>
#include <unistd.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/BrowserPage.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/core/TextResources.h"
#include "game/session/StateDump.h"
#include "game/ui/MenuManager.h"

namespace app {

namespace {
// Window events, the browser page and the script all pause through here. Comparing with the
// current state first drops repeats, so a minimise followed by a background event does not notify
// twice.
void SetPaused(bool paused) {
    if (engine::Application::isPaused() == paused) return;
    engine::Application::NotifyPause(paused);
    engine::AudioMixer::SetPaused(paused);
}

// Window and app life events become the pause and focus notices (a phone sends the app ones).
void OnWindowEvent(const SDL_Event& e) {
    if (e.type == SDL_APP_WILLENTERBACKGROUND) SetPaused(true);
    if (e.type == SDL_APP_DIDENTERFOREGROUND) SetPaused(false);
    // SDL_Event is a union, so e.window may be read only once the type is known to be a window
    // event.
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine::Application::NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine::Application::NotifyFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED: SetPaused(false); break;
        default: break;
    }
}

engine::FloatingJoystick* Joystick() {
    auto* menu = engine::SceneManager::FindObjectOfType<game::MenuManager>();
    engine::FloatingJoystick* stick = menu ? menu->floatingJoystick() : nullptr;
    return stick && stick->isActiveAndEnabled() ? stick : nullptr;
}

std::string Pixels(engine::Vector2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%ld, %ld)", std::lround(p.x), std::lround(p.y));
    return buf;
}

// The player, found once and kept while it lives (the walk asks for it every frame).
game::PlayerCharacterController* Player() {
    static engine::Ref<game::PlayerCharacterController> player;
    // The search runs again when the reference has gone empty or the player is disabled; otherwise
    // the kept one is returned. The result can still be null when the scene has no player.
    if (!player || !player->isActiveAndEnabled())
        player.reset(engine::SceneManager::FindObjectOfType<game::PlayerCharacterController>());
    return player.get();
}

// On the ground: something solid just under the feet, and not dropping. The body's own layers
// (the player and its magnet sphere) and the pickups and pets around it do not count as ground.
bool PlayerStanding() {
    using game::TextResources;
    auto* pc = Player();
    if (!pc) return false;
    // A small downward speed is tolerated: at -0.5 the ray below decides, at -3 the player counts
    // as falling. A kinematic body's velocity is not consulted.
    if (const engine::Rigidbody* rb = pc->characterRigidbody(); rb && !rb->isKinematic() && rb->velocity().y < -1.0f)
        return false;
    // The ray starts 0.3 above the player's position and is 0.5 long, so it ends 0.2 below it.
    // With the position at height 1.0 it runs from 1.3 down to 0.8, which tolerates feet slightly
    // sunk into or hovering over the surface.
    constexpr float kAbove = 0.3f, kBelow = 0.2f;
    const int32_t notGround = (1 << TextResources::LAYER_PLAYER) | (1 << TextResources::LAYER_MAGNET) |
                              (1 << TextResources::LAYER_PET) | (1 << TextResources::LAYER_GOLD);
    engine::RaycastHit hit;
    const engine::Vector3 from = pc->transform()->position() + engine::Vector3{0, kAbove, 0};
    return engine::Physics::Raycast(from, {0, -1, 0}, kAbove + kBelow, hit,
                                    engine::Physics::DefaultRaycastLayers & ~notGround,
                                    engine::QueryTriggerInteraction::Ignore);
}

// A named object as a walk goal: the footprint of its solid colliders, else its position.
std::optional<app::WalkGoal> FindWalkGoal(const std::string& name) {
    engine::GameObject* go = HarnessNames::FindWorldObject(name);
    if (!go) return std::nullopt;
    app::WalkGoal goal{go->transform()->position(), {}};
    std::vector<engine::Collider*> colliders;
    go->GetComponents(colliders);
    bool any = false;
    engine::Bounds box;
    for (engine::Collider* c : colliders) {
        // Triggers do not block a walker and disabled colliders are not in play, so neither adds
        // to the footprint.
        if (!c->isActiveAndEnabled() || c->isTrigger()) continue;
        engine::Bounds b = c->bounds();
        // The first box is copied rather than merged, so the result covers the colliders alone and
        // not whatever a default Bounds holds.
        if (!any) box = b;
        else {
            box.Encapsulate(b.min());
            box.Encapsulate(b.max());
        }
        any = true;
    }
    // The box's centre replaces the transform's position, since an object's origin may lie away
    // from its colliders. Only the x and z extents are kept, so height plays no part in the
    // footprint.
    if (any) goal = {box.center, {box.extents.x, box.extents.z}};
    return goal;
}
}  // namespace

bool Host::Start(std::string&) {
    // A local copy, because a failed window open turns it on while options_ keeps what was asked
    // for. A missing display therefore does not fail the start.
    bool headless = options_.headless;
    if (!headless) {
        std::string reason;
        if (!engine::Window::Open(options_.windowWidth, options_.windowHeight, "Shardpaws", &reason)) {
            std::fprintf(stderr, "shardpaws: no display could be opened (%s); running headless\n", reason.c_str());
            headless = true;
            engine::Application::SetHeadless(true);
        }
    }
    // Without a window the screen is what --window says, so layouts and markers can be checked at
    // any size; left out, the canvas's reference size.
    if (headless) {
        if (options_.windowGiven)
            engine::Screen::SetSize(options_.windowWidth, options_.windowHeight);
        else
            engine::Screen::SetSize(1080, 1920);
    }
    // Later code must test this flag and not options_.headless, which stays false after a
    // fallback.
    windowed_ = !headless;
    if (windowed_) engine::Window::AddEventListener(OnWindowEvent);
    // A hidden browser tab is a phone app sent to the background: the page draws no frames until
    // it is shown again, so the notices (and the save they cause) come from the page at once.
    engine::BrowserPage::SetVisibilityHandler([](bool visible) {
        if (!visible) engine::Application::NotifyFocus(false);
        SetPaused(!visible);
        if (visible) engine::Application::NotifyFocus(true);
    });
    engine::RenderSystem::Init(headless);
    engine::Input::Install();
    engine::ui::EventSystem::Install();
    engine::ui::Canvas::InstallOverlay();
    engine::AudioDevice::Init(headless);
    StatsOverlay::Create(options_.stats);
    return true;
}

bool Host::PumpEvents() {
    // Without a window there are no events to read and this keeps answering true, so a headless
    // run has to be ended by something else.
    if (!windowed_) return true;
    return engine::Window::PumpEvents();
}

void Host::BeginFrame(float dt) { lastDt_ = dt; }

namespace {
// Milliseconds since the process started (Linux: its start time in /proc against the boot clock, in
// the kernel's ticks), or -1 where that cannot be read.
double MsSinceLaunch() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name sits in parentheses and may itself contain spaces or a ")", so the search
    // is for the last one.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1.0;
    // Fields after the command name start at the state (field 3); the start time is field 22.
    size_t at = close + 2;
    // Each step moves to the character after the next space. Going from field 3 to field 22 takes
    // 19 steps.
    for (int field = 3; field < 22 && at != std::string::npos; ++field) at = stat.find(' ', at) + 1;
    if (at == 0 || at >= stat.size()) return -1.0;
    const double startTicks = std::strtod(stat.c_str() + at, nullptr);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    // Both times count from boot. With 100 ticks a second, a start at 5000 ticks is 50,000 ms; a
    // clock reading of 50.8 s then gives 800 ms.
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9) * 1000.0 -
           startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
#else
    return -1.0;
#endif
}
}  // namespace

void Host::EndFrame() {
    if (windowed_) engine::Window::Swap();
    if (!firstFrameShown_) {
        // Set before the time is read, so the measurement is tried once even where it yields -1.
        // It comes after the swap, so a windowed figure includes presenting the frame.
        firstFrameShown_ = true;
        if (const double ms = MsSinceLaunch(); ms >= 0)
            engine::Debug::LogVerbose("First frame " + std::string(windowed_ ? "shown" : "done") + " " +
                                      std::to_string(static_cast<long>(std::lround(ms))) + " ms after launch");
    }
}

bool Host::Screenshot(const std::string& path, std::string& why) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // The renderer check comes first, so no read-back is attempted without a GPU. The read fills
    // the pixels and both sizes used below.
    if (!engine::RenderSystem::isGpu() || !engine::RenderSystem::ReadLastFrame(rgba, w, h)) {
        why = "no rendered frame to capture (a headless run draws nothing; run without --headless, "
              "SDL_VIDEODRIVER=offscreen needs no display)";
        return false;
    }
    // The last argument is the row stride in bytes. Four bytes a pixel with no padding makes a
    // 540-pixel row 2160 bytes.
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        why = "cannot write " + path;
        return false;
    }
    return true;
}

void Host::Stop() {
    // The window closes last, after the renderer that draws into it has shut down.
    engine::AudioDevice::Shutdown();
    engine::RenderSystem::Shutdown();
    if (windowed_) engine::Window::Close();
}

ScriptHost Host::MakeScriptHost() {
    ScriptHost h;
    h.dump = [] { return game::StateDump::Build(); };
    h.pressStick = [this](engine::Vector2 at, std::string& why) {
        engine::FloatingJoystick* stick = Joystick();
        if (!stick) {
            why = "there is no joystick on screen";
            return false;
        }
        // The script gives the position as a fraction of the screen: (0.5, 0.25) on 1080x1920
        // becomes (540, 480). All refusals come before the pointer goes down, so a failed press
        // leaves no finger on the screen.
        const engine::Vector2 p{at.x * engine::Screen::width(), at.y * engine::Screen::height()};
        if (engine::GameObject* hit = engine::ui::EventSystem::RaycastTopmost(p)) {
            why = "the press at " + Pixels(p) + " lands on " + engine::ui::EventSystem::PathOf(hit);
            return false;
        }
        const engine::ui::RectTransform* rt = stick->rectTransform();
        // A rect with no width is not used to refuse a press, since every point would lie outside
        // it.
        if (rt && rt->rect().width > 0 && !rt->ContainsScreenPoint(p)) {
            why = "the press at " + Pixels(p) + " is outside the joystick's area";
            return false;
        }
        engine::Input::SimulatePointer(true, p);
        stickPress_ = p;
        stickPresses_ = stick->presses();
        return true;
    };
    h.stickHeld = [this] {
        engine::FloatingJoystick* stick = Joystick();
        // Being held is not enough: the press count must also have passed the stored one, so a
        // hold from before the script's press is not taken for it.
        return stick && stick->isHeld() && stick->presses() > stickPresses_;
    };
    h.dragStick = [this](engine::Vector2 d) {
        if (engine::FloatingJoystick* stick = Joystick())
            engine::Input::SimulatePointerMove(stickPress_ + d * stick->radiusPixels());
    };
    // Lifting at the current pointer position adds no movement. No joystick is looked up, so the
    // finger can be released even after the stick has gone.
    h.releaseStick = [] { engine::Input::SimulatePointer(false, engine::Input::pointerPosition()); };
    h.tap = [](const std::string& name, std::string& why) {
        const std::string target = HarnessNames::InterfaceName(name);
        if (engine::ui::EventSystem::Tap(target, why)) return true;
        // The translated name is added only when it differs, so the message shows both what the
        // script wrote and which control was tried.
        if (target != name) why = name + " (" + target + " now): " + why;
        return false;
    };
    // The same position the dump's "player" gives, without building the whole dump every frame.
    h.playerPosition = []() -> std::optional<engine::Vector3> {
        auto* pc = Player();
        if (!pc) return std::nullopt;
        return pc->transform()->position();
    };
    h.playerStanding = [] { return PlayerStanding(); };
    h.findObject = [](const std::string& name) { return FindWalkGoal(name); };
    h.nextCorner = [](engine::Vector3 from, engine::Vector3 to) -> std::optional<engine::Vector3> {
        if (!engine::NavMesh::isBaked()) return std::nullopt;
        static engine::NavMeshPath route;  // kept: planning every frame reuses its corners
        if (!engine::NavMesh::CalculatePath(from, to, route) || route.corners.size() < 2) return std::nullopt;
        // Corner 0 is the start of the path. Corners within 0.25 on the ground plane count as
        // reached: with the next ones 0.1 and 3.0 away, the second is returned. If all are that
        // close there is no corner to steer for.
        for (size_t i = 1; i < route.corners.size(); ++i) {
            const engine::Vector3& c = route.corners[i];
            if (engine::Vector2{c.x - from.x, c.z - from.z}.magnitude() > 0.25f) return c;
        }
        return std::nullopt;
    };
    h.screenshot = [this](const std::string& path, std::string& why) { return Screenshot(path, why); };
    h.pause = [](bool p) { SetPaused(p); };
    h.focus = [](bool f) { engine::Application::NotifyFocus(f); };
    // Without a window the script sees a fixed step, so its timing does not depend on how fast the
    // machine runs.
    h.frameSeconds = [this] { return windowed_ ? lastDt_ : 1.0f / 60.0f; };
    h.scroll = [](const std::string& name, float steps, std::string& why) {
        engine::GameObject* go = engine::SceneManager::Find(name);
        engine::Vector2 p;
        if (!go || !go->activeInHierarchy() || !engine::ui::EventSystem::VisibleCentre(go, p)) {
            why = "'" + name + "' is not on screen";
            return false;
        }
        // The pointer has to be over the item first, because a scroll goes to what lies under it.
        engine::Input::SimulatePointerMove(p);
        engine::Input::SimulateScroll(steps);
        return true;
    };
    h.screenPoint = [](engine::Vector3 world) -> std::optional<engine::Vector2> {
        const engine::Camera* cam = engine::Camera::main();
        if (!cam) return std::nullopt;
        const engine::Vector3 v = cam->WorldToViewportPoint(world);
        // Points at or behind the near plane have no usable projection. The x and y returned are
        // not limited to 0..1, so the caller must test for a point beyond the screen's edges.
        if (v.z <= cam->nearClipPlane) return std::nullopt;
        return engine::Vector2{v.x, v.y};
    };
    return h;
}

}  // namespace app
