/*
 * Turns the designers' effect content into pool templates and builds the scene objects that use
 * them. LoadEffectsContent parses each known type once into an EffectDef, which moves into the
 * template's build callback. BuildCopy then stamps it onto a fresh root whenever a copy is made,
 * so copies share the meshes and materials created while reading. BuildEffects passes the
 * templates to an EffectsManager while its object is still off. Four types get a coded look when
 * the content gives them none.
 */
#include "game/effects/EffectsFactory.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/log/Debug.h"
#include "game/content/ContentFile.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/ui/WorldText.h"
#include "game/effects/AnimatedTextEffectController.h"
#include "game/effects/CameraShakeFXController.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/EquipedItemFXController.h"
#include "game/effects/FXCoinController.h"
#include "game/effects/FXLifetimeController.h"
#include "game/effects/FXNearInteractableController.h"
#include "game/effects/FXSmokeController.h"
#include "game/effects/GrassCutFXController.h"
#include "game/effects/SweatDripController.h"
#include "game/effects/TextWritingEffect.h"

namespace game {

using engine::Color;
using engine::MinMaxCurve;
using engine::ParticleCurve;
using engine::ParticleGradient;
using engine::ParticleSystem;
using engine::Vector3;
using json = nlohmann::json;

namespace {

// ---- Reading ------------------------------------------------------------------------------------

// A number, or [min, max] picked per particle, each within lo..hi.
MinMaxCurve Range(const ContentNode& r, std::string_view key, MinMaxCurve def, float lo, float hi) {
    // An absent key gives the default without a report. A pair is taken whole or not at all: [0.6,
    // 1] becomes a range from 0.6 to 1, while [2, 1] is reported and replaced by the default, not
    // swapped.
    const ContentNode n = r[key];
    if (!n.present()) return def;
    float a = 0, b = 0;
    if (n.value()->is_number()) return n.AsFloat(a, lo, hi) ? MinMaxCurve(a) : def;
    if (!n.isArray() || n.value()->size() != 2) {
        n.WrongType("a number or [min, max]");
        return def;
    }
    if (!n[size_t{0}].AsFloat(a, lo, hi) || !n[size_t{1}].AsFloat(b, lo, hi)) return def;
    if (a > b) {
        n.Report("min " + ContentNode::Number(a) + " is above max " + ContentNode::Number(b));
        return def;
    }
    return MinMaxCurve(a, b);
}

// [from, to] or up to four [time, value] keys.
bool Curve(const ContentNode& r, std::string_view path, ParticleCurve& out) {
    // Writes to out only on success, so an absent or malformed curve leaves the caller's value as
    // it was.
    const json* n = r[path].value();
    if (!n) return false;
    // Tested first because both forms can have two entries: [1, 0] runs from 1 to 0, while [[0,
    // 1], [1, 0]] fails the number tests and is read as two keys below.
    if (n->is_array() && n->size() == 2 && (*n)[0].is_number() && (*n)[1].is_number()) {
        out = ParticleCurve::Linear((*n)[0].get<float>(), (*n)[1].get<float>());
        return true;
    }
    if (n->is_array() && !n->empty() && n->size() <= 4) {
        // Keys gather in a local curve. A bad key ends the loop early, which leaves keyCount below
        // the array's size, and the comparison after the loop then rejects the whole curve.
        ParticleCurve c;
        c.keyCount = 0;
        for (const json& k : *n) {
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) break;
            c.keys[static_cast<size_t>(c.keyCount++)] = {k[0].get<float>(), k[1].get<float>()};
        }
        if (c.keyCount == static_cast<int>(n->size())) {
            out = c;
            return true;
        }
    }
    r.Report(path, "expected [from, to] or [[time, value], ...] (at most four)");
    return false;
}

// Up to four [time, "#RRGGBBAA"] keys.
bool Gradient(const ContentNode& r, std::string_view path, ParticleGradient& out) {
    // All or nothing, like Curve: one key with a bad time or a colour that does not parse rejects
    // the whole gradient.
    const json* n = r[path].value();
    if (!n) return false;
    if (n->is_array() && !n->empty() && n->size() <= 4) {
        ParticleGradient g;
        g.keyCount = 0;
        for (const json& k : *n) {
            Color c;
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_string() ||
                !ContentReader::ParseColour(k[1].get<std::string>(), c))
                break;
            g.keys[static_cast<size_t>(g.keyCount++)] = {k[0].get<float>(), c};
        }
        if (g.keyCount == static_cast<int>(n->size())) {
            out = g;
            return true;
        }
    }
    r.Report(path, "expected [[time, \"#RRGGBBAA\"], ...] (at most four)");
    return false;
}

