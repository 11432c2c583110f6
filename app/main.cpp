// shardpaws: the game's executable. Opens a portrait window (or runs headless), loads the start-up
// scene and runs frames until the player quits, the frame budget ends or the automation script ends.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/Host.h"
#include "app/Options.h"
#include "app/PlayerBot.h"
#include "app/ScriptRunner.h"
#include "app/SoakProbe.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/MainLoop.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Scenes.h"

namespace {
// Checks every content file; prints each problem on stderr. True when there were none.
bool ContentIsGood(const std::string& dir) {
    const game::ContentProblems problems = game::GameContent::Load(dir);
    if (problems.empty()) return true;
    std::fprintf(stderr, "shardpaws: the content in %s has %zu problem%s:\n", dir.c_str(), problems.size(),
                 problems.size() == 1 ? "" : "s");
    for (const std::string& line : problems.lines()) std::fprintf(stderr, "  %s\n", line.c_str());
    return false;
}

// The bot plays a fresh game: a new folder in the temp folder, or the one given if it is empty.
bool FreshDataDir(std::string& dir, std::string& error) {
    std::error_code ec;
    if (dir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "shardpaws-bot-XXXXXX").string();
        if (ec || !mkdtemp(pattern.data())) {
            error = "--bot: cannot make a fresh data folder in the temp folder";
            return false;
        }
        dir = pattern;
        return true;
    }
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_empty(dir, ec)) {
        error = "--bot plays a fresh game, and the data folder '" + dir + "' is not empty";
        return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = app::ParseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "shardpaws: %s\n", error.c_str());
        return 2;
    }
    app::Options opt = *parsed;
    if (opt.help) {
        std::printf("%s\n", app::UsageText());
        return 0;
    }
    if (opt.verbose) engine::Debug::SetMinimumLevel(engine::LogLevel::Verbose);
    const std::string contentDir = opt.contentDir.empty() ? SHARDPAWS_CONTENT_DIR : opt.contentDir;
    if (opt.checkContent) return ContentIsGood(contentDir) ? 0 : 3;
    if (std::error_code ec; !opt.contentDir.empty() && !std::filesystem::is_directory(opt.contentDir, ec)) {
        std::fprintf(stderr, "shardpaws: --content: no folder '%s'\n", opt.contentDir.c_str());
        return 2;
    }

    std::optional<app::ScriptRunner> script;
    if (!opt.scriptPath.empty()) {
        script = app::ScriptRunner::Load(opt.scriptPath, error);
        if (!script) {
            std::fprintf(stderr, "shardpaws: %s\n", error.c_str());
            return 2;
        }
        if (int line = script->FirstLineOf("screenshot"); opt.headless && line > 0) {
            std::fprintf(stderr,
                         "shardpaws: %s:%d: screenshot needs a rendered frame, which --headless does not make "
                         "(leave out --headless; SDL_VIDEODRIVER=offscreen renders without a display)\n",
                         opt.scriptPath.c_str(), line);
            return 2;
        }
    }

    std::optional<app::PlayerBot> bot;
    if (opt.botMinutes) {
        if (!FreshDataDir(opt.dataDir, error)) {
            std::fprintf(stderr, "shardpaws: %s\n", error.c_str());
            return 2;
        }
        if (!opt.seed) opt.seed = 1;  // bot runs repeat unless told otherwise
        bot.emplace(*opt.botMinutes, *opt.seed);
    }

    engine::Application::SetHeadless(opt.headless);
    if (!opt.dataDir.empty()) engine::Application::SetPersistentDataPath(opt.dataDir);
    const std::string cacheFolder = engine::FileUtil::Join(engine::Application::persistentDataPath(), "cache");
    engine::ui::SpriteAtlas::SetCacheFolder(cacheFolder);
    engine::ui::Font::SetCacheFolder(cacheFolder);
    engine::Application::SetContentPath(contentDir);
    // Bad designer data stops the game before anything is shown, with every problem listed.
    if (!ContentIsGood(contentDir)) return 3;
    if (opt.seed) engine::Random::InitState(*opt.seed);
    else engine::Random::InitState(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

    app::Host host(opt);
    if (!host.Start(error)) {
        std::fprintf(stderr, "shardpaws: %s\n", error.c_str());
        return 2;
    }

    // The loading screen goes straight to the window unless the run takes pictures of its frames.
    engine::RenderSystem::SetDirectInterfaceFrames(opt.screenshotPath.empty() && !(script && script->FirstLineOf("screenshot") > 0));
    game::Scenes::RegisterAll();
    engine::SceneManager::LoadScene(game::Scenes::kStartup);

    app::ScriptHost scriptHost = host.MakeScriptHost();
    std::optional<app::SoakProbe> probe;
    if (opt.probe) probe.emplace();
    int exitCode = 0;
    int64_t frame = 0;
    // Without a script, --screenshot alone runs 60 frames; headless without either runs until quit.
    std::optional<int64_t> frameBudget = opt.frames;
    if (!frameBudget && !opt.screenshotPath.empty() && !script) frameBudget = 60;

    auto last = std::chrono::steady_clock::now();
    auto frameStep = [&]() -> bool {
        if (!host.PumpEvents()) return false;  // window closed
        if (script) {
            auto status = script->Advance(scriptHost);
            if (status == app::ScriptRunner::Status::Failed) {
                std::fprintf(stderr, "shardpaws: %s\n", script->failure().c_str());
                exitCode = 1;
                return false;
            }
            if (status != app::ScriptRunner::Status::Running) return false;
        }
        if (bot && bot->Advance(scriptHost) == app::PlayerBot::Status::Done) return false;
        if (frameBudget && frame >= *frameBudget) return false;

        float dt = 1.0f / 60.0f;
        if (!opt.headless) {
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        host.BeginFrame(dt);
        engine::FrameLoop::Step(dt);
        host.EndFrame();
        ++frame;
        if (probe) probe->AfterFrame(scriptHost, dt);
        return !engine::Application::quitRequested();
    };
    auto finish = [&]() -> int {
        if (bot) bot->Finish();
        if (probe) probe->Finish(scriptHost);
        if (exitCode == 0 && !opt.screenshotPath.empty()) {
            std::string why;
            if (!host.Screenshot(opt.screenshotPath, why)) {
                std::fprintf(stderr, "shardpaws: screenshot failed: %s\n", why.c_str());
                exitCode = 1;
            }
        }
        // A page has no terminal or files to look at: the final state goes to its console.
        if (script && engine::MainLoop::drivenByPage()) std::printf("shardpaws: state %s\n", scriptHost.dump().dump().c_str());
        engine::Application::NotifyQuit();
        return exitCode;
    };
    // In a browser Run never returns and the page keeps showing the last frame.
    engine::MainLoop::Run(frameStep, finish);
    host.Stop();
    engine::FrameLoop::ResetWorld();
    return exitCode;
}
