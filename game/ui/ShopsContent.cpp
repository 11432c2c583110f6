/*
 * Fills one zone vector from two lists, egg shops first and then upgrade pads, told apart by
 * isEggShop. Fields common to both kinds go through ReadZone. An entry that is not an object, or
 * has no tier or upgrade, is skipped, so a zone's index need not match its place in the file.
 */
#include "game/ui/ShopsContent.h"

#include "game/content/ContentNode.h"

namespace game {

namespace {
constexpr size_t kMaxZones = 64;

// Passes each field's present value as the fallback, so the caller must hand in a freshly made
// zone; a reused one would carry values over from the entry before.
void ReadZone(const ContentNode& z, ShopZoneDef& out) {
    out.section = z.Int("section", out.section, 0, 63);
    out.x = z.Float("x", out.x, -100.0f, 100.0f);
    out.z = z.Float("z", out.z, 0.0f, 1000.0f);
    out.sign = z.String("sign", out.sign, 40);
    out.colour = z.Colour("colour", out.colour);
}
}  // namespace

ShopsDef ShopsContent::Read(const ContentNode& shops) {
    ShopsDef def;
    def.padRadius = shops.Float("padRadius", def.padRadius, 0.5f, 5.0f);
    def.popSpeed = shops.Float("popSpeed", def.popSpeed, 0.1f, 60.0f);
    if (shops.Require("eggShops")) {
        const size_t n = shops.List("eggShops", kMaxZones);
        for (size_t i = 0; i < n; ++i) {
            const ContentNode z = shops["eggShops"][i];
            if (!z.ExpectObject() || !z.Require("tier")) continue;
            ShopZoneDef zone;
            zone.tier = z.Enum("tier", zone.tier, "pet tier");
            ReadZone(z, zone);
            def.zones.push_back(zone);
        }
    }
    if (shops.Require("upgradePads")) {
        const size_t n = shops.List("upgradePads", kMaxZones);
        for (size_t i = 0; i < n; ++i) {
            const ContentNode z = shops["upgradePads"][i];
            if (!z.ExpectObject() || !z.Require("upgrade")) continue;
            ShopZoneDef zone;
            // The struct starts out as an egg shop, so without this line a pad would pass for a
            // Common egg shop.
            zone.isEggShop = false;
            zone.upgrade = z.Enum("upgrade", zone.upgrade, "upgrade type");
            ReadZone(z, zone);
            def.zones.push_back(zone);
        }
    }
    return def;
}

}  // namespace game
