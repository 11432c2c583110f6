/*
 * Runs the session manager through a small start-up scene and a game scene, and checks the camera
 * fit, the start of the services, the biome events, the quit flag and the reading of its content.
 * The scene tests set two static knobs and the screen size, register the scenes, load scene 0 and
 * then step frames until the manager has moved on to scene 1. The scene builder reads the knobs
 * when scene 0 is built, so they have to be set before the load. The remaining fixture tests need
 * no scenes and put the manager on a bare object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SocialService.h"
#include "engine/render/Camera.h"
#include "game/characters/CameraController.h"
#include "game/content/ContentReader.h"
#include "game/session/SessionManager.h"
#include "tests/game/characters/CharacterTestSupport.h"

using namespace engine;
using game::CameraController;
using game::ContentReader;
using game::SessionManager;

namespace {

// Lies below the fitted range of 60 to 65, so reading 50 means that nothing has fitted the camera
// yet.
constexpr float kSceneFov = 50.0f;

class SessionTest : public game::testing::CharacterWorldTest {
protected:
    // The knobs are static because the scene builders capture nothing. Their values outlive a
    // test, so each scene test sets both.
    static inline float delay = 0.0f;
    static inline bool adapt = true;

    // Scene 0 holds the session manager; scene 1 a camera rig whose camera the scene sets to 50°.
    void RegisterScenes() {
        SceneManager::RegisterScene(0, "Startup", [](Scene&) {
            GameObject* go = GameObject::Create("SessionManager");
            // Kept inactive until Configure has run, so the manager wakes with the content's
            // values and not its defaults.
            go->SetActive(false);
            auto* s = go->AddComponent<SessionManager>();
            nlohmann::json doc = nlohmann::json::parse(R"({"session": {
                "socialAppId": "app-123", "socialClientToken": "sekrit-token-value",
                "baseAndroidCameraSize": 60, "minAndroidCameraSize": 60, "maxAndroidCameraSize": 65}})");
            // The knobs are written into the parsed document because the raw string cannot take
            // them.
            doc["session"]["sceneTransitionDelayTime"] = delay;
            doc["session"]["shouldAdaptCamera"] = adapt;
            s->Configure(ContentReader("settings", doc));
            go->SetActive(true);
        });
        SceneManager::RegisterScene(1, "Game", [](Scene&) {
            GameObject* rig = GameObject::Create("CameraRig");
            rig->AddComponent<CameraController>();
            GameObject* cam = GameObject::Create("Main Camera", rig->transform());
            cam->AddComponent<Camera>()->fieldOfView = kSceneFov;
        });
    }
    // The 0 is a place in the list of loaded scenes, not a build index: after the game scene has
    // loaded, the same call gives index 1. With no scene there the result is -1.
    static int LoadedIndex() {
        Scene* s = SceneManager::GetSceneAt(0);
        return s ? s->buildIndex() : -1;
    }
    // Gives -1 when no camera exists, which no expected value matches.
    static float SceneFov() {
        Camera* c = SceneManager::FindObjectOfType<Camera>();
        return c ? c->fieldOfView : -1.0f;
    }
};

TEST(SessionFitTest, FieldOfViewFollowsTheScreenShapeWithinItsBounds) {
    // The expected values match the base of 60 scaled by height over width, relative to 1920 over
    // 1080, then bounded. 1080x2000 gives 60 * 2000 / 1920 = 62.5; 1080x2400 gives 75, cut to 65;
    // 1536x2048 gives 45, raised to 60.
    struct Case {
        float w, h, fov;
    } cases[] = {{1080, 1920, 60}, {1080, 2400, 65}, {1536, 2048, 60}, {1080, 2000, 62.5f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SessionManager::FitFieldOfView(c.w, c.h, 60, 60, 65), c.fov) << c.w << "x" << c.h;
    // The minimum is tested first: an inverted range yields the minimum.
    EXPECT_FLOAT_EQ(SessionManager::FitFieldOfView(1080, 1920, 60, 70, 65), 70);
}

TEST_F(SessionTest, StartCapsFrameRateStartsServicesAndLoadsTheGameSceneWithAFittedCamera) {
    delay = 1.0f;
    adapt = true;
    Screen::SetSize(1080, 2400);
    RegisterScenes();
    // Opened before the load, so the messages of the start-up itself are searched for the token
    // too.
    LogCapture cap(true);
    SceneManager::LoadScene(0);
    Frames(1);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_TRUE(AnalyticsService::isInitialized());
    ASSERT_TRUE(SocialService::isInitialized());
    const SocialInitRecord& r = SocialService::record();
    EXPECT_EQ(r.appId, "app-123");
    EXPECT_EQ(r.clientToken, "sekrit-token-value");
    EXPECT_TRUE(r.options.cookie && r.options.logging && r.options.status && r.options.frictionlessRequests);
    EXPECT_FALSE(r.options.webMarkup);
    EXPECT_FALSE(r.options.authResponse.has_value());
    EXPECT_EQ(r.options.locale, "en_US");
    EXPECT_FALSE(r.options.onHide || r.options.onInitComplete);
    // The token never reaches the log.
    for (const LogEntry& e : cap.entries()) EXPECT_EQ(e.message.find("sekrit"), std::string::npos) << e.message;
    // The token is 18 characters long: the log tells that one was set, and its length, but not its
    // text.
    EXPECT_TRUE(cap.Contains("[redacted, 18 chars]"));

    Frames(58);  // just under a second of game time
    EXPECT_EQ(LoadedIndex(), 0);
    // Steps over the one-second mark and leaves room for the load, which happens at the end of a
    // frame.
    Frames(3);
    ASSERT_EQ(LoadedIndex(), 1);
    // The fit comes a frame after the load, so the camera is read only after one more step.
    Frames(1);
    EXPECT_FLOAT_EQ(SceneFov(), 65.0f);
    // The manager survived the load and is still the registered one.
    ASSERT_NE(SceneManager::FindObjectOfType<SessionManager>(), nullptr);
    EXPECT_EQ(SessionManager::instance(), SceneManager::FindObjectOfType<SessionManager>());
}

TEST_F(SessionTest, ZeroDelayLoadsOneFrameAfterTheStartStep) {
    delay = 0.0f;
    adapt = true;
    Screen::SetSize(1536, 2048);
    RegisterScenes();
    SceneManager::LoadScene(0);
    Frames(1);  // start step: the routine waits its zero seconds
    EXPECT_EQ(LoadedIndex(), 0);
    // Even a wait of zero seconds gives the frame back, so no load has been asked for yet.
    EXPECT_FALSE(SceneManager::isLoadPending());
    Frames(1);  // the load is asked for and happens at the end of this frame
    EXPECT_EQ(LoadedIndex(), 1);
    // The load comes at the end of the frame, so the new camera still has the scene's own value.
    EXPECT_FLOAT_EQ(SceneFov(), kSceneFov);
    Frames(1);  // first frame with the game scene up: the camera is fitted
    EXPECT_FLOAT_EQ(SceneFov(), 60.0f);
}

TEST_F(SessionTest, WithoutAdaptingTheCameraKeepsTheScenesFieldOfView) {
    delay = 0.0f;
    adapt = false;
    Screen::SetSize(1080, 2400);
    RegisterScenes();
    SceneManager::LoadScene(0);
    // More frames than the load and the fit take with no delay. A fit on this tall screen would
    // give 65, so 50 shows that it was left out.
    Frames(5);
    ASSERT_EQ(LoadedIndex(), 1);
    EXPECT_FLOAT_EQ(SceneFov(), kSceneFov);
}

TEST_F(SessionTest, BiomeEventsCarryTheirStatusStringsAndScore) {
    GameObject::Create("Session")->AddComponent<SessionManager>();
    SessionManager* s = SessionManager::instance();
    LogCapture cap;
    s->LogBiomeStarted(0);
    s->LogBiomeCompleted(2);

    auto lines = FileUtil::ReadAll(AnalyticsService::eventsPath());
    ASSERT_TRUE(lines.has_value());
    std::vector<nlohmann::json> events;
    std::string text(lines->begin(), lines->end());
    size_t start = 0;
    // Every event is one JSON object closed by a newline. A last line without its newline would
    // not be parsed, and the count below would fall short.
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        events.push_back(nlohmann::json::parse(text.substr(start, nl - start)));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["status"], "Start");
    EXPECT_EQ(events[0]["progression"], nlohmann::json::array({"BIOME_START", "biome_0"}));
    EXPECT_TRUE(events[0]["score"].is_null());
    EXPECT_EQ(events[1]["status"], "Complete");
    EXPECT_EQ(events[1]["progression"], nlohmann::json::array({"BIOME_FINISH", "biome_2"}));
    // The score is 1 for biome 2, so it is not the biome's index. A start event carries null
    // instead.
    EXPECT_EQ(events[1]["score"], 1);
    const std::string time = events[1]["time"];
    // 24 characters ending in Z fit a UTC time with milliseconds, YYYY-MM-DDTHH:MM:SS.mmmZ.
    EXPECT_EQ(time.size(), 24u);
    EXPECT_EQ(time.back(), 'Z');
    // Both are logged as well.
    EXPECT_TRUE(cap.Contains("\"biome_0\""));
    EXPECT_TRUE(cap.Contains("\"biome_2\""));
}

TEST_F(SessionTest, AnUnwritableEventsFileIsLoggedAndPlayGoesOn) {
    // A folder where the file should be makes every append fail.
    std::filesystem::create_directories(AnalyticsService::eventsPath());
    LogCapture cap;
    EXPECT_FALSE(AnalyticsService::NewProgressionEvent(ProgressionStatus::Fail, "BIOME_START", "biome_1"));
    EXPECT_TRUE(cap.Contains("Analytics: cannot append", LogLevel::Error));
    // The event counts even though its line could not be written.
    EXPECT_EQ(AnalyticsService::eventCount(), 1);
    std::filesystem::remove_all(AnalyticsService::eventsPath());
    // The list of progression parts ends at the first empty one, so the part after it is left out
    // as well.
    EXPECT_TRUE(AnalyticsService::NewProgressionEvent(ProgressionStatus::Fail, "BIOME_START", "", "ignored"));
    EXPECT_EQ(nlohmann::json::parse(AnalyticsService::lastEventLine())["progression"],
              nlohmann::json::array({"BIOME_START"}));
}

TEST_F(SessionTest, QuitStoresTheFlagAndKeepsTheRegistration) {
    GameObject::Create("Session")->AddComponent<SessionManager>();
    SessionManager* s = SessionManager::instance();
    Application::NotifyQuit();
    EXPECT_TRUE(PlayerPrefs::HasKey("first_game"));
    // The fallback of 7 differs from the stored 0, so a missing value could not pass for it.
    EXPECT_EQ(PlayerPrefs::GetInt("first_game", 7), 0);
    LogCapture cap;
    EXPECT_EQ(SessionManager::instance(), s);
    EXPECT_EQ(cap.entries().size(), 0u);
}

TEST_F(SessionTest, ContentSetsTheFieldsAndClampsTheDelay) {
    GameObject* go = GameObject::Create("Session");
    // The object stays inactive for the whole test: only the reading of content is checked, not
    // the start-up.
    go->SetActive(false);
    auto* s = go->AddComponent<SessionManager>();
    s->Configure(ContentReader("settings", nlohmann::json::parse(
        R"({"session": {"socialAppId": "id-9", "sceneTransitionDelayTime": 7, "shouldAdaptCamera": false,
            "baseAndroidCameraSize": 58, "shouldUseSDK": true}})")));
    EXPECT_EQ(s->socialAppId(), "id-9");
    // The content asks for 7 seconds and the manager keeps 2.
    EXPECT_FLOAT_EQ(s->sceneTransitionDelayTime, 2.0f);
    EXPECT_FALSE(s->shouldAdaptCamera);
    EXPECT_FLOAT_EQ(s->baseAndroidCameraSize, 58.0f);
    // The content does not name this key, so the field keeps its default.
    EXPECT_FLOAT_EQ(s->maxAndroidCameraSize, 65.0f);
    EXPECT_TRUE(s->shouldUseSDK);
    s->ToggleSameSession(true);
    EXPECT_TRUE(s->isSameSession());
}

}  // namespace
