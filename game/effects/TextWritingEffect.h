// TextWritingEffect: the scene-wide typewriter. Types a string into a text label one character at a
// time (the step-by-step tutorial's messages). At most one string is being typed in the whole game; a
// new WriteText replaces the old one at once, and the label it was typing keeps what it showed.
//
// The label is given its whole text at once and its visible character count grows, so the words sit
// where they will end up (no re-wrapping while typing) and rich-text tags are never shown half-typed.
// A character is one visible glyph or inline sprite. Does not survive scene loads.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/MonoSingleton.h"

namespace game {

class TextWritingEffect : public MonoSingleton<TextWritingEffect> {
public:
    static constexpr const char* kClassName = "TextWritingEffect";

    void Init() override;

    // Types `fullText` into `displayText`, one character every `overrideDefaultDelay` seconds of game
    // time (exactly -1: `delayBetweenCharacters`). The first character shows at once; the routine
    // ends one delay after the last.
    void WriteText(engine::ui::Text* displayText, std::string_view fullText, float overrideDefaultDelay = -1.0f);

    float delayBetweenCharacters = 0.1f;

    engine::RoutineHandle textWritingCor() const { return textWritingCor_; }
    bool isWriting() const { return engine::Scheduler::IsRunning(textWritingCor_); }

private:
    static engine::Routine TypeText(engine::Ref<engine::ui::Text> label, float delay);

    engine::RoutineHandle textWritingCor_;
};

}  // namespace game
