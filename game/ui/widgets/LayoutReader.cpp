/*
 * Reads layout and style JSON into checked LayoutNode trees, and checks the same files at start
 * without building anything. Both routes go through ReadScreen and NodeReader; they differ in
 * where a Reporter sends problems and in whether sprites are looked up. Styles must be read first,
 * since elements merge them in and colours may name palette entries. A bad value is reported and
 * dropped so that its default applies, while an element without a usable name or kind is left out
 * with its subtree. Check then compares the tree with the names, parts and params that code needs.
 */
#include "game/ui/widgets/LayoutReader.h"

#include <array>
#include <cmath>

#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Sprites.h"
#include "game/art/GameSprites.h"
#include "game/content/ContentNode.h"
#include "game/ui/widgets/WidgetKinds.h"

namespace game {

using nlohmann::json;

namespace {

std::string Quote(std::string_view s) {
    // Content text goes into the log: keep it on one line and printable.
    std::string out = "\"";
    // The cast matters: where char is signed, the bytes of accented letters are negative and would
    // count as control characters. Text beyond 80 bytes is cut and marked with dots.
    for (char c : s.substr(0, 80)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (s.size() > 80) out += "...";
    return out + "\"";
}

// The order must match the TextAnchor enumerators, because ReadValue casts the index found here
// straight to the enum.
const char* kAlignNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                             "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

bool Finite(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// The length must be exactly n, and n at most 4, the size of the buffer. Slots beyond n are zero,
// and `out` is written only once every component has passed.
bool ReadVec(const json& v, size_t n, engine::Vector4& out) {
    if (!v.is_array() || v.size() != n) return false;
    float f[4] = {};
    for (size_t i = 0; i < n; ++i) {
        if (!Finite(v[i])) return false;
        f[i] = v[i].get<float>();
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

// "#RRGGBB[AA]", [r, g, b(, a)] in 0..1, or a palette name; objects add "alpha" and "shade".
bool ReadColourValue(const json& v, const LayoutStyles* styles, engine::Color& out, std::string& why) {
    // A leading '#' settles it: a malformed hex colour fails here and is not tried as a palette
    // name. Without styles every other name is unknown.
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (!s.empty() && s[0] == '#') {
            if (ContentReader::ParseColour(s, out)) return true;
            why = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
            return false;
        }
        if (styles) {
            if (auto it = styles->colours.find(s); it != styles->colours.end()) {
                out = it->second;
                return true;
            }
        }
        why = "unknown colour " + Quote(s);
        return false;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1, so [1, 0.5, 0] is an opaque orange.
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!Finite(v[i]) || v[i].get<float>() < 0.0f || v[i].get<float>() > 1.0f) {
                why = "expected colour components 0..1";
                return false;
            }
            c[i] = v[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    // The inner colour may take any of the accepted forms, another object included. Alpha is
    // applied before shade, whatever their order in the file. When either of them fails, `out`
    // already holds the inner colour, so callers may use it only after a true result.
    if (v.is_object() && v.contains("colour")) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it.key() != "colour" && it.key() != "alpha" && it.key() != "shade") {
                why = "unknown key " + Quote(it.key()) + " in a colour (colour, alpha, shade)";
                return false;
            }
        }
        if (!ReadColourValue(v["colour"], styles, out, why)) return false;
        if (auto a = v.find("alpha"); a != v.end()) {
            if (!Finite(*a) || a->get<float>() < 0.0f || a->get<float>() > 1.0f) {
                why = "alpha must be 0..1";
                return false;
            }
            out = engine::WithAlpha(out, a->get<float>());
        }
        if (auto k = v.find("shade"); k != v.end()) {
            if (!Finite(*k) || k->get<float>() < 0.0f) {
                why = "shade must be a number >= 0";
                return false;
            }
            out = engine::Shade(out, k->get<float>());
        }
        return true;
    }
    why = "expected a colour (\"#RRGGBB\", a palette name, [r, g, b, a] or {\"colour\", \"alpha\", \"shade\"})";
    return false;
}

// Keys whose numbers must be above zero.
bool MustBePositive(std::string_view key) {
    return key == "fontSize" || key == "columns" || key == "knobSize" || key == "radius" || key == "headerHeight" ||
           key == "pressedScale";
}

// Where problems go: the log (ContentReader) at build time, the run's problem list (ContentNode) at start.
struct Reporter {
    // Callers set one of the two. If both were set the node would win; with neither, the problem
    // is dropped silently.
    const ContentReader* reader = nullptr;
    const ContentNode* node = nullptr;
    void Report(const std::string& path, std::string_view problem) const {
        if (node) node->Report(path, problem);
        else if (reader) reader->Report(path, problem);
    }
};

// Reads the elements of one screen. A single reader serves the root and all parts, so they share
// one element budget. It keeps a reference to the styles, which must outlive it.
class NodeReader {
public:
    NodeReader(Reporter file, const LayoutStyles& styles, bool resolveSprites)
        : file_(file), styles_(styles), resolveSprites_(resolveSprites) {}

    // Reads `v` at `path` into `out`; false (reported) when the element must be left out.
    bool Read(const json& v, const std::string& path, LayoutNode& out, int depth, const char* fixedKind = nullptr,
              const char* defaultName = nullptr) {
        // The root is at depth 0, so an element at exactly kMaxDepth is still read. The limit also
        // bounds the recursion through children and nested labels.
        if (depth > LayoutReader::kMaxDepth) {
            file_.Report(path, "nested deeper than " + std::to_string(LayoutReader::kMaxDepth) + " levels; left out");
            return false;
        }
        // Nested labels and elements that later fail count too. The counter keeps rising past the
        // limit, so the message appears once, at the first element over it, and the rest are left
        // out quietly.
        if (++elements_ > LayoutReader::kMaxElements) {
            if (elements_ == LayoutReader::kMaxElements + 1)
                file_.Report(path, "more than " + std::to_string(LayoutReader::kMaxElements) + " elements; the rest left out");
            return false;
        }
        if (!v.is_object()) {
            file_.Report(path, "expected an element (an object with name and kind); left out");
            return false;
        }
        // A copy, because the style's keys are merged into it and the document must stay as
        // loaded.
        json merged = v;
        if (auto st = v.find("style"); st != v.end()) {
            if (!st->is_string()) {
                file_.Report(path + ".style", "expected a style name");
            } else if (auto it = styles_.styles.find(st->get_ref<const std::string&>()); it == styles_.styles.end()) {
                file_.Report(path + ".style", "unknown style " + Quote(st->get_ref<const std::string&>()));
            } else {
                // The element's own keys win: a style with fontSize 30 on an element with fontSize
                // 40 leaves 40. Merged keys are checked like the element's own, so a bad value in
                // a style is reported at each element that uses it. A style may supply the kind as
                // well.
                for (auto p = it->second.begin(); p != it->second.end(); ++p)
                    if (!merged.contains(p.key())) merged[p.key()] = p.value();
            }
        }
        out.path = path;
        // Failures of name or kind only clear this flag and reading goes on, so one run lists the
        // problems of the whole subtree even though the element will be left out.
        bool ok = true;
        // Name and kind first: the kind decides which keys are known.
        if (auto n = merged.find("name"); n != merged.end() && n->is_string() && !n->get_ref<const std::string&>().empty()) {
            out.name = n->get<std::string>();
        } else if (n != merged.end()) {
            // A name that is present but unusable is an error even when there is a default name;
            // the default covers just an absent one.
            file_.Report(path + ".name", "expected a non-empty name");
            ok = false;
        } else if (defaultName) {
            out.name = defaultName;
        } else {
            file_.Report(path + ".name", "missing; every element needs a name");
            ok = false;
        }
        const WidgetKind* kind = nullptr;
        if (auto k = merged.find("kind"); k != merged.end()) {
            if (!k->is_string()) {
                file_.Report(path + ".kind", "expected a kind name");
                ok = false;
            } else if (kind = WidgetKinds::Find(k->get_ref<const std::string&>()); !kind) {
                file_.Report(path + ".kind", "unknown kind " + Quote(k->get_ref<const std::string&>()) + KnownKinds());
                ok = false;
            } else if (fixedKind && kind->name != std::string_view(fixedKind)) {
                file_.Report(path + ".kind", std::string("must be ") + fixedKind);
                // Cleared so that the keys below are not measured against a kind that is not
                // allowed here, which would add misleading messages.
                kind = nullptr;
                ok = false;
            }
        } else if (fixedKind) {
            kind = WidgetKinds::Find(fixedKind);
        } else {
            file_.Report(path + ".kind", "missing; every element needs a kind");
            ok = false;
        }
        if (kind) out.kind = kind->name;

        // The JSON library keeps object keys sorted, so properties are read and stored in key
        // order, not in the order they were written.
        for (auto it = merged.begin(); it != merged.end(); ++it) {
            const std::string& key = it.key();
            const std::string at = path + "." + key;
            const json& val = it.value();
            if (key == "name" || key == "kind" || key == "style") continue;
            if (key == "children") {
                ReadChildren(val, at, out, depth);
                continue;
            }
            if (key == "active") {
                if (val.is_boolean()) out.active = val.get<bool>();
                else file_.Report(at, "expected true or false");
                continue;
            }
            if (key == "safeArea") {
                if (val.is_boolean()) out.safeArea = val.get<bool>();
                else file_.Report(at, "expected true or false");
                // This just reports: the flag stays set and the element is kept. The merged keys
                // are searched, so a stretch that comes from the style counts.
                if (out.safeArea && !merged.contains("stretch")) file_.Report(at, "needs a stretched element (stretch)");
                continue;
            }
            if (key == "transition") {
                ReadTransition(val, at, out);
                continue;
            }
            // Placement keys belong to every kind, so they are handled before the kind test and
            // are read even when the kind is unknown.
            if (ReadRectKey(key, val, at, out.rect)) continue;
            if (!kind) continue;  // already reported; its own keys cannot be checked
            const PropDef* propDef = nullptr;
            for (const PropDef& s : kind->props)
                if (key == s.key) propDef = &s;
            if (!propDef) {
                file_.Report(at, "unknown key for kind " + std::string(kind->name) + KnownKeys(*kind));
                continue;
            }
            PropValue pv;
            // A value that fails is not stored, so LayoutNode's getters find nothing and return
            // the default their caller passes.
            if (ReadValue(*propDef, val, at, pv, depth)) out.props.emplace_back(key, std::move(pv));
        }
        return ok;
    }

private:
    std::string KnownKinds() const {
        std::string s = " (known:";
        for (const WidgetKind& k : WidgetKinds::All()) s += std::string(" ") + k.name;
        return s + ")";
    }
    // The common keys in this message are written out by hand; a key added to the loop in Read or
    // to ReadRectKey has to be added here too.
    static std::string KnownKeys(const WidgetKind& kind) {
        std::string s = " (its keys:";
        for (const PropDef& p : kind.props) s += std::string(" ") + p.key;
        return s + "; any element: name kind style active safeArea transition anchor anchorMin anchorMax pivot size offset stretch children)";
    }

    // {"scale": 0..1, "in": s, "out": s, "fade": bool, "target": name}, every key optional.
    void ReadTransition(const json& val, const std::string& at, LayoutNode& out) {
        if (!val.is_object()) {
            file_.Report(at, "expected {\"scale\", \"in\", \"out\", \"fade\", \"target\"}");
            return;
        }
        // Starts from the defaults and replaces them key by key, so a bad key costs just itself.
        // An empty object still gives the element a transition, with every default.
        LayoutTransition t;
        for (auto it = val.begin(); it != val.end(); ++it) {
            const std::string& k = it.key();
            const std::string kat = at + "." + k;
            const json& v = it.value();
            if (k == "scale" || k == "in" || k == "out") {
                // Scale is a fraction up to 1; the two durations may run to 2 seconds. Zero is
                // allowed for all three.
                const float limit = k == "scale" ? 1.0f : 2.0f;
                if (!Finite(v) || v.get<float>() < 0.0f || v.get<float>() > limit) {
                    file_.Report(kat, k == "scale" ? "expected a scale 0..1" : "expected seconds 0..2");
                    continue;
                }
                (k == "scale" ? t.fromScale : k == "in" ? t.in : t.out) = v.get<float>();
            } else if (k == "fade") {
                if (v.is_boolean()) t.fade = v.get<bool>();
                else file_.Report(kat, "expected true or false");
            } else if (k == "target") {
                if (v.is_string()) t.target = v.get<std::string>();
                else file_.Report(kat, "expected an element name");
            } else {
                file_.Report(kat, "unknown key in a transition (scale, in, out, fade, target)");
            }
        }
        out.transition = std::move(t);
    }

    // A child that cannot be read is skipped and its siblings stay. Paths keep the index in the
    // file: if children[1] is dropped, the next one is still reported as children[2] although it
    // is stored second.
    void ReadChildren(const json& val, const std::string& at, LayoutNode& out, int depth) {
        if (!val.is_array()) {
            file_.Report(at, "expected a list of elements");
            return;
        }
        for (size_t i = 0; i < val.size(); ++i) {
            LayoutNode child;
            if (Read(val[i], at + "[" + std::to_string(i) + "]", child, depth + 1)) out.children.push_back(std::move(child));
        }
    }

    // True means the key is a placement key, not that its value was good. A bad value is reported
    // here and the field stays unset; returning false for it would bring a second message about an
    // unknown key.
    bool ReadRectKey(const std::string& key, const json& val, const std::string& at, LayoutRect& r) {
        std::optional<engine::Vector2>* v2 = key == "anchor"      ? &r.anchor
                                             : key == "anchorMin" ? &r.anchorMin
                                             : key == "anchorMax" ? &r.anchorMax
                                             : key == "pivot"     ? &r.pivot
                                             : key == "size"      ? &r.size
                                             : key == "offset"    ? &r.offset
                                                                  : nullptr;
        engine::Vector4 v;
        if (v2) {
            if (ReadVec(val, 2, v)) *v2 = engine::Vector2{v.x, v.y};
            else file_.Report(at, "expected [x, y]");
            return true;
        }
        if (key == "stretch") {
            if (ReadVec(val, 4, v)) r.stretch = v;
            else file_.Report(at, "expected insets [left, bottom, right, top]");
            return true;
        }
        return false;
    }

    // Each case either fills `pv` or sets `why`, and the end of the method reports `why` in one
    // place. On false the caller must drop `pv`, which may be half filled.
    bool ReadValue(const PropDef& propDef, const json& val, const std::string& at, PropValue& pv, int depth) {
        pv.type = propDef.type;
        std::string why;
        switch (propDef.type) {
            // No number property may be negative, and those in MustBePositive may not be zero
            // either: radius 0 is refused, while 0 for a key outside that list passes.
            case PropType::Number:
                if (!Finite(val)) why = "expected a number";
                else if (MustBePositive(propDef.key) && val.get<float>() <= 0.0f) why = "must be above 0";
                else if (val.get<float>() < 0.0f) why = "must not be negative";
                else pv.number = val.get<float>();
                break;
            case PropType::Bool:
                if (!val.is_boolean()) why = "expected true or false";
                else pv.flag = val.get<bool>();
                break;
            case PropType::String:
                if (!val.is_string()) why = "expected a text";
                else pv.text = val.get<std::string>();
                break;
            // A failed colour needs no test here: ReadColourValue fills `why` whenever it returns
            // false.
            case PropType::Colour: ReadColourValue(val, &styles_, pv.colour, why); break;
            // In a check run the name is tested but `pv.sprite` stays null, so that tree must not
            // be built.
            case PropType::Sprite:
                // Checking only needs the name: the atlas is painted (and cached) when a screen is built.
                if (!val.is_string()) why = "expected a sprite name";
                else if (!LayoutReader::IsSprite(val.get_ref<const std::string&>()))
                    why = "unknown sprite " + Quote(val.get_ref<const std::string&>());
                else if (resolveSprites_) pv.sprite = LayoutReader::FindSprite(val.get_ref<const std::string&>());
                break;
            // bestFit is a pair of font sizes in rising order: [12, 30] and [20, 20] pass, [30,
            // 12] and [0, 20] do not.
            case PropType::Vec2:
                if (!ReadVec(val, 2, pv.vec)) why = "expected [x, y]";
                else if (std::string_view(propDef.key) == "bestFit" && (pv.vec.x <= 0 || pv.vec.x > pv.vec.y))
                    why = "expected [smallest, largest] font sizes above 0";
                break;
            case PropType::Vec4:
                if (!ReadVec(val, 4, pv.vec)) why = "expected [x, y, z, w]";
                break;
            case PropType::Align: {
                bool found = false;
                if (val.is_string())
                    for (size_t i = 0; i < std::size(kAlignNames); ++i)
                        if (val.get_ref<const std::string&>() == kAlignNames[i]) {
                            // The index in kAlignNames is the enum value, as in "MiddleCenter" at
                            // index 4.
                            pv.align = static_cast<engine::ui::TextAnchor>(i);
                            found = true;
                        }
                if (!found) why = "expected an alignment (UpperLeft ... LowerRight)";
                break;
            }
            // A nested element takes its kind and default name from the property's definition, so
            // the layout may omit both. It is one level deeper and uses up the same element budget
            // as a child.
            case PropType::Node: {
                auto node = std::make_shared<LayoutNode>();
                if (val.is_string()) {
                    // Shorthand: just the text of the nested label.
                    json o = {{"text", val}};
                    // "OK" is read as {"text": "OK"}. On failure this returns at once, without the
                    // shared message below, because Read has already reported the reason.
                    if (!Read(o, at, *node, depth + 1, propDef.nestedKind, propDef.nestedName)) return false;
                } else if (!Read(val, at, *node, depth + 1, propDef.nestedKind, propDef.nestedName)) {
                    return false;
                }
                pv.node = std::move(node);
                break;
            }
        }
        if (!why.empty()) {
            file_.Report(at, why + "; using the default");
            return false;
        }
        return true;
    }

    Reporter file_;
    const LayoutStyles& styles_;
    bool resolveSprites_ = true;
    int elements_ = 0;
};


// Colours are resolved here, but styles are kept as raw JSON: their values are checked when an
// element merges them, since the kind that decides which keys are valid is known only then.
void ReadStyles(const json& doc, const Reporter& file, bool checkTopKeys, LayoutStyles& out) {
    if (checkTopKeys)
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "colours" && it.key() != "styles") file.Report(it.key(), "unknown key (colours, styles)");
    if (auto colours = doc.find("colours"); colours != doc.end()) {
        if (!colours->is_object()) {
            file.Report("colours", "expected {name: colour}");
        } else {
            // Keys come in sorted order, so "earlier" goes by name and not by place in the file:
            // "button" may refer to "accent", but "accent" cannot refer to "button".
            for (auto it = colours->begin(); it != colours->end(); ++it) {
                engine::Color c;
                std::string why;
                // Palette entries may name earlier ones.
                if (ReadColourValue(it.value(), &out, c, why)) out.colours[it.key()] = c;
                else file.Report("colours." + it.key(), why);
            }
        }
    }
    if (auto styles = doc.find("styles"); styles != doc.end()) {
        if (!styles->is_object()) {
            file.Report("styles", "expected {name: {properties}}");
        } else {
            for (auto it = styles->begin(); it != styles->end(); ++it) {
                // Refusing a style inside a style keeps merging to a single pass, with no chains
                // or cycles to follow.
                if (!it.value().is_object() || it.value().contains("children") || it.value().contains("style"))
                    file.Report("styles." + it.key(), "expected an object of element properties (no children, no style)");
                else out.styles[it.key()] = it.value();
            }
        }
    }
}

// Reads a screen's trees; they are kept in `root` / `parts` when given. Sprites are looked up (and
// their atlas painted) only for a build.
void ReadScreen(const json& doc, const Reporter& f, bool checkTopKeys, const LayoutStyles& styles, bool resolveSprites,
                std::optional<LayoutNode>* root, std::map<std::string, LayoutNode, std::less<>>* parts) {
    // One reader for the root and the parts, so the element limit holds for the whole file.
    NodeReader reader(f, styles, resolveSprites);
    if (checkTopKeys)
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "root" && it.key() != "parts" && it.key() != "params")
                f.Report(it.key(), "unknown key (root, parts, params)");
    if (auto it = doc.find("root"); it != doc.end()) {
        LayoutNode node;
        // Read stands before the test of `root`, so the tree is checked in full even when the
        // caller does not want to keep it. The parts below work the same way.
        if (reader.Read(*it, "root", node, 0) && root) *root = std::move(node);
    } else {
        f.Report("root", "missing; a layout needs a root element");
    }
    if (auto ps = doc.find("parts"); ps != doc.end()) {
        if (!ps->is_object()) {
            f.Report("parts", "expected {name: element}");
        } else {
            for (auto it = ps->begin(); it != ps->end(); ++it) {
                LayoutNode node;
                if (reader.Read(it.value(), "parts." + it.key(), node, 0) && parts) parts->emplace(it.key(), std::move(node));
            }
        }
    }
    // Only the type is checked here; the keys inside params are looked at by CheckParams, when a
    // screen declares some.
    if (auto params = doc.find("params"); params != doc.end() && !params->is_object()) f.Report("params", "expected an object");
}

// Looking the top-level keys up marks them read for the run's unknown-key check (which then
// names any other top-level key itself); below them the layout reader checks every key.
const json& Touch(const ContentNode& file, std::initializer_list<const char*> keys) {
    for (const char* k : keys) (void)file[k];
    // Static, because a reference to it is returned and has to stay valid after the call.
    static const json empty = json::object();
    return file.isObject() ? *file.value() : empty;
}

// An element as the builder makes it, for finding what code binds to: its nested elements (a
// button's label, a card's title inside its header band) come before its children, as built.
struct Shape {
    // The views and the node pointer refer to the LayoutNode tree, which must stay alive and
    // unchanged as long as the shape is used.
    std::string_view name;
    std::string_view path;  // key path of the element it stands for
    const LayoutNode* node = nullptr;  // null: a fixed inner part of its parent's kind
    std::vector<Shape> children;
};

// Nested elements are listed in the order of the kind's property table, then come the layout's
// children. The order matters, because the search by name takes the first match.
Shape ShapeOf(const LayoutNode& n) {
    Shape s{n.name, n.path, &n, {}};
    if (const WidgetKind* kind = WidgetKinds::Find(n.kind))
        for (const PropDef& def : kind->props) {
            if (def.type != PropType::Node) continue;
            const PropValue* v = n.Find(def.key);
            if (!v || !v->node) continue;
            // The kind puts this element inside a fixed part of its own, so the shape gets an
            // extra level: parent "H" and nested "T" are reached as "H/T". The fixed part has no
            // node and borrows the path of the element that owns it.
            if (def.nestedParent) s.children.push_back(Shape{def.nestedParent, n.path, nullptr, {ShapeOf(*v->node)}});
            else s.children.push_back(ShapeOf(*v->node));
        }
    for (const LayoutNode& c : n.children) s.children.push_back(ShapeOf(c));
    return s;
}

// Depth first with the element itself before its children, the same order as FindByName in the
// builder, so the check and the built screen settle on the same namesake.
const Shape* FindFirst(const Shape& s, std::string_view name) {
    if (s.name == name) return &s;
    for (const Shape& c : s.children)
        if (const Shape* f = FindFirst(c, name)) return f;
    return nullptr;
}

// Expects a single flag; a combination of flags matches no case and gets the general wording.
std::string_view PartName(UiPart p) {
    switch (p) {
        case UiPart::Text: return "a Label";
        case UiPart::Image: return "a picture (Image, Button, Card, or a Panel with a sprite or colour)";
        case UiPart::Button: return "a Button or Switch";
        case UiPart::Joystick: return "a Joystick";
        case UiPart::Slider: return "a Slider";
        case UiPart::Scroll: return "a Scroll";
        case UiPart::Any: break;
    }
    return "an element";
}

// `missing`: paths found missing so far, so that the needs below one (a button and its label) give
// one line between them.
void CheckNeed(const ContentNode& file, const Shape& root, const LayoutNeed& need, std::vector<std::string_view>& missing) {
    const std::string_view path = need.path;
    // The slash test keeps names apart: a missing "Buy" silences "Buy/Label" but not "BuyAll". A
    // second need for exactly "Buy" is still reported, as it has another user to name.
    for (std::string_view m : missing)
        if (path.size() > m.size() && path.starts_with(m) && path[m.size()] == '/') return;
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const Shape* at = FindFirst(root, first);
    const std::string user = " (needed for " + std::string(need.user) + ")";
    if (!at) {
        file.Report("root", "no element named " + Quote(std::string(first)) + user);
        missing.push_back(first);
        return;
    }
    // Walks the path one name at a time, with `from` on the slash before the name. For
    // "Card/Row/Label", from 4 and next 8 give "Row"; then from 8 with no further slash gives
    // "Label", and the loop ends.
    for (size_t from = slash; from != std::string_view::npos;) {
        const size_t next = path.find('/', from + 1);
        const std::string_view name = path.substr(from + 1, next == std::string_view::npos ? next : next - from - 1);
        const Shape* child = nullptr;
        // Below the first name only direct children count, and the first namesake is taken with no
        // second try, as when the path is looked up on the built screen.
        for (const Shape& c : at->children)
            if (c.name == name) {
                child = &c;
                break;
            }
        if (!child) {
            file.Report(std::string(at->path), Quote(std::string(path.substr(0, from))) + " has no " +
                                                   Quote(std::string(path.substr(from + 1))) + " inside" + user);
            // Stores the path up to the name that failed: without a Row, "Card/Row/Label" stores
            // "Card/Row", which silences later needs below it. On the last name substr takes the
            // whole path.
            missing.push_back(path.substr(0, next));
            return;
        }
        at = child;
        from = next;
    }
    if (need.part == UiPart::Any) return;
    // A fixed inner part offers no flags, so any need other than Any fails on it. Otherwise
    // sharing the wanted flag is enough, since a kind may be several parts at once.
    const uint8_t parts = at->node ? WidgetKinds::PartsOf(*at->node) : 0;
    if (!(parts & static_cast<uint8_t>(need.part)))
        file.Report(std::string(at->path), Quote(std::string(path)) + " is " +
                                               (at->node ? "a " + at->node->kind : std::string("a fixed part")) +
                                               ", not " + std::string(PartName(need.part)) + user);
}

// Read through the file's own nodes, so that a key under "params" nobody reads is reported as
// unknown with the rest of the run's problems.
void CheckParams(const ContentNode& file, std::span<const LayoutParam> params) {
    const ContentNode top = file["params"];
    if (!top.present() || !top.isObject()) return;  // absent: every param takes its default
    for (const LayoutParam& p : params) {
        ContentNode at = top;
        std::string_view key = p.key;
        bool reachable = true;
        // Steps into one group per dot and leaves the last name in `key`: "a.b.c" enters a, then
        // b, and reads c.
        for (size_t dot; (dot = key.find('.')) != std::string_view::npos; key = key.substr(dot + 1)) {
            at = at[key.substr(0, dot)];
            // An absent group is no problem: the params below it keep their defaults.
            if (!at.present()) {
                reachable = false;
                break;
            }
            if (!at.isObject()) {
                at.ExpectObject();  // reported once: the next param under it stops here too
                reachable = false;
                break;
            }
        }
        if (!reachable) continue;
        // The results are thrown away; the reads are made to check each value and to mark its key
        // as read. Every type other than Number is read as a text.
        if (p.type == PropType::Number) (void)at.Float(key, 0.0f, p.min, p.max);
        else (void)at.String(key, "");
    }
}

}  // namespace

