// Material: how a surface looks — base colour, an optional base texture with offset and scale per
// texture property, named float / colour properties that shaders read, and a few shading switches.
//
// Sharing: renderers hold materials through shared_ptr. Renderers that draw the same mesh with the
// same material object are batched into one instanced draw call; `Renderer::material()` gives a
// renderer its own copy (which then draws in its own batch).
//
// Property names the built-in shading reads:
//   "_Color" / "_BaseColor"     base colour (same as `color`)
//   "_EmissionColor"            added light (same as `emission`)
//   "_BaseMap" / "_MainTex"     base texture (same as `mainTexture`), with offset and scale
//   "_GlowMin", "_GlowMax"      Shading::GlowFill only (see below)
//   "_Cutoff"                   alpha below this is discarded (0: off)
//   "_Rim"                      strength of the soft rim light (default 0.35)
// Other names are stored and read back unchanged (game-side effects may keep values here).
//
// Shading::GlowFill draws a ring that fills: a fragment at texture u (0..1) glows when
//   mix(-3, 1, u) <= _GlowMax, with a soft edge; `_GlowMin` scales the glow (1: full brightness).
// So with _GlowMin 1, raising _GlowMax from -3 to 1 fills the ring from u = 0 to u = 1.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    enum class Shading : uint8_t {
        Lit,       // soft stylised lighting: warm key light, hemisphere ambient, rim
        Unlit,     // colour x texture x vertex colour, no lighting
        GlowFill,  // unlit fill ring driven by _GlowMin/_GlowMax
    };
    enum class Blend : uint8_t { Opaque, Alpha, Additive };

    Material();
    explicit Material(Color c, Shading s = Shading::Lit);
    Material(const Material& other);  // a new material with the same values (an "instance")
    Material& operator=(const Material& other);

    std::string name;
    Color color = Color::white();
    Color emission = Color::clear();  // rgb added after lighting (a = 0 or 1, ignored)
    TexturePtr mainTexture;
    Shading shading = Shading::Lit;
    Blend blend = Blend::Opaque;  // Alpha/Additive draw after opaque objects, far to near, no depth write
    bool doubleSided = false;
    int renderQueue = 0;          // within its pass, lower draws first

    // Property ids: a stable hash of the name, so hot paths can skip the string.
    static int PropertyToID(std::string_view propertyName);

    void SetFloat(std::string_view propertyName, float value) { SetFloat(PropertyToID(propertyName), value); }
    void SetFloat(int id, float value);
    // Returns 0 for a property never set (and not one of the built-in defaults).
    float GetFloat(std::string_view propertyName) const { return GetFloat(PropertyToID(propertyName)); }
    float GetFloat(int id) const;
    bool HasProperty(std::string_view propertyName) const;

    void SetColor(std::string_view propertyName, Color c);
    Color GetColor(std::string_view propertyName) const;

    // "_BaseMap"/"_MainTex" set `mainTexture`; other names are kept for game use.
    void SetTexture(std::string_view propertyName, TexturePtr tex);
    TexturePtr GetTexture(std::string_view propertyName) const;
    void SetTextureOffset(std::string_view propertyName, Vector2 offset) { SetTextureOffset(PropertyToID(propertyName), offset); }
    void SetTextureOffset(int id, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view propertyName) const { return GetTextureOffset(PropertyToID(propertyName)); }
    Vector2 GetTextureOffset(int id) const;
    void SetTextureScale(std::string_view propertyName, Vector2 scale);
    Vector2 GetTextureScale(std::string_view propertyName) const;
    // The base texture's offset and scale ("_BaseMap").
    Vector2 mainTextureOffset() const { return mainOffset_; }
    void setMainTextureOffset(Vector2 o) { mainOffset_ = o; }
    Vector2 mainTextureScale() const { return mainScale_; }
    void setMainTextureScale(Vector2 s) { mainScale_ = s; }

    bool isTransparent() const { return blend != Blend::Opaque; }
    // Unique per material object for its lifetime (batching key).
    uint64_t id() const { return id_; }

private:
    struct FloatProp { int id; float value; };
    struct ColorProp { int id; Color value; };
    struct TexProp { int id; TexturePtr tex; Vector2 offset{0, 0}; Vector2 scale{1, 1}; };
    TexProp* FindTex(int id);
    const TexProp* FindTex(int id) const;
    TexProp& TexFor(int id);

    std::vector<FloatProp> floats_;
    std::vector<ColorProp> colors_;
    std::vector<TexProp> textures_;
    Vector2 mainOffset_{0, 0};
    Vector2 mainScale_{1, 1};
    uint64_t id_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
