// TextWritingEffect: the scene-wide typewriter. Types a string into a text label one 16-bit text unit
// (UTF-16 code unit) at a time (the step-by-step tutorial's messages). At most one string is being
// typed in the whole game; a new WriteText replaces the old one at once, and the label it was typing
// keeps what it showed.
//
// The label holds what has been typed so far. Rich-text tags take their units' steps like any other
// text, but a tag is never shown half-typed: until its closing '>' is typed the label stops before
// its '<'. The second unit of a surrogate pair completes the character the first one began, so a
// character outside the basic plane shows whole, one step late. The typewriter sets no visible-
// character limit, so an interrupted write leaves nothing behind that would cut a later text short.
// Does not survive scene loads.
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

    // Types `fullText` (UTF-8) into `displayText`, one unit every `overrideDefaultDelay` seconds of
    // game time (exactly -1: `delayBetweenCharacters`). The label is emptied and the first unit shows
    // at once; the routine ends one delay after the last.
    void WriteText(engine::ui::Text* displayText, std::string_view fullText, float overrideDefaultDelay = -1.0f);

    // How many bytes of `fullText` the label shows once `units` UTF-16 units have been typed: whole
    // characters only, and never an unfinished tag that `richText` would hide once complete.
    static size_t TypedPrefix(std::string_view fullText, int units, bool richText);
    // The UTF-16 length of UTF-8 `text` (a malformed byte counts as one unit).
    static int Utf16Length(std::string_view text);

    float delayBetweenCharacters = 0.1f;

    engine::RoutineHandle textWritingCor() const { return textWritingCor_; }
    bool isWriting() const { return engine::Scheduler::IsRunning(textWritingCor_); }

private:
    static engine::Routine TypeText(engine::Ref<engine::ui::Text> label, std::string fullText, float delay);

    engine::RoutineHandle textWritingCor_;
};

}  // namespace game