LayoutStyles LayoutStyles::Load() { return Read(ContentReader("ui/styles")); }

LayoutStyles LayoutStyles::Read(const ContentReader& file) {
    LayoutStyles out;
    ReadStyles(file.document(), Reporter{&file, nullptr}, true, out);
    return out;
}

// The top-level key check is off here, because the run's own unknown-key check covers those keys
// once Touch has looked up the known ones.
LayoutStyles LayoutStyles::Read(const ContentNode& file) {
    LayoutStyles out;
    ReadStyles(Touch(file, {"colours", "styles"}), Reporter{nullptr, &file}, false, out);
    return out;
}

// Null also covers a part that was in the file but left out for an error. The pointer leads into
// this LayoutFile and must not outlive it.
const LayoutNode* LayoutFile::Part(std::string_view name) const {
    auto it = parts.find(name);
    return it == parts.end() ? nullptr : &it->second;
}

bool LayoutReader::IsSprite(std::string_view name) {
    for (engine::ui::SpriteAtlas* atlas : {&engine::ui::Sprites::SharedAtlas(), &GameSprites::SharedAtlas()})
        for (int i = 0; i < atlas->count(); ++i)
            if (name == atlas->cellName(i)) return true;
    return false;
}

// Engine sprites are tried before the egg tiers, so they win if a name is in both. Null when
// neither has it.
engine::ui::SpritePtr LayoutReader::FindSprite(std::string_view name) {
    for (int i = 0; i < static_cast<int>(engine::ui::SpriteId::Count); ++i) {
        engine::ui::SpritePtr s = engine::ui::Sprites::Get(static_cast<engine::ui::SpriteId>(i));
        if (s && s->name == name) return s;
    }
    for (int tier = 0; tier < GameSprites::kTierCount; ++tier)
        if (engine::ui::SpritePtr s = GameSprites::Egg(tier); s && s->name == name) return s;
    return nullptr;
}

