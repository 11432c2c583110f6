/*
 * Starts the analytics and social services, waits out a short delay, loads the game scene and then
 * fits the camera's field of view to the screen. Configure has to run before Start, because Start
 * passes on the social IDs and starts the routine that reads the delay. The object must outlive
 * the scene change, as that routine goes on after the load. The biome methods send progression
 * events and can be called on their own.
 */
#include "game/session/SessionManager.h"

#include <map>

#include "engine/core/SceneManager.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SocialService.h"
#include "game/characters/CameraController.h"
#include "game/content/ContentReader.h"

namespace game {

namespace {
// A 9:16 portrait screen gets exactly the base field of view.
constexpr float kBaseAspect = 0.5625f;
}  // namespace

// Most reads pass the member's present value as the fallback, so the defaults live in the class;
// the two social IDs fall back to empty strings.
void SessionManager::Configure(const ContentReader& s) {
    shouldUseSDK = s.Bool("session.shouldUseSDK", shouldUseSDK);
    SOCIAL_APP_ID = s.String("session.socialAppId", "");
    SOCIAL_CLIENT_TOKEN = s.String("session.socialClientToken", "");
    shouldAdaptCamera = s.Bool("session.shouldAdaptCamera", shouldAdaptCamera);
    // Goes through the setter so that the value from the file is held to 0..2 seconds like any
    // other: 5 becomes 2.
    setSceneTransitionDelayTime(s.Float("session.sceneTransitionDelayTime", sceneTransitionDelayTime));
    defaultCamSize = s.Float("session.defaultCamSize", defaultCamSize);
    iPhoneXSeriesCamSize = s.Float("session.iPhoneXSeriesCamSize", iPhoneXSeriesCamSize);
    iPadSeriesCamSize = s.Float("session.iPadSeriesCamSize", iPadSeriesCamSize);
    baseAndroidCameraSize = s.Float("session.baseAndroidCameraSize", baseAndroidCameraSize);
    minAndroidCameraSize = s.Float("session.minAndroidCameraSize", minAndroidCameraSize);
    maxAndroidCameraSize = s.Float("session.maxAndroidCameraSize", maxAndroidCameraSize);
}

void SessionManager::setSceneTransitionDelayTime(float seconds) {
    sceneTransitionDelayTime = engine::Mathf::Clamp(seconds, 0.0f, 2.0f);
}

void SessionManager::Start() {
    engine::Application::setTargetFrameRate(kTargetFrameRate);
    engine::AnalyticsService::Initialize();
    engine::SocialInitOptions options;
    options.cookie = true;
    options.logging = true;
    options.status = true;
    options.webMarkup = false;
    options.frictionlessRequests = true;
    options.authResponse.reset();
    options.locale = "en_US";
    // Nothing waits for the social start-up: no hide and no completion callback.
    engine::SocialService::Initialize(SOCIAL_APP_ID, SOCIAL_CLIENT_TOKEN, std::move(options));
    // The routine runs across later frames, so Start returns without waiting for the delay or the
    // load.
    StartCoroutine(SceneTransitionRoutine());
}

// True once no load is pending and a scene with the game's build index has finished loading. A
// scene can be in the list while still loading, so finding its index is not enough.
bool SessionManager::GameSceneLoaded() {
    if (engine::SceneManager::isLoadPending()) return false;
    for (int32_t i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (scene && scene->buildIndex() == kGameSceneIndex && !scene->isLoading()) return true;
    }
    return false;
}

// Delay, load, wait, camera: the order matters, because the camera is looked up through
// CameraController::instance(), and the routine polls once a frame until the game scene is there
// to provide it.
engine::Routine SessionManager::SceneTransitionRoutine() {
    co_await engine::WaitForSeconds(sceneTransitionDelayTime);
    // The engine replaces the loaded scenes at the end of this frame; this object survives.
    engine::SceneManager::LoadScene(kGameSceneIndex);
    while (!GameSceneLoaded()) co_await engine::NextFrame();
    if (shouldAdaptCamera) AdaptCameraToDevice();
}

// Scales the base value by how much narrower or wider the screen is than 9:16, then holds it
// between the two limits.
float SessionManager::FitFieldOfView(float width, float height, float baseSize, float minSize, float maxSize) {
    // A zero-height (minimised) window has no shape to fit: keep the base value.
    const float aspect = height > 0.0f ? width / height : kBaseAspect;
    // With a base of 60, a 900 by 2000 screen has aspect 0.45 and gets 60 * 1.25 = 75, while a 3:4
    // screen gets 60 * 0.75 = 45, before the limits. A zero width keeps the base and avoids a
    // division by zero.
    float fov = aspect > 0.0f ? baseSize * (kBaseAspect / aspect) : baseSize;
    if (fov < minSize) fov = minSize;
    else if (fov > maxSize) fov = maxSize;
    return fov;
}

void SessionManager::AdaptCameraToDevice() {
    // The sizes are cast to float first; dividing whole numbers would turn a portrait aspect into
    // 0. The same three Android sizes serve whatever the device.
    const float fov = FitFieldOfView(static_cast<float>(engine::Screen::width()),
                                     static_cast<float>(engine::Screen::height()), baseAndroidCameraSize,
                                     minAndroidCameraSize, maxAndroidCameraSize);
    // Without a camera controller nothing is changed.
    if (CameraController* cam = CameraController::instance()) cam->SetCameraFOV(fov);
}

// Gives "biome_3" for 3. The start and finish events share it, so both name a biome the same way.
std::string SessionManager::BiomeName(int32_t biomeID) { return "biome_" + std::to_string(biomeID); }

void SessionManager::LogBiomeStarted(int32_t biomeID) {
    engine::AnalyticsService::NewProgressionEvent(engine::ProgressionStatus::Start, "BIOME_START",
                                                  BiomeName(biomeID));
}

void SessionManager::LogBiomeCompleted(int32_t biomeID) {
    engine::AnalyticsService::NewProgressionEvent(engine::ProgressionStatus::Complete, "BIOME_FINISH",
                                                  BiomeName(biomeID), 1);
}

void SessionManager::LogGameStarted(int32_t /*lvl*/, int32_t _chapterID, int32_t _levelID) {
    if (!shouldUseSDK) return;
    const std::map<std::string, int32_t> fields{{"chapter_ID", _chapterID}, {"level_ID", _levelID}};
    (void)fields;  // no event takes these fields yet
}

void SessionManager::LogGameEnded(int32_t /*lvl*/, bool /*didWin*/, int32_t /*score*/, int32_t _chapterID,
                                  int32_t _levelID) {
    if (!shouldUseSDK) return;
    const std::map<std::string, int32_t> fields{{"chapter_ID", _chapterID}, {"level_ID", _levelID}};
    (void)fields;
}

void SessionManager::LogTrainStationReached(int32_t currentStationIndex, int32_t _chapterID, int32_t _levelID) {
    const std::map<std::string, int32_t> fields{
        {"station_ID", currentStationIndex}, {"chapter_ID", _chapterID}, {"level_ID", _levelID}};
    (void)fields;
}

void SessionManager::OnApplicationQuit() {
    // Replaces the shared quit step on purpose: the registration survives the quit notice.
    engine::PlayerPrefs::SetInt(KEY_FIRST_GAME, 0);
}

}  // namespace game
