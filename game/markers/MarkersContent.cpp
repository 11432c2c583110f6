/*
 * Reads the marker settings over the defaults of MarkersDef, so an absent kind keeps its built-in
 * look. Sprite names are checked here, while the file is being read, and an unknown one is
 * reported and the default kept.
 */
#include "game/markers/MarkersContent.h"

#include "game/content/ContentNode.h"
#include "game/ui/widgets/LayoutReader.h"

namespace game {

namespace {
void ReadSprite(const ContentNode& kind, const char* key, std::string& out, bool tierEggAllowed) {
    const std::string name = kind.String(key, out, 64);
    // The current value is the fallback, so an equal name means the key is absent or repeats the
    // default, and there is nothing to check.
    if (name == out) return;
    if ((tierEggAllowed && name == MarkersDef::kTierEgg) || LayoutReader::IsSprite(name))
        out = name;
    else
        kind[key].Unknown("sprite", name);
}

void ReadKind(const ContentNode& kinds, const char* key, MarkerKindDef& out, bool tiered) {
    const ContentNode kind = kinds[key];
    if (!kind.present()) return;
    if (!kind.ExpectObject()) return;
    ReadSprite(kind, "icon", out.icon, tiered);
    ReadSprite(kind, "arrow", out.arrow, false);
    out.arrowColour = kind.Colour("arrowColour", out.arrowColour);
    // For the other kinds tierColour keeps its default, false, so their arrows use arrowColour.
    if (tiered) out.tierColour = kind.Bool("tierColour", out.tierColour);
}
}  // namespace

MarkersDef MarkersContent::Read(const ContentNode& file) {
    MarkersDef def;
    def.maxMarkers = file.Int("maxMarkers", def.maxMarkers, 0, 64);
    def.poolSize = file.Int("poolSize", def.poolSize, 0, 64);
    const ContentNode kinds = file["kinds"];
    if (kinds.present() && kinds.ExpectObject()) {
        ReadKind(kinds, "eggShop", def.eggShop, true);
        ReadKind(kinds, "upgradeDamage", def.upgradeDamage, false);
        ReadKind(kinds, "upgradeMagnet", def.upgradeMagnet, false);
        ReadKind(kinds, "rewardPlatform", def.rewardPlatform, true);
        ReadKind(kinds, "door", def.door, false);
    }
    return def;
}

}  // namespace game
