#include "game/effects/TextWritingEffect.h"

#include <vector>

namespace game {

namespace {

// Longest tag the label recognises, '<' and '>' included; anything longer shows as written.
constexpr size_t kMaxTagBytes = 64;

struct Unit {
    size_t bytes;  // UTF-8 bytes of the character
    int units;     // its UTF-16 units (2 outside the basic plane)
};

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The character starting at `i`. A malformed or cut-off sequence is one byte standing for one unit,
// so every byte is counted and the walk always moves on.
Unit At(std::string_view s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    size_t len = 1;
    int units = 1;
    if (lead >= 0xC2 && lead <= 0xDF) len = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) len = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) { len = 4; units = 2; }
    if (len == 1 || i + len > s.size()) return {1, 1};
    for (size_t k = 1; k < len; ++k)
        if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return {1, 1};
    return {len, units};
}

// Whether `segment` ("<...>") is a tag the label hides or turns into a sprite, rather than text.
bool IsHiddenTag(std::string_view segment) {
    static std::vector<engine::ui::Text::Item> items;  // main thread only; kept to avoid reallocating
    engine::ui::Text::ParseRichText(segment, true, false, items);
    for (const auto& it : items)
        if (it.sprite < 0) return false;
    return true;
}

}  // namespace

void TextWritingEffect::Init() {
    persistOnSceneLoad = false;
    MonoSingleton::Init();
}

int TextWritingEffect::Utf16Length(std::string_view text) {
    int total = 0;
    for (size_t i = 0; i < text.size();) {
        const Unit u = At(text, i);
        total += u.units;
        i += u.bytes;
    }
    return total;
}

size_t TextWritingEffect::TypedPrefix(std::string_view fullText, int units, bool richText) {
    size_t end = 0;
    int used = 0;
    while (end < fullText.size()) {
        const Unit u = At(fullText, end);
        if (used + u.units > units) break;  // half a surrogate pair shows nothing yet
        used += u.units;
        end += u.bytes;
    }
    if (!richText) return end;
    // Inside an unfinished tag? Stop before its '<' if the finished tag would not show as text.
    const size_t open = fullText.substr(0, end).rfind('<');
    if (open == std::string_view::npos) return end;
    if (fullText.substr(open, end - open).find('>') != std::string_view::npos) return end;
    const size_t close = fullText.find('>', open + 1);
    if (close == std::string_view::npos || close - open >= kMaxTagBytes) return end;
    return IsHiddenTag(fullText.substr(open, close - open + 1)) ? open : end;
}

void TextWritingEffect::WriteText(engine::ui::Text* displayText, std::string_view fullText,
                                  float overrideDefaultDelay) {
    const float delay = overrideDefaultDelay == -1.0f ? delayBetweenCharacters : overrideDefaultDelay;
    engine::Scheduler::Kill(textWritingCor_);
    textWritingCor_ = {};
    if (!displayText) return;
    textWritingCor_ = StartCoroutine(TypeText(engine::Ref<engine::ui::Text>(displayText), std::string(fullText), delay));
}

engine::Routine TextWritingEffect::TypeText(engine::Ref<engine::ui::Text> label, std::string fullText, float delay) {
    engine::ui::Text* text = label.get();
    if (!text) co_return;
    text->setText("");
    const int total = Utf16Length(fullText);
    for (int typed = 1; typed <= total; ++typed) {
        text = label.get();
        if (!text) co_return;  // the label was destroyed: stop quietly
        text->setText(std::string_view(fullText).substr(0, TypedPrefix(fullText, typed, text->richText())));
        co_await engine::WaitForSeconds(delay);
    }
}

}  // namespace game