// "color": "#.." or "colors": ["#..", "#.."] (each particle picks between the two).
engine::MinMaxGradient Colours(const ContentNode& r) {
    // The pair wins over a single "color" when both are present. If the pair is malformed, the
    // result is a default gradient and "color" is not consulted.
    if (const json* n = r["colors"].value()) {
        Color a, b;
        if (n->is_array() && n->size() == 2 && (*n)[0].is_string() && (*n)[1].is_string() &&
            ContentReader::ParseColour((*n)[0].get<std::string>(), a) &&
            ContentReader::ParseColour((*n)[1].get<std::string>(), b))
            return {a, b};
        r.Report("colors", "expected two colours [\"#RRGGBB\", \"#RRGGBB\"]");
        return {};
    }
    return engine::MinMaxGradient(r.Colour("color", Color::white()));
}

// ---- Shared meshes and materials (one set per build, so copies batch together) ----------------

struct Looks {
    engine::MeshPtr quad, coin, crystal, sphere, box, star;
    engine::MaterialPtr additiveDot;

    // Makes each mesh on first request and hands out the same pointer afterwards. A null result,
    // as for "dot", tells ReadLayer to draw billboards instead.
    engine::MeshPtr Mesh(const std::string& kind) {
        auto make = [](engine::MeshPtr& slot, auto fn) {
            if (!slot) slot = fn();
            return slot;
        };
        if (kind == "quad") return make(quad, [] { return engine::MeshFactory::Quad({1, 1}); });
        if (kind == "coin") return make(coin, [] { return engine::MeshFactory::Coin(0.5f, 0.12f, 24); });
        if (kind == "crystal") return make(crystal, [] { return engine::MeshFactory::Crystal(0.3f, 0.9f, 5, 7); });
        if (kind == "sphere") return make(sphere, [] { return engine::MeshFactory::Sphere(0.5f, 16, 10); });
        if (kind == "box") return make(box, [] { return engine::MeshFactory::Box(); });
        return nullptr;
    }
    engine::MaterialPtr AdditiveDot() {
        if (!additiveDot) {
            additiveDot = std::make_shared<engine::Material>(*ParticleSystem::DefaultMaterial());
            additiveDot->name = "FX Additive Dot";
            additiveDot->blend = engine::Material::Blend::Additive;
        }
        return additiveDot;
    }
};

// One particle system of an effect, read once and stamped onto every copy.
struct LayerDef {
    std::string name;
    engine::MainModule main;
    engine::EmissionModule emission;
    engine::ShapeModule shape;
    engine::SizeOverLifetimeModule sizeOverLifetime;
    engine::ColorOverLifetimeModule colorOverLifetime;
    engine::RotationOverLifetimeModule rotationOverLifetime;
    engine::CollisionModule collision;
    engine::ParticleRendererModule renderer;
    Vector3 offset;
    float longestLife = 1.0f;  // seconds from switching on until its last particle has died

    // Modules are copied by value, but the renderer's mesh and material pointers still lead to
    // shared objects, so a change made through one copy would show in the others.
    void Apply(ParticleSystem& ps) const {
        ps.main = main;
        ps.emission = emission;
        ps.shape = shape;
        ps.sizeOverLifetime = sizeOverLifetime;
        ps.colorOverLifetime = colorOverLifetime;
        ps.rotationOverLifetime = rotationOverLifetime;
        ps.collision = collision;
        ps.renderer = renderer;
    }
};

