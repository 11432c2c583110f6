/*
 * Starts from the built-in values of WorldDef and hands them, with the allowed range or length, to
 * the reader of each field. Rules that tie fields together run after the single reads: the haze
 * must end beyond its start, the land and hill colours follow colours read just before them, and
 * the door must fit the sections, which is why sections are read before the door. The result has
 * at least one section, and both of a section's kind lists hold at least one entry.
 */
#include "game/world/WorldContent.h"

#include <algorithm>
#include <string>

#include "game/content/ContentNode.h"

namespace game {

namespace {
// A list of prop kinds under `key`; absent keeps `kinds`. Hills and fences belong beyond the walls:
// inside them (`inside`) they would stand in the play field, so they are refused there.
void ReadKinds(const ContentNode& section, std::string_view key, bool inside, std::vector<PropKind>& kinds) {
    const ContentNode list = section[key];
    if (!list.present()) return;
    const size_t n = section.List(key, WorldDef::kMaxKindsListed);
    // Gathered aside so that `kinds` is replaced only when at least one entry was accepted. In
    // "props", ["Tree", "Hill"] gives just Tree, while ["Hill"] alone leaves the default four
    // kinds in place.
    std::vector<PropKind> read;
    for (size_t i = 0; i < n; ++i) {
        const ContentNode entry = list[i];
        std::string name;
        if (!entry.AsString(name, 32)) continue;
        const auto kind = EnumNames<PropKind>::Find(name);
        if (!kind) {
            entry.Unknown("prop kind", name);
            continue;
        }
        if (inside && (*kind == PropKind::Hill || *kind == PropKind::Fence)) {
            entry.Report(ContentNode::Quote(name) + " stands only beyond the walls (list it under \"scenery\")");
            continue;
        }
        read.push_back(*kind);
    }
    // Reported for a list written as []; one whose names were all refused is not empty and keeps
    // the defaults without this message.
    if (list.isArray() && list.value()->empty()) list.Report("needs at least one kind");
    if (!read.empty()) kinds = std::move(read);
}
}  // namespace

WorldDef WorldContent::Read(const ContentNode& world) {
    WorldDef def;
    def.startZ = world.Float("startZ", def.startZ, -10000.0f, 10000.0f);
    def.wallHeight = world.Float("wallHeight", def.wallHeight, 0.1f, 100.0f);
    // The upper bound stays below zero so that a body resting on ground at y = 0 does not count as
    // fallen.
    def.killHeight = world.Float("killHeight", def.killHeight, -10000.0f, -0.01f);
    def.propsPerSection = world.Int("propsPerSection", def.propsPerSection, 0, WorldDef::kMaxPropsPerSection);
    def.tuftsPerSection = world.Int("tuftsPerSection", def.tuftsPerSection, 0, WorldDef::kMaxPropsPerSection);
    def.tileSize = world.Float("tileSize", def.tileSize, 0.5f, 100.0f);
    def.sceneryPerSide = world.Int("sceneryPerSide", def.sceneryPerSide, 0, WorldDef::kMaxPropsPerSection);
    def.sceneryDepth = world.Float("sceneryDepth", def.sceneryDepth, 10.0f, 2000.0f);
    def.skyBlend = world.Float("skyBlend", def.skyBlend, 0.0f, 1000.0f);
    def.propClearance = world.Float("propClearance", def.propClearance, 0.0f, 10.0f);
    if (const ContentNode fog = world["fog"]; fog.present() && fog.ExpectObject()) {
        def.fogStart = fog.Float("start", def.fogStart, 0.0f, 10000.0f);
        def.fogEnd = fog.Float("end", def.fogEnd, 0.0f, 10000.0f);
        if (def.fogEnd <= def.fogStart) {
            fog.Report("end", "must lie beyond start (" + ContentNode::Number(def.fogStart) + ")");
            // Both values can be in range and still be crossed, also when only one is given: start
            // 120 against the default end of 100 ends up as 121.
            def.fogEnd = def.fogStart + 1.0f;
        }
    }
    if (world.Require("sections")) {
        const size_t n = world.List("sections", WorldDef::kMaxSections);
        if (world["sections"].isArray() && world["sections"].value()->empty())
            world["sections"].Report("needs at least one section");
        for (size_t i = 0; i < n; ++i) {
            const ContentNode s = world["sections"][i];
            SectionDef sec;
            // Counted from 1 and set before the object check, because an entry that is not an
            // object still becomes a default section and so keeps its place in the row.
            sec.name = "Section " + std::to_string(i + 1);
            if (s.ExpectObject()) {
                sec.name = s.String("name", sec.name, 64);
                sec.length = s.Float("length", sec.length, 1.0f, 1000.0f);
                sec.width = s.Float("width", sec.width, 2.0f, 1000.0f);
                sec.ground = s.Colour("ground", sec.ground);
                sec.edge = s.Colour("edge", sec.edge);
                sec.accent = s.Colour("accent", sec.accent);
                sec.petUnlockTarget = s.Int("petUnlockTarget", sec.petUnlockTarget, 0, 100000);
                if (const ContentNode sky = s["sky"]; sky.present() && sky.ExpectObject()) {
                    sec.skyTop = sky.Colour("top", sec.skyTop);
                    sec.skyHorizon = sky.Colour("horizon", sec.skyHorizon);
                }
                // The land outside follows the section's edge colour unless the designers set it.
                sec.outside = s.Colour("outside", engine::Shade(sec.edge, 0.95f));
                // Must follow the read of `outside`: a section that sets only its edge colour
                // shifts both the land and the hills with it.
                sec.hills = s.Colour("hills", engine::Shade(sec.outside, 0.9f));
                ReadKinds(s, "props", true, sec.props);
                ReadKinds(s, "scenery", false, sec.scenery);
            }
            def.sections.push_back(sec);
        }
    }
    if (def.sections.empty()) def.sections.push_back(SectionDef{"Section 1"});
    if (const ContentNode door = world["door"]; door.present() && door.ExpectObject()) {
        def.door.width = door.Float("width", def.door.width, 1.5f, 100.0f);
        def.door.frame = door.Colour("frame", def.door.frame);
        def.door.barrier = door.Colour("barrier", def.door.barrier);
        def.door.glow = door.Colour("glow", def.door.glow);
        def.door.label = door.Colour("label", def.door.label);
        def.door.labelSize = door.Float("labelSize", def.door.labelSize, 16.0f, 400.0f);
        def.door.caption = door.String("caption", def.door.caption, 24);
        def.door.captionSize = door.Float("captionSize", def.door.captionSize, 12.0f, 200.0f);
    }
    // A door must leave gate wall on both sides of it.
    for (size_t i = 1; i < def.sections.size(); ++i)
        if (def.door.width > def.sections[i].width - 1.0f) {
            world["door"].Report("width", "is wider than section " + std::to_string(i) + " (" +
                                              ContentNode::Number(def.sections[i].width) + ") allows, less 1");
            // Later sections are checked against the width as already narrowed, so the door ends
            // up fitting the narrowest: 5 becomes 4 at a section 5 wide, then 3 at one 4 wide. The
            // floor of 1.5 is the least width the reader accepts; at the narrowest section, 2
            // wide, it still leaves 0.25 of wall on each side.
            def.door.width = std::max(1.5f, def.sections[i].width - 1.0f);
        }
    return def;
}

}  // namespace game
