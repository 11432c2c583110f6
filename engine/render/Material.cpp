/*
 * Stores the look of a surface and answers lookups by property name or hashed id. The well-known
 * colour, emission and base texture names are routed to plain members, so both ways of access see
 * one value; other names live in small lists searched from the front. Each constructed material
 * draws a number from a shared atomic counter, and assignment leaves that number alone.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace engine {

namespace {
// Starts at 1, so 0 is not the id of the first material.
std::atomic<uint64_t> g_nextMaterialId{1};

const int kColor = Material::PropertyToID("_Color");
const int kBaseColor = Material::PropertyToID("_BaseColor");
const int kEmission = Material::PropertyToID("_EmissionColor");
const int kBaseMap = Material::PropertyToID("_BaseMap");
const int kMainTex = Material::PropertyToID("_MainTex");
const int kRim = Material::PropertyToID("_Rim");
const int kGlowMin = Material::PropertyToID("_GlowMin");
const int kGlowMax = Material::PropertyToID("_GlowMax");

bool IsMainTex(int id) { return id == kBaseMap || id == kMainTex; }
}  // namespace

int Material::PropertyToID(std::string_view s) {
    // FNV-1a, folded to a non-negative int.
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps characters above 127 from being sign-extended into the hash.
    for (unsigned char ch : s) {
        h ^= ch;
        h *= 16777619u;
    }
    // Clearing the top bit keeps the id non-negative: 0x80000001 becomes 1.
    return static_cast<int>(h & 0x7FFFFFFFu);
}

Material::Material() : id_(g_nextMaterialId++) {}
Material::Material(Color c, Shading s) : color(c), shading(s), id_(g_nextMaterialId++) {}

// The copy gets its own id, so it does not share a batching key with its source. Members are
// listed by hand: a new one must be added here and in operator=, or copies lose it. Declaring
// these also rules out an implicit move, so moving a Material copies it.
Material::Material(const Material& o)
    : name(o.name), color(o.color), emission(o.emission), mainTexture(o.mainTexture), shading(o.shading),
      blend(o.blend), doubleSided(o.doubleSided), renderQueue(o.renderQueue), floats_(o.floats_),
      colors_(o.colors_), textures_(o.textures_), mainOffset_(o.mainOffset_), mainScale_(o.mainScale_),
      id_(g_nextMaterialId++) {}

Material& Material::operator=(const Material& o) {
    if (this == &o) return *this;
    uint64_t keep = id_;
    name = o.name;
    color = o.color;
    emission = o.emission;
    mainTexture = o.mainTexture;
    shading = o.shading;
    blend = o.blend;
    doubleSided = o.doubleSided;
    renderQueue = o.renderQueue;
    floats_ = o.floats_;
    colors_ = o.colors_;
    textures_ = o.textures_;
    mainOffset_ = o.mainOffset_;
    mainScale_ = o.mainScale_;
    // Assignment changes the look but not the identity of the object.
    id_ = keep;
    return *this;
}

void Material::SetFloat(int id, float value) {
    for (auto& f : floats_)
        if (f.id == id) {
            f.value = value;
            return;
        }
    floats_.push_back({id, value});
}

float Material::GetFloat(int id) const {
    for (const auto& f : floats_)
        if (f.id == id) return f.value;
    // Built-in defaults apply only while nothing is stored for the id. A _GlowMax of -3 is the
    // empty end of the fill range.
    if (id == kRim) return 0.35f;
    if (id == kGlowMin) return 1.0f;
    if (id == kGlowMax) return -3.0f;
    return 0.0f;
}

// The routed names count as present even when no texture is set. _Rim, _GlowMin and _GlowMax count
// only once stored, although GetFloat has defaults for them.
bool Material::HasProperty(std::string_view propertyName) const {
    int id = PropertyToID(propertyName);
    if (id == kColor || id == kBaseColor || id == kEmission || IsMainTex(id)) return true;
    for (const auto& f : floats_)
        if (f.id == id) return true;
    for (const auto& c : colors_)
        if (c.id == id) return true;
    return FindTex(id) != nullptr;
}

void Material::SetColor(std::string_view propertyName, Color c) {
    int id = PropertyToID(propertyName);
    if (id == kColor || id == kBaseColor) {
        color = c;
        return;
    }
    if (id == kEmission) {
        emission = c;
        return;
    }
    for (auto& p : colors_)
        if (p.id == id) {
            p.value = c;
            return;
        }
    colors_.push_back({id, c});
}

Color Material::GetColor(std::string_view propertyName) const {
    int id = PropertyToID(propertyName);
    if (id == kColor || id == kBaseColor) return color;
    if (id == kEmission) return emission;
    for (const auto& p : colors_)
        if (p.id == id) return p.value;
    return Color::clear();
}

Material::TexProp* Material::FindTex(int id) {
    for (auto& t : textures_)
        if (t.id == id) return &t;
    return nullptr;
}
const Material::TexProp* Material::FindTex(int id) const {
    for (const auto& t : textures_)
        if (t.id == id) return &t;
    return nullptr;
}
// Finds or creates the entry, so an offset or scale may be set before its texture. The reference
// points into textures_ and may dangle after another entry is added.
Material::TexProp& Material::TexFor(int id) {
    if (TexProp* t = FindTex(id)) return *t;
    textures_.push_back({id, nullptr, {0, 0}, {1, 1}});
    return textures_.back();
}

void Material::SetTexture(std::string_view propertyName, TexturePtr tex) {
    int id = PropertyToID(propertyName);
    // Replacing a texture, even with null, leaves its offset and scale as they were.
    if (IsMainTex(id)) mainTexture = std::move(tex);
    else TexFor(id).tex = std::move(tex);
}

TexturePtr Material::GetTexture(std::string_view propertyName) const {
    int id = PropertyToID(propertyName);
    if (IsMainTex(id)) return mainTexture;
    const TexProp* t = FindTex(id);
    return t ? t->tex : nullptr;
}

void Material::SetTextureOffset(int id, Vector2 offset) {
    if (IsMainTex(id)) mainOffset_ = offset;
    else TexFor(id).offset = offset;
}

Vector2 Material::GetTextureOffset(int id) const {
    if (IsMainTex(id)) return mainOffset_;
    const TexProp* t = FindTex(id);
    // An unset property reads as no offset, matching what TexFor gives a new entry.
    return t ? t->offset : Vector2{0, 0};
}

void Material::SetTextureScale(std::string_view propertyName, Vector2 scale) {
    int id = PropertyToID(propertyName);
    if (IsMainTex(id)) mainScale_ = scale;
    else TexFor(id).scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view propertyName) const {
    int id = PropertyToID(propertyName);
    if (IsMainTex(id)) return mainScale_;
    const TexProp* t = FindTex(id);
    return t ? t->scale : Vector2{1, 1};
}

}  // namespace engine