engine::ParticleSystemShapeType ShapeOf(const std::string& s) {
    if (s == "sphere") return engine::ParticleSystemShapeType::Sphere;
    if (s == "hemisphere") return engine::ParticleSystemShapeType::Hemisphere;
    if (s == "cone") return engine::ParticleSystemShapeType::Cone;
    if (s == "box") return engine::ParticleSystemShapeType::Box;
    return engine::ParticleSystemShapeType::Sphere;
}

LayerDef ReadLayer(const ContentNode& r, Looks& looks) {
    LayerDef d;
    d.name = r.String("name", "Particles", 64);
    auto& m = d.main;
    m.duration = r.Float("duration", 0.5f, 0.0f, 60.0f);
    // A layer has to end by itself: longestLife below, and the timer derived from it, assume one
    // pass of duration seconds.
    m.loop = false;
    m.startLifetime = Range(r, "lifetime", MinMaxCurve(0.6f, 1.0f), 0.0f, 60.0f);
    m.startSpeed = Range(r, "speed", MinMaxCurve(2.0f, 4.0f), -1000.0f, 1000.0f);
    m.startSize = Range(r, "size", MinMaxCurve(0.2f, 0.4f), 0.0f, 100.0f);
    m.startRotation = Range(r, "rotation", MinMaxCurve(0.0f), -3600.0f, 3600.0f);
    m.startColor = Colours(r);
    m.gravityModifier = r.Float("gravity", 0.0f, -100.0f, 100.0f);
    m.maxParticles = r.Int("maxParticles", 64, 1, 1000);
    m.simulationSpace = r.Choice("space", "world", {"world", "local"}, "simulation space") == "local" ? engine::ParticleSystemSimulationSpace::Local
                                                             : engine::ParticleSystemSimulationSpace::World;
    m.playOnAwake = true;
    m.stopAction = engine::ParticleSystemStopAction::None;

    d.emission.rateOverTime = Range(r, "rate", MinMaxCurve(0.0f), 0.0f, 10000.0f);
    const MinMaxCurve burst = Range(r, "burst", MinMaxCurve(0.0f), 0.0f, 1000.0f);
    // A burst whose maximum is 0 is left out altogether, so an empty burst list below means that
    // only the rate emits.
    if (burst.constantMax > 0.0f)
        d.emission.bursts.push_back(engine::ParticleSystemBurst(r.Float("burstTime", 0.0f, 0.0f, 60.0f), burst,
                                                                r.Int("burstCycles", 1, 1, 100),
                                                                r.Float("burstInterval", 0.1f, 0.0f, 60.0f)));

    d.shape.shapeType = ShapeOf(r.Choice("shape", "sphere", {"sphere", "hemisphere", "cone", "box"}, "shape"));
    d.shape.radius = r.Float("radius", 0.2f, 0.0f, 100.0f);
    d.shape.radiusThickness = r.Float("radiusThickness", 1.0f, 0.0f, 1.0f);
    d.shape.angle = r.Float("angle", 25.0f, 0.0f, 90.0f);
    d.shape.boxSize = r.Vec3("boxSize", Vector3::one(), 100.0f);
    d.shape.rotation = r.Vec3("shapeRotation", Vector3::zero(), 720.0f);
    d.shape.randomDirectionAmount = r.Float("randomDirection", 0.0f, 0.0f, 1.0f);
    d.offset = r.Vec3("offset", Vector3::zero(), 100.0f);

    d.sizeOverLifetime.enabled = Curve(r, "sizeCurve", d.sizeOverLifetime.size);
    d.colorOverLifetime.enabled = Gradient(r, "colorCurve", d.colorOverLifetime.color);
    // Runs for a malformed colour curve as well as an absent one. Particles keep full colour for
    // 60% of their life and then fade out: with a 1 s life, the fade takes the last 0.4 s.
    if (!d.colorOverLifetime.enabled && r.Bool("fade", true)) {
        d.colorOverLifetime.enabled = true;
        d.colorOverLifetime.color = ParticleGradient::Keys({{0.0f, Color::white()}, {0.6f, Color::white()},
                                                            {1.0f, Color(1, 1, 1, 0)}});
    }
    const MinMaxCurve spin = Range(r, "spin", MinMaxCurve(0.0f), -10000.0f, 10000.0f);
    // Both bounds are tested so that a range with one end at 0, such as [0, 90], still spins.
    d.rotationOverLifetime.enabled = spin.constantMin != 0.0f || spin.constantMax != 0.0f;
    d.rotationOverLifetime.angularVelocity = spin;

    if (const ContentNode cr = r["collision"]; cr.ExpectObject()) {
        d.collision.enabled = true;
        d.collision.planeHeight = cr.Float("planeHeight", 0.0f, -100.0f, 100.0f);
        d.collision.bounce = cr.Float("bounce", 0.4f, 0.0f, 1.0f);
        d.collision.dampen = cr.Float("dampen", 0.2f, 0.0f, 1.0f);
        d.collision.lifetimeLoss = cr.Float("lifetimeLoss", 0.0f, 0.0f, 1.0f);
        d.collision.radiusScale = cr.Float("radiusScale", 0.5f, 0.0f, 10.0f);
    }

    const std::string mesh = r.Choice("mesh", "dot", {"dot", "quad", "coin", "crystal", "sphere", "box"}, "mesh");
    const std::string blend = r.Choice("blend", "alpha", {"alpha", "additive"}, "blend");
    // "dot" has no mesh, so it takes the billboard branch. The other names get a material made for
    // this layer, since colour, emission and lighting can differ between layers; copies of the
    // effect then share it.
    if (engine::MeshPtr meshPtr = looks.Mesh(mesh)) {
        d.renderer.renderMode = engine::ParticleSystemRenderMode::Mesh;
        d.renderer.mesh = meshPtr;
        const bool lit = r.Bool("lit", true);
        auto mat = std::make_shared<engine::Material>(r.Colour("meshColor", Color::white()),
                                                      lit ? engine::Material::Shading::Lit : engine::Material::Shading::Unlit);
        mat->name = "FX " + d.name;
        mat->emission = r.Colour("emission", Color::clear());
        // A quad has no thickness, so with one drawn side it would vanish when it turns its back
        // to the camera.
        mat->doubleSided = mesh == "quad";
        if (blend == "additive") mat->blend = engine::Material::Blend::Additive;
        else if (blend == "alpha") mat->blend = engine::Material::Blend::Alpha;
        d.renderer.material = mat;
    } else {
        d.renderer.renderMode = r.Bool("flat", false) ? engine::ParticleSystemRenderMode::HorizontalBillboard
                                                      : engine::ParticleSystemRenderMode::Billboard;
        if (blend == "additive") d.renderer.material = looks.AdditiveDot();
    }

    // Finds when the last particle is born. Without bursts that is the duration. With them it is
    // the later of the rate's end, counted only if the rate is above 0, and the last burst cycle.
    // For example, duration 0.5, rate 0, burst time 0.2, 3 cycles and interval 0.1 give max(0, 0.2
    // + 0.1 * 2) = 0.4.
    const float emitUntil = d.emission.bursts.empty()
                                ? m.duration
                                : std::max(m.duration * (d.emission.rateOverTime.constantMax > 0 ? 1.0f : 0.0f),
                                           d.emission.bursts[0].time +
                                               d.emission.bursts[0].repeatInterval *
                                                   static_cast<float>(d.emission.bursts[0].cycleCount - 1));
    // Adds the longest lifetime a particle can draw, as the one born last may also live longest.
    // Continuing that example, lifetimes of [0.6, 1] give 0.4 + 1 = 1.4 s.
    d.longestLife = emitUntil + m.startLifetime.constantMax;
    return d;
}

