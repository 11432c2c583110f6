#include "game/effects/TextWritingEffect.h"

namespace game {

void TextWritingEffect::Init() {
    persistOnSceneLoad = false;
    MonoSingleton::Init();
}

void TextWritingEffect::WriteText(engine::ui::Text* displayText, std::string_view fullText,
                                  float overrideDefaultDelay) {
    const float delay = overrideDefaultDelay == -1.0f ? delayBetweenCharacters : overrideDefaultDelay;
    engine::Scheduler::Kill(textWritingCor_);
    textWritingCor_ = {};
    if (!displayText) return;
    displayText->setMaxVisibleCharacters(0);
    displayText->setText(fullText);
    textWritingCor_ = StartCoroutine(TypeText(engine::Ref<engine::ui::Text>(displayText), delay));
}

engine::Routine TextWritingEffect::TypeText(engine::Ref<engine::ui::Text> label, float delay) {
    const int total = label ? label->characterCount() : 0;
    for (int shown = 1; shown <= total; ++shown) {
        engine::ui::Text* text = label.get();
        if (!text) co_return;  // the label was destroyed: stop quietly
        text->setMaxVisibleCharacters(shown);
        co_await engine::WaitForSeconds(delay);
    }
    // Fully typed: let later edits of the label show in full.
    if (engine::ui::Text* text = label.get()) text->setMaxVisibleCharacters(-1);
}

}  // namespace game
