// SessionManager: the manager of the start-up scene. Its start step caps the frame rate, starts the
// analytics and social services, waits `sceneTransitionDelayTime`, loads the game scene and, once
// that scene is up, fits the camera's field of view to the screen shape. It survives the load and
// then reports the world sections ("biomes") started and completed as analytics progression events.
// Its quit step is its own: it stores "first_game" = 0 and keeps the registration.
//
// Wiring: the start-up scene builder adds it and calls Configure(settings) (or the setters) before
// the scene wakes up; the identifiers come from content data.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/routines/Routine.h"
#include "game/core/MonoSingleton.h"

namespace game {

class ContentReader;

class SessionManager : public MonoSingleton<SessionManager> {
public:
    static constexpr const char* kClassName = "SessionManager";
    static constexpr int kTargetFrameRate = 60;
    static constexpr int32_t kGameSceneIndex = 1;
    static constexpr const char* KEY_FIRST_GAME = "first_game";

    // ---- designer fields ---------------------------------------------------------------------
    bool shouldUseSDK = false;           // gates the custom fields of LogGameStarted / LogGameEnded
    bool shouldAdaptCamera = true;       // fit the camera after the game scene has loaded
    float sceneTransitionDelayTime = 1.0f;  // seconds before loading the game scene (0..2)
    float defaultCamSize = 62.0f;        // values for another platform; the fitting ignores them
    float iPhoneXSeriesCamSize = 62.0f;
    float iPadSeriesCamSize = 62.0f;
    float baseAndroidCameraSize = 60.0f;  // field of view for a 9:16 screen, degrees
    float minAndroidCameraSize = 60.0f;   // bounds of the fitted field of view
    float maxAndroidCameraSize = 65.0f;

    // Reads every field above and the social identifiers from settings "session.*".
    void Configure(const ContentReader& settings);
    void setSocialAppId(std::string_view id) { SOCIAL_APP_ID = id; }
    void setSocialClientToken(std::string_view token) { SOCIAL_CLIENT_TOKEN = token; }
    void setSceneTransitionDelayTime(float seconds);  // clamped to 0..2
    const std::string& socialAppId() const { return SOCIAL_APP_ID; }

    // ---- operations --------------------------------------------------------------------------
    // Analytics Start "BIOME_START" / "biome_<id>".
    void LogBiomeStarted(int32_t biomeID);
    // Analytics Complete "BIOME_FINISH" / "biome_<id>", score 1.
    void LogBiomeCompleted(int32_t biomeID);
    // Reserved level events: they build their custom fields and send nothing.
    void LogGameStarted(int32_t lvl, int32_t _chapterID, int32_t _levelID);
    void LogGameEnded(int32_t lvl, bool didWin, int32_t score, int32_t _chapterID, int32_t _levelID);
    // Fits CameraController's field of view to the screen now.
    void AdaptCameraToDevice();
    void ToggleSameSession(bool sessionStatus) { isSameSession_ = sessionStatus; }
    bool isSameSession() const { return isSameSession_; }

    // The fitted field of view for a screen of width x height pixels.
    static float FitFieldOfView(float width, float height, float baseSize, float minSize, float maxSize);
    // The biome progression string, "biome_<id>".
    static std::string BiomeName(int32_t biomeID);

protected:
    void Start() override;
    void OnApplicationQuit() override;

private:
    void LogTrainStationReached(int32_t currentStationIndex, int32_t _chapterID, int32_t _levelID);
    engine::Routine SceneTransitionRoutine();
    static bool GameSceneLoaded();

    std::string SOCIAL_APP_ID;
    std::string SOCIAL_CLIENT_TOKEN;
    bool sdksInited = false;        // carried for the scene; no behaviour
    bool loggedSessionEnd = false;  // carried for the scene; no behaviour
    bool isSameSession_ = false;
};

}  // namespace game