struct TextDef {
    bool present = false;
    std::string text;
    float fontSize = 56.0f;
    Color color = Color::white();
    bool bold = true;
    float outline = 4.0f;
    Color outlineColor{0, 0, 0, 0.8f};
    engine::Vector2 offset;
    float animSpeed = 1.0f;
    bool autoActivate = false;
};

// Passes each field's initial value as the default, so TextDef is the one place that sets them and
// the coded fallback text starts from the same look.
TextDef ReadText(const ContentNode& r) {
    TextDef t;
    t.present = true;
    t.text = r.String("text", "", 256);
    t.fontSize = r.Float("fontSize", t.fontSize, 8.0f, 400.0f);
    t.color = r.Colour("color", t.color);
    t.bold = r.Bool("bold", t.bold);
    t.outline = r.Float("outline", t.outline, 0.0f, 50.0f);
    t.outlineColor = r.Colour("outlineColor", t.outlineColor);
    const Vector3 o = r.Vec3("screenOffset", Vector3::zero(), 2000.0f);
    t.offset = {o.x, o.y};
    // Never 0: the text would never finish, and its copy never come back.
    t.animSpeed = r.Float("animSpeed", t.animSpeed, 0.01f, 100.0f);
    t.autoActivate = r.Bool("autoActivate", t.autoActivate);
    return t;
}