LayoutFile LayoutReader::Read(std::string_view screen, const LayoutStyles& styles) {
    return Read(ContentReader("ui/" + std::string(screen)), styles);
}

LayoutFile LayoutReader::Read(ContentReader file, const LayoutStyles& styles) {
    // The reader is moved into the result before anything is read, so the Reporter below has to
    // point at `out.file`; `file` is moved-from by then.
    LayoutFile out(std::move(file));
    if (!out.file.ok()) return out;  // already reported
    ReadScreen(out.file.document(), Reporter{&out.file, nullptr}, true, styles, true, &out.root, &out.parts);
    return out;
}

void LayoutReader::Check(const ContentNode& file, const LayoutStyles& styles, const LayoutNeeds& needs) {
    if (!file.isObject()) return;  // a missing or damaged file was reported by its loader
    std::optional<LayoutNode> root;
    // The root is kept only when there are elements to look for; parts are checked but not kept,
    // so needs can name elements of the root tree alone.
    ReadScreen(Touch(file, {"root", "parts", "params"}), Reporter{nullptr, &file}, false, styles, false,
               needs.elements.empty() ? nullptr : &root, nullptr);
    // An element left out for its own problem was reported already; a root that could not be
    // read has nothing to look in.
    if (root) {
        const Shape tree = ShapeOf(*root);
        // Shared by all needs so that one missing element silences those below it. This works in
        // list order: a need for the element itself should come before the needs inside it, or
        // both are reported.
        std::vector<std::string_view> missing;
        for (const LayoutNeed& need : needs.elements) CheckNeed(file, tree, need, missing);
    }
    if (!needs.params.empty()) CheckParams(file, needs.params);
}

}  // namespace game