// Designer settings of the controllers that take any.
struct ControllerDef {
    std::string kind;  // "", "coin", "equipedItem", "grassCut", "nearInteractable", "smoke", "sweatDrip", "cameraShake"
    bool useCollisions = true;
    float minRate = 1, maxRate = 2, minScale = 1, maxScale = 2;
    float minEmission = 0, maxEmission = 10;
    float shakeDuration = 0.35f, shakeAmplitude = 0.25f, shakeFrequency = 30.0f;
};

// Reads every setting whatever the kind is; AddController copies only those its kind uses. An
// absent kind stays empty, matches no branch there and adds no controller.
ControllerDef ReadController(const ContentNode& r) {
    ControllerDef c;
    c.kind = r.Choice("kind", "", {"coin", "equipedItem", "grassCut", "nearInteractable", "smoke", "sweatDrip", "cameraShake"},
                      "controller");
    c.useCollisions = r.Bool("useCollisions", c.useCollisions);
    c.minRate = r.Float("minRateOverTime", c.minRate, 0.0f, 10000.0f);
    c.maxRate = r.Float("maxRateOverTime", c.maxRate, 0.0f, 10000.0f);
    c.minScale = r.Float("minFXScale", c.minScale, 0.0f, 100.0f);
    c.maxScale = r.Float("maxFXScale", c.maxScale, 0.0f, 100.0f);
    c.minEmission = r.Float("minEmission", c.minEmission, 0.0f, 10000.0f);
    c.maxEmission = r.Float("maxEmission", c.maxEmission, 0.0f, 10000.0f);
    c.shakeDuration = r.Float("duration", c.shakeDuration, 0.0f, 10.0f);
    c.shakeAmplitude = r.Float("amplitude", c.shakeAmplitude, 0.0f, 10.0f);
    c.shakeFrequency = r.Float("frequency", c.shakeFrequency, 0.0f, 1000.0f);
    return c;
}

// A new kind needs a branch here and its name in ReadController's list, or the content cannot
// select it.
void AddController(engine::GameObject& root, const ControllerDef& c) {
    if (c.kind == "coin") {
        root.AddComponent<FXCoinController>()->useCollisions = c.useCollisions;
    } else if (c.kind == "equipedItem") {
        root.AddComponent<EquipedItemFXController>();
    } else if (c.kind == "grassCut") {
        root.AddComponent<GrassCutFXController>();
    } else if (c.kind == "nearInteractable") {
        auto* g = root.AddComponent<FXNearInteractableController>();
        g->minRateOverTime = c.minRate;
        g->maxRateOverTime = c.maxRate;
        g->minFXScale = c.minScale;
        g->maxFXScale = c.maxScale;
    } else if (c.kind == "smoke") {
        root.AddComponent<FXSmokeController>();
    } else if (c.kind == "sweatDrip") {
        auto* s = root.AddComponent<SweatDripController>();
        s->minEmission = c.minEmission;
        s->maxEmission = c.maxEmission;
    } else if (c.kind == "cameraShake") {
        auto* s = root.AddComponent<CameraShakeFXController>();
        s->duration = c.shakeDuration;
        s->amplitude = c.shakeAmplitude;
        s->frequency = c.shakeFrequency;
    }
}

// Holds its data by value or through shared pointers and nothing from the content document, so it
// can outlive the document inside a build callback.
struct EffectDef {
    std::vector<LayerDef> layers;
    TextDef text;
    ControllerDef controller;
    float lifetime = 0.0f;  // 0: no timer (the effect switches itself off)
};

// The root object carries the controller, the first layer (the system a coin or glow controller
// drives) or the label; further layers are children.
void BuildCopy(engine::GameObject& root, const EffectDef& def) {
    // The label and its controller both go on before the root is switched on: the controller looks
    // for a WorldText when it is enabled and turns the object off if it finds none.
    if (def.text.present) {
        auto* label = root.AddComponent<engine::ui::WorldText>();
        label->setText(def.text.text);
        label->setFontSize(def.text.fontSize);
        label->setColor(def.text.color);
        label->setBold(def.text.bold);
        label->setOutline(def.text.outline, def.text.outlineColor);
        label->setScreenOffset(def.text.offset);
        auto* anim = root.AddComponent<AnimatedTextEffectController>();
        anim->animSpeed = def.text.animSpeed;
        anim->autoActivate = def.text.autoActivate;
    }
    // Goes after the text controller and before the timer. The pool hands text, amounts and
    // colours to a copy's first game script, so the order of adding decides which one receives
    // them.
    AddController(root, def.controller);
    for (size_t i = 0; i < def.layers.size(); ++i) {
        const LayerDef& layer = def.layers[i];
        engine::GameObject* host = &root;
        if (i > 0 || def.text.present) host = engine::GameObject::Create(layer.name, root.transform());
        host->transform()->setLocalPosition(layer.offset);
        layer.Apply(*host->AddComponent<ParticleSystem>());
    }
    if (def.lifetime > 0.0f) root.AddComponent<FXLifetimeController>()->lifetime = def.lifetime;
}

EffectDef ReadEffect(const ContentNode& r, Looks& looks) {
    EffectDef def;
    // Entries that are not objects are dropped and the others keep their order, so the first
    // usable entry becomes layer 0 in BuildCopy.
    for (size_t i = 0, n = r.List("layers", 8); i < n; ++i) {
        const ContentNode l = r["layers"][i];
        if (l.ExpectObject()) def.layers.push_back(ReadLayer(l, looks));
    }
    if (const ContentNode t = r["text"]; t.ExpectObject()) def.text = ReadText(t);
    if (const ContentNode c = r["controller"]; c.ExpectObject()) def.controller = ReadController(c);
    // Particle effects hand their copy back once the longest layer is over, unless the designers
    // set the time; text effects and the camera shake switch themselves off.
    float longest = 0.0f;
    // Layers play side by side, so the longest one counts, not the sum: layers of 1.4 and 0.8 s
    // give a timer of 1.45 s.
    for (const LayerDef& l : def.layers) longest = std::max(longest, l.longestLife);
    // The default here is no timer even when the effect also has layers; a lifetime in the content
    // still overrides it.
    const bool selfEnding = def.text.present || def.controller.kind == "cameraShake";
    def.lifetime = r.Float("lifetime", selfEnding ? 0.0f : longest + 0.05f, 0.0f, 60.0f);
    return def;
}

// The four types the game requests must always have a look, even when the content lacks them.
EffectDef FallbackEffect(EffectType type, Looks& looks) {
    // Leaves the text empty and the lifetime at 0: the request supplies the words and the text
    // controller switches the copy off.
    if (type == EffectType::CoinsEarnedText) {
        EffectDef d;
        d.text.present = true;
        d.text.color = Color::Hex(0xFFD54A);
        return d;
    }
    json layer = {{"burst", type == EffectType::Hit ? 8 : 16}, {"colors", {"#FFFFFF", "#FFE27A"}}, {"gravity", 0.5}};
    if (type == EffectType::HitCoin) layer["mesh"] = "coin";
    EffectDef d;
    ContentProblems none;
    d.layers.push_back(ReadLayer(ContentFile::FromDocument("effects", layer, none).root(), looks));
    // With ReadLayer's defaults the burst falls at 0 and lifetimes reach 1 s, so longestLife is 1
    // and the timer 1.05 s.
    d.lifetime = d.layers[0].longestLife + 0.05f;
    return d;
}

}  // namespace

// Adds templates in enumeration order. A type with neither content nor a fallback gets none, so
// the list can be shorter than the enumeration and a position in it is not a type value.
EffectsContent LoadEffectsContent(const ContentNode& content) {
    EffectsContent out;
    if (const ContentNode writer = content["typewriter"]; writer.ExpectObject())
        out.delayBetweenCharacters = writer.Float("delayBetweenCharacters", 0.1f, 0.0f, 10.0f);
    out.effectPerType = content.Int("effectPerType", 3, 0, 64);
    // One set serves all types read below. It goes away on return, but the layers hold shared
    // pointers to the meshes and materials they use.
    Looks looks;
    const ContentNode effects = content["effects"];
    const bool haveEffects = effects.ExpectObject();
    // The loop below only looks up known names, so a misspelt key would go unnoticed if the file's
    // own keys were not checked here.
    for (const std::string& key : effects.Keys())
        if (!EffectTypeFromName(key)) effects[key].Unknown("effect type", key);

    for (int32_t i = 0; i < kEffectTypeCount; ++i) {
        const auto type = static_cast<EffectType>(i);
        const std::string name(EffectTypeName(type));
        const ContentNode node = effects[name];
        EffectDef def;
        if (node.ExpectObject()) {
            def = ReadEffect(node, looks);
        } else {
            const bool required = type == EffectType::Hit || type == EffectType::HitCoin ||
                                  type == EffectType::CoinsEarnedText || type == EffectType::CollectableDestroyed;
            if (!required) continue;
            // Reports a missing type only if there is content and its effects section is an object
            // or left out. A section of the wrong type would otherwise add four more reports for
            // one mistake.
            if (!node.present() && content.present() && (haveEffects || !effects.present())) node.Report("missing");
            def = FallbackEffect(type, looks);
        }
        EffectModel model;
        model.effectType = type;
        model.prefab.name = "FX " + name;
        // The callback owns the def, and BuildCopy takes it as const, so every copy is built from
        // the same settings however many are made.
        model.prefab.build = [def = std::move(def)](engine::GameObject& root) { BuildCopy(root, def); };
        out.templates.push_back(std::move(model));
    }
    return out;
}

EffectsManager* BuildEffects(engine::Transform* parent, EffectsContent content) {
    engine::GameObject* go = engine::GameObject::Create("Effects", parent);
    // Settings go in before the manager wakes: its creation step builds the pools.
    go->SetActive(false);
    auto* manager = go->AddComponent<EffectsManager>();
    manager->effectPerType = content.effectPerType;
    manager->effectModels = std::move(content.templates);
    go->SetActive(true);
    return manager;
}

// The object is already on when the component is added, so the delay is set after any waking step.
// A null component is passed back to the caller.
TextWritingEffect* BuildTextWriting(engine::Transform* parent, float delayBetweenCharacters) {
    auto* writer = engine::GameObject::Create("TextWritingEffect", parent)->AddComponent<TextWritingEffect>();
    if (writer) writer->delayBetweenCharacters = delayBetweenCharacters;
    return writer;
}

// Collects the document's problems and logs them together at the end. The result is usable either
// way, as the required types fall back to coded looks.
EffectsContent LoadEffectsContent(const ContentReader& content) {
    ContentProblems problems;
    EffectsContent out = LoadEffectsContent(ContentFile::FromDocument("effects", content.document(), problems).root());
    // A file that could not be read was reported when it was opened.
    if (content.ok()) problems.LogAll();
    return out;
}

EffectsManager* BuildEffects(engine::Transform* parent, const ContentReader& content) {
    EffectsContent loaded = LoadEffectsContent(content);
    // Has to come before the next line, which moves the loaded content away.
    BuildTextWriting(parent, loaded.delayBetweenCharacters);
    return BuildEffects(parent, std::move(loaded));
}

// The temporary reader lives until the outer call returns, by which time the content has been
// turned into settings and templates.
EffectsManager* BuildEffects(engine::Transform* parent) { return BuildEffects(parent, ContentReader("effects")); }

}  // namespace game
