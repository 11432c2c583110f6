#include "engine/render/RenderSystem.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"
#include "engine/render/detail/FrameQueue.h"
#include "engine/render/detail/GpuRelease.h"
#include "engine/render/detail/RenderBackend.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
struct State;
struct RendererSlot;
}  // namespace

// The renderer fields the free functions of the walk below read.
struct RenderFrontend {
    static const Material* firstMaterial(const Renderer& r) { return r.firstMaterial_; }
    static bool extraMaterials(const Renderer& r) { return r.extraMaterials_; }
    static bool RefreshSlot(State& s, size_t i, Renderer* r, RendererSlot& e);
};

namespace {

using Clock = std::chrono::steady_clock;
using detail::Batch;
using detail::Instance;

// An opaque instance: where its matrix is (a transform's or a queued draw's, both alive for the
// frame) and which mesh+material group it belongs to. Copied into the group's run once, at emit.
struct OpaqueItem {
    const Matrix4x4* model;
    Color color;
    uint32_t group;
};

struct TransparentItem {
    const Mesh* mesh;
    const Material* material;
    const Matrix4x4* model;  // one instance, when `run` is null
    Color color;
    const Instance* run;     // else `count` queued instances, drawn in the order they were queued
    uint32_t count;
    float depth;     // along the camera's forward, far to near
    uint32_t queued;  // 0: a renderer's; else 1 + the queued draws' mesh+material pair it is of
};

// Opaque items of one queue, mesh and material: one instanced draw.
struct OpaqueGroup {
    const Mesh* mesh;
    const Material* material;
    uint32_t count, next;  // next: where its following instance goes in the sorted run
};

// One registry slot of the renderer walk, kept between frames: the renderer last seen there, its
// transform (for looking ahead), where its matrix is and what it draws this frame. Its world bounds
// sit at the same index in BoundsColumns.
struct RendererSlot {
    Renderer* renderer = nullptr;
    const Transform* transform = nullptr;
    const Matrix4x4* model = nullptr;
    const Mesh* mesh = nullptr;  // null: nothing to draw but its shadow
};

using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

// Bounds of four renderers side by side, tested against a plane at once.
struct BoundsBlock {
    F4 cx, cy, cz, ex, ey, ez;
};

// Every renderer's world bounds as six float arrays (padded to a multiple of four).
struct BoundsColumns {
    std::vector<float> cx, cy, cz, ex, ey, ez;
    void Resize(size_t n) {
        for (auto* v : {&cx, &cy, &cz, &ex, &ey, &ez}) v->resize(n);
    }
    void Set(size_t i, const Bounds& b) {
        cx[i] = b.center.x, cy[i] = b.center.y, cz[i] = b.center.z;
        ex[i] = b.extents.x, ey[i] = b.extents.y, ez[i] = b.extents.z;
    }
    Bounds Get(size_t i) const {
        Bounds b;
        b.center = {cx[i], cy[i], cz[i]};
        b.extents = {ex[i], ey[i], ez[i]};
        return b;
    }
    BoundsBlock Block(size_t first) const {
        BoundsBlock b;
        std::memcpy(&b.cx, cx.data() + first, sizeof(F4));
        std::memcpy(&b.cy, cy.data() + first, sizeof(F4));
        std::memcpy(&b.cz, cz.data() + first, sizeof(F4));
        std::memcpy(&b.ex, ex.data() + first, sizeof(F4));
        std::memcpy(&b.ey, ey.data() + first, sizeof(F4));
        std::memcpy(&b.ez, ez.data() + first, sizeof(F4));
        return b;
    }
};

// The frustum as rows of plane components, four planes a row (two always-inside planes pad the six
// to eight), so the box test is two rows of multiply-adds in vector registers (GCC/Clang vector
// types: SSE on desktop, SIMD128 or plain floats in the browser).
struct CullVolume {
    F4 nx[2], ny[2], nz[2], d[2], ax[2], ay[2], az[2];
    // Each plane's components repeated across the lanes, for four boxes at a time.
    struct Splat {
        F4 nx, ny, nz, d, ax, ay, az;
    } splat[6];

    explicit CullVolume(const Frustum& f) {
        for (int i = 0; i < 8; ++i) {
            const Vector4 p = i < 6 ? f.planes[i] : Vector4(0, 0, 0, 1);
            const int row = i / 4, lane = i % 4;
            nx[row][lane] = p.x, ny[row][lane] = p.y, nz[row][lane] = p.z, d[row][lane] = p.w;
            ax[row][lane] = std::fabs(p.x), ay[row][lane] = std::fabs(p.y), az[row][lane] = std::fabs(p.z);
            if (i < 6)
                splat[i] = {F4{} + p.x, F4{} + p.y, F4{} + p.z, F4{} + p.w, F4{} + std::fabs(p.x), F4{} + std::fabs(p.y),
                            F4{} + std::fabs(p.z)};
        }
    }
    // -1: the box is wholly outside some plane; 1: wholly inside all of them; 0: it crosses one (or
    // lies so close to one that only its parts can tell). A box of boxes: outside means each of them
    // is, inside means each of them is in.
    int Classify(const Bounds& b) const {
        const F4 cx = F4{} + b.center.x, cy = F4{} + b.center.y, cz = F4{} + b.center.z;
        const F4 ex = F4{} + b.extents.x, ey = F4{} + b.extents.y, ez = F4{} + b.extents.z;
        constexpr float kMargin = 1e-3f;
        const F4 c0 = nx[0] * cx + ny[0] * cy + nz[0] * cz + d[0], e0 = ax[0] * ex + ay[0] * ey + az[0] * ez;
        const F4 c1 = nx[1] * cx + ny[1] * cy + nz[1] * cz + d[1], e1 = ax[1] * ex + ay[1] * ey + az[1] * ez;
        const I4 out = (c0 + e0 < -kMargin) | (c1 + e1 < -kMargin);
        if ((out[0] | out[1] | out[2] | out[3]) != 0) return -1;
        const I4 in = (c0 - e0 > kMargin) & (c1 - e1 > kMargin);
        return (in[0] & in[1] & in[2] & in[3]) != 0 ? 1 : 0;
    }
    // The box is outside when, for some plane, even its corner farthest along the normal is behind.
    bool Intersects(const Bounds& b) const {
        const F4 cx = F4{} + b.center.x, cy = F4{} + b.center.y, cz = F4{} + b.center.z;
        const F4 ex = F4{} + b.extents.x, ey = F4{} + b.extents.y, ez = F4{} + b.extents.z;
        const F4 r0 = nx[0] * cx + ny[0] * cy + nz[0] * cz + d[0] + ax[0] * ex + ay[0] * ey + az[0] * ez;
        const F4 r1 = nx[1] * cx + ny[1] * cy + nz[1] * cz + d[1] + ax[1] * ex + ay[1] * ey + az[1] * ez;
        const I4 out = (r0 < 0.0f) | (r1 < 0.0f);
        return (out[0] | out[1] | out[2] | out[3]) == 0;
    }
    // Four boxes against the six planes: lane i is true (-1) when box i is outside.
    I4 Outside(const BoundsBlock& b) const {
        I4 out = I4{};
        for (const Splat& p : splat) {
            const F4 r = b.cx * p.nx + b.cy * p.ny + b.cz * p.nz + p.d + b.ex * p.ax + b.ey * p.ay + b.ez * p.az;
            out |= r < 0.0f;
        }
        return out;
    }
};

// What one camera draws this frame, gathered before it is emitted.
struct DrawLists {
    std::vector<OpaqueItem> opaque;
    std::vector<TransparentItem> transparent;
    std::vector<Instance> shadows;  // all one mesh and material: the blob
    std::vector<OpaqueGroup> groups;
    std::vector<int32_t> groupTable;  // open addressing over `groups`, a power of two long
    Vector3 camPos, camFwd;
    int visible = 0;
    size_t transparentInstances = 0;

    void Begin(Vector3 pos, Vector3 fwd) {
        opaque.clear();
        transparent.clear();
        shadows.clear();
        groups.clear();
        queuedPairs.clear();
        if (groupTable.empty()) groupTable.assign(64, -1);
        else std::fill(groupTable.begin(), groupTable.end(), -1);
        camPos = pos;
        camFwd = fwd;
        visible = 0;
        transparentInstances = 0;
    }

    size_t SlotOf(const Mesh* mesh, const Material* mat) const {
        const size_t mask = groupTable.size() - 1;
        size_t h = ((reinterpret_cast<uintptr_t>(mesh) >> 4) * 0x9E3779B97F4A7C15ull ^ (reinterpret_cast<uintptr_t>(mat) >> 4)) & mask;
        for (;; h = (h + 1) & mask) {
            const int32_t g = groupTable[h];
            if (g < 0 || (groups[g].mesh == mesh && groups[g].material == mat)) return h;
        }
    }

    // The group of a mesh+material pair, made on its first instance. `hint` is where the pair was
    // found last frame: a scene that did not change builds its groups in the same order, so the
    // table is only probed when something did.
    uint32_t GroupOf(const Mesh* mesh, const Material* mat, uint32_t hint) {
        if (hint < groups.size() && groups[hint].mesh == mesh && groups[hint].material == mat) {
            groups[hint].count++;
            return hint;
        }
        size_t h = SlotOf(mesh, mat);
        if (groupTable[h] < 0) {
            if ((groups.size() + 1) * 2 > groupTable.size()) {  // keep the table at most half full
                groupTable.assign(groupTable.size() * 2, -1);
                for (size_t g = 0; g < groups.size(); ++g)
                    groupTable[SlotOf(groups[g].mesh, groups[g].material)] = static_cast<int32_t>(g);
                h = SlotOf(mesh, mat);
            }
            groupTable[h] = static_cast<int32_t>(groups.size());
            groups.push_back({mesh, mat, 0, 0});
        }
        const uint32_t g = static_cast<uint32_t>(groupTable[h]);
        groups[g].count++;
        return g;
    }

    // Mesh+material pairs of this frame's queued transparent draws (particles), in first-seen order.
    std::vector<std::pair<const Mesh*, const Material*>> queuedPairs;

    uint32_t QueuedPair(const Mesh* mesh, const Material* mat) {
        for (size_t i = queuedPairs.size(); i-- > 0;)
            if (queuedPairs[i].first == mesh && queuedPairs[i].second == mat) return static_cast<uint32_t>(i + 1);
        queuedPairs.emplace_back(mesh, mat);
        return static_cast<uint32_t>(queuedPairs.size());
    }

    // A queued draw (particles): almost always transparent, and of the same pair as the one before.
    void PushQueued(const Mesh* mesh, const Material* mat, const Matrix4x4* model, Color color, Vector3 centre) {
        if (!mat->isTransparent()) {
            Push(mesh, mat, model, color, centre, ~0u, true);
            return;
        }
        const uint32_t pair = !queuedPairs.empty() && queuedPairs.back().first == mesh && queuedPairs.back().second == mat
                                  ? static_cast<uint32_t>(queuedPairs.size())
                                  : QueuedPair(mesh, mat);
        transparent.push_back({mesh, mat, model, color, nullptr, 1, Vector3::Dot(centre - camPos, camFwd), pair});
        transparentInstances++;
    }

    // A whole run of queued transparent instances whose order among themselves does not show
    // (additive blending sums, whatever the order): one item, placed by the depth of its box.
    void PushRun(const Mesh* mesh, const Material* mat, const Instance* first, uint32_t count, Vector3 centre) {
        const uint32_t pair = !queuedPairs.empty() && queuedPairs.back().first == mesh && queuedPairs.back().second == mat
                                  ? static_cast<uint32_t>(queuedPairs.size())
                                  : QueuedPair(mesh, mat);
        transparent.push_back({mesh, mat, nullptr, Color::white(), first, count, Vector3::Dot(centre - camPos, camFwd), pair});
        transparentInstances += count;
    }

    uint32_t Push(const Mesh* mesh, const Material* mat, const Matrix4x4* model, Color color, Vector3 centre, uint32_t hint,
                  bool queued = false) {
        if (mat->isTransparent()) {
            transparent.push_back({mesh, mat, model, color, nullptr, 1, Vector3::Dot(centre - camPos, camFwd),
                                   queued ? QueuedPair(mesh, mat) : 0u});
            transparentInstances++;
            return hint;
        }
        const uint32_t g = GroupOf(mesh, mat, hint);
        opaque.push_back({model, color, g});
        return g;
    }
};

const Matrix4x4 kIdentity = Matrix4x4::identity();

struct SortKey {
    uint64_t key;    // queue, then the queued pair (0 for renderers)
    uint32_t depth;  // far to near as an ascending integer
    uint32_t index;  // submission order
};

struct Provider {
    int id;
    int order;
    std::function<void(DrawList2D&)> fn;
};

struct State {
    std::unique_ptr<detail::RenderBackend> backend;
    bool initialized = false;
    bool directInterfaceFrames = false;
    int hookId = 0;
    std::vector<Provider> providers;
    int nextProviderId = 1;
    DrawList2D overlay;
    RenderStats stats, building;
    LightingSettings lighting;
    std::vector<Camera*> cameras;
    std::vector<RendererSlot> slots;
    BoundsColumns columns;  // kept between frames with the slots
    std::vector<uint8_t> inMain;  // per slot: inside the main camera's frustum
    // The main camera's verdicts are kept while its frustum stays the same: only blocks of four
    // slots where some bounds changed since are tested again.
    std::vector<uint8_t> blockStale;
    Vector4 keptPlanes[6];
    bool havePlanes = false;
    DrawLists mainLists, otherLists;
    std::vector<Instance> scratch;
    std::vector<uint32_t> groupOrder;
    std::vector<SortKey> transparentOrder;
    std::vector<uint64_t> depthOrder;
    std::vector<uint32_t> lastDepthOrder;  // last frame's transparent items, far to near (one key)
    std::string screenshotPath;
    std::vector<uint8_t> pixels;
    Material defaultMaterial{Color::white()};
    Material shadowMaterial{Color::black(), Material::Shading::Unlit};
    MeshPtr blob;
    Clock::time_point lastFrame;
    bool haveLast = false;
};

State& S() {
    static State s;
    return s;
}

inline Bounds TransformBounds(const Bounds& b, const Matrix4x4& m) {
    Bounds r;
    const Vector3 c = b.center, e = b.extents;
    for (int row = 0; row < 3; ++row) {
        r.center[row] = m.at(row, 0) * c.x + m.at(row, 1) * c.y + m.at(row, 2) * c.z + m.at(row, 3);
        r.extents[row] = std::fabs(m.at(row, 0)) * e.x + std::fabs(m.at(row, 1)) * e.y + std::fabs(m.at(row, 2)) * e.z;
    }
    return r;
}

bool GroupLess(const OpaqueGroup& a, const OpaqueGroup& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.material < b.material;
}

void Emit(const Mesh* mesh, const Material* mat, const Instance* inst, int count, bool depthWrite) {
    State& s = S();
    s.backend->Draw(Batch{mesh, mat, inst, count, depthWrite});
    s.building.drawCalls++;
    s.building.batches++;
    s.building.instances += count;
    s.building.triangles += mesh->triangleCount() * count;
}

// Opaque groups by queue, mesh and material, each in submission order; then the blob shadows; then
// transparent items far to near, runs of one mesh+material merged.
void EmitLists(DrawLists& l) {
    State& s = S();
    s.groupOrder.resize(l.groups.size());
    for (size_t g = 0; g < l.groups.size(); ++g) s.groupOrder[g] = static_cast<uint32_t>(g);
    std::sort(s.groupOrder.begin(), s.groupOrder.end(),
              [&](uint32_t a, uint32_t b) { return GroupLess(l.groups[a], l.groups[b]); });
    uint32_t start = 0;
    for (uint32_t g : s.groupOrder) {
        l.groups[g].next = start;
        start += l.groups[g].count;
    }
    s.scratch.resize(std::max(l.opaque.size(), l.transparentInstances));
    Instance* out = s.scratch.data();
    const size_t opaqueCount = l.opaque.size();
    for (size_t k = 0; k < opaqueCount; ++k) {
        const OpaqueItem& it = l.opaque[k];
        if (k + 8 < opaqueCount) {  // matrices are in their transforms, all over the heap
            const char* next = reinterpret_cast<const char*>(l.opaque[k + 8].model);
            __builtin_prefetch(next);
            __builtin_prefetch(next + 63);
        }
        Instance& dst = out[l.groups[it.group].next++];
        dst.model = *it.model;
        dst.color = it.color;
    }
    for (uint32_t g : s.groupOrder) {
        const OpaqueGroup& grp = l.groups[g];
        Emit(grp.mesh, grp.material, out + (grp.next - grp.count), static_cast<int>(grp.count), true);
    }

    if (!l.shadows.empty()) Emit(s.blob.get(), &s.shadowMaterial, l.shadows.data(), static_cast<int>(l.shadows.size()), false);

    // Within a queue: renderers far to near, then the queued draws (particles) pair by pair, each far
    // to near. A pair's particles are one draw however they interleave in depth with other
    // effects', so the draw count follows the effect kinds on screen, not the effects; blending
    // across two effects' particles follows pair order, which small particles do not show. Sorted
    // by key and index (16 bytes an item), not by moving the items.
    s.transparentOrder.resize(l.transparent.size());
    for (size_t k = 0; k < l.transparent.size(); ++k) {
        const TransparentItem& it = l.transparent[k];
        uint32_t depthBits;
        std::memcpy(&depthBits, &it.depth, sizeof depthBits);
        const uint32_t ascending = (depthBits & 0x80000000u) ? ~depthBits : (depthBits | 0x80000000u);
        const uint32_t queue = static_cast<uint32_t>(it.material->renderQueue) ^ 0x80000000u;
        s.transparentOrder[k] = {(uint64_t{queue} << 32) | it.queued, ~ascending, static_cast<uint32_t>(k)};
    }
    bool oneKey = true;
    for (const SortKey& k : s.transparentOrder) oneKey &= k.key == s.transparentOrder[0].key;
    if (oneKey) {
        // Usually every item shares its queue and pair (one kind of effect on screen): then depth
        // and index alone order them, as one integer each.
        // Items come in the same order frame after frame and move little, so they are laid out in
        // last frame's sorted order and put right by insertion, which is linear when little
        // changed; past a few moves an item, a full sort takes over.
        const size_t count = s.transparentOrder.size();
        std::vector<uint64_t>& order = s.depthOrder;
        order.resize(count);
        const bool sameItems = s.lastDepthOrder.size() == count;
        for (size_t k = 0; k < count; ++k) {
            const uint32_t index = sameItems ? s.lastDepthOrder[k] : static_cast<uint32_t>(k);
            order[k] = (uint64_t{s.transparentOrder[index].depth} << 32) | index;
        }
        size_t moves = 0;
        const size_t maxMoves = 4 * count + 16;
        for (size_t k = 1; k < count && moves <= maxMoves; ++k) {
            const uint64_t v = order[k];
            size_t j = k;
            for (; j > 0 && order[j - 1] > v; --j) order[j] = order[j - 1];
            order[j] = v;
            moves += k - j;
        }
        if (moves > maxMoves) std::sort(order.begin(), order.end());
        s.lastDepthOrder.resize(count);
        for (size_t k = 0; k < count; ++k) s.transparentOrder[k].index = s.lastDepthOrder[k] = static_cast<uint32_t>(order[k]);
    } else {
        std::sort(s.transparentOrder.begin(), s.transparentOrder.end(), [](const SortKey& a, const SortKey& b) {
            if (a.key != b.key) return a.key < b.key;
            return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
        });
    }
    size_t i = 0;
    const size_t count = s.transparentOrder.size();
    while (i < count) {
        const TransparentItem& first = l.transparent[s.transparentOrder[i].index];
        if (first.run) {  // a run drawn alone is drawn straight from the queue
            const TransparentItem* next = i + 1 < count ? &l.transparent[s.transparentOrder[i + 1].index] : nullptr;
            if (!next || next->mesh != first.mesh || next->material != first.material) {
                Emit(first.mesh, first.material, first.run, static_cast<int>(first.count), false);
                ++i;
                continue;
            }
        }
        size_t n = 0;
        for (; i < count; ++i) {
            const TransparentItem& it = l.transparent[s.transparentOrder[i].index];
            if (it.mesh != first.mesh || it.material != first.material) break;
            if (it.run) {
                std::copy(it.run, it.run + it.count, out + n);
                n += it.count;
            } else {
                out[n].model = *it.model;
                out[n].color = it.color;
                ++n;
            }
        }
        Emit(first.mesh, first.material, out, static_cast<int>(n), false);
    }
}

// One renderer that passed a camera's test into that camera's lists. `hint` (main camera only) is
// the renderer's group of last frame; the usual case (one opaque material, same group as last
// frame) stays on the short path.
__attribute__((always_inline)) inline void Gather(State& s, DrawLists& l, Renderer* r, const Mesh* mesh, const Matrix4x4* model, const Bounds& b,
                   uint32_t* hint) {
    l.visible++;
    if (mesh && mesh->indices.size() >= 3) {
        const Material* first = RenderFrontend::firstMaterial(*r);
        if (!first) first = &s.defaultMaterial;
        const uint32_t h = hint ? *hint : ~0u;
        if (h < l.groups.size() && l.groups[h].mesh == mesh && l.groups[h].material == first && !first->isTransparent()) {
            l.groups[h].count++;
            l.opaque.push_back({model, r->tint, h});
        } else {
            const uint32_t g = l.Push(mesh, first, model, r->tint, b.center, h);
            if (hint) *hint = g;
        }
        if (RenderFrontend::extraMaterials(*r) && first != &s.defaultMaterial) {
            const auto& mats = r->sharedMaterials();
            for (size_t k = 1; k < mats.size(); ++k)
                if (mats[k]) l.Push(mesh, mats[k].get(), model, r->tint, b.center, ~0u);
        }
    }
    if (r->castShadow) {
        // A soft blob on the ground, smaller and fainter the higher the object floats.
        const LightingSettings& L = s.lighting;
        float radius = r->shadowRadius > 0 ? r->shadowRadius : std::max(b.extents.x, b.extents.z) * 1.25f;
        float height = std::max(0.0f, b.min().y - L.groundHeight);
        float k = 1.0f / (1.0f + height * 0.35f);
        Vector3 at{b.center.x, L.groundHeight + 0.012f, b.center.z};
        Instance& blob = l.shadows.emplace_back();  // flat on the ground: a scale and a translation
        blob.model.at(0, 0) = blob.model.at(2, 2) = radius * k;
        blob.model.at(0, 3) = at.x;
        blob.model.at(1, 3) = at.y;
        blob.model.at(2, 3) = at.z;
        blob.color = Color(1, 1, 1, k);
    }
}

// Queued Graphics draws, a run at a time: a run wholly out of view is dropped and one wholly in view
// taken without testing its instances; only a run across the edge tests them one by one. An
// additive run in view is one item; other runs put each instance in its place by depth.
void GatherQueued(DrawLists& l, const CullVolume& cull) {
    const detail::FrameQueue& q = detail::FrameQueue::Get();
    for (const detail::QueuedRun& run : q.runs) {
        Bounds box;
        box.center = (run.lo + run.hi) * 0.5f;
        box.extents = (run.hi - run.lo) * 0.5f;
        const int where = cull.Classify(box);
        if (where < 0) continue;
        const Instance* inst = q.instances.data() + run.first;
        if (where > 0 && run.material->blend == Material::Blend::Additive) {
            l.PushRun(run.mesh, run.material, inst, run.count, box.center);
            continue;
        }
        const Bounds local = run.mesh->bounds();
        for (uint32_t k = 0; k < run.count; ++k) {
            const Bounds wb = TransformBounds(local, inst[k].model);
            if (where == 0 && !cull.Intersects(wb)) continue;
            l.PushQueued(run.mesh, run.material, &inst[k].model, inst[k].color, wb.center);
        }
    }
}

detail::CameraView ViewOf(Camera& cam) {
    detail::CameraView v;
    v.view = cam.worldToCameraMatrix();
    v.projection = cam.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.position = cam.transform()->position();
    Rect px = cam.pixelRect();
    v.viewportX = static_cast<int>(std::lround(px.x));
    v.viewportY = static_cast<int>(std::lround(px.y));
    v.viewportW = static_cast<int>(std::lround(px.width));
    v.viewportH = static_cast<int>(std::lround(px.height));
    v.clearFlags = static_cast<uint8_t>(cam.clearFlags);
    v.background = cam.backgroundColor;
    v.skyTop = cam.skyTop;
    v.skyHorizon = cam.skyHorizon;
    v.fieldOfView = cam.fieldOfView;
    v.aspect = cam.aspect();
    return v;
}

// Draws one camera. The main camera's lists were gathered while the renderers were refreshed; any
// other camera walks the kept slots with its own frustum and layer mask.
void RenderCamera(Camera& cam, bool isMain) {
    State& s = S();
    const detail::CameraView v = ViewOf(cam);
    if (v.viewportW <= 0 || v.viewportH <= 0) return;
    s.backend->BeginCamera(v);
    if (cam.clearFlags == Camera::ClearFlags::Sky) {
        s.building.drawCalls++;  // the sky gradient is one full-screen triangle
        s.building.triangles++;
    }
    const CullVolume cull(Frustum::FromMatrix(v.viewProjection));
    DrawLists& l = isMain ? s.mainLists : s.otherLists;
    if (!isMain) {
        l.Begin(v.position, cam.transform()->forward());
        const size_t n = Renderer::All().size();
        for (size_t i = 0; i < n; ++i) {
            const RendererSlot& e = s.slots[i];
            const uint32_t layerBit = 1u << (e.renderer->gameObject()->layer() & 31);
            const Bounds b = s.columns.Get(i);
            if (!(cam.cullingMask & layerBit) || !cull.Intersects(b)) continue;
            Gather(s, l, e.renderer, e.mesh, e.model, b, nullptr);
        }
    }
    GatherQueued(l, cull);
    s.building.visibleRenderers += l.visible;
    EmitLists(l);
}

void WriteScreenshot() {
    State& s = S();
    std::string path = std::move(s.screenshotPath);
    s.screenshotPath.clear();
    int w = 0, h = 0;
    if (!s.backend->ReadPixels(s.pixels, w, h) || w <= 0 || h <= 0) {
        Debug::LogError("Screenshot " + path + ": could not read the frame");
        return;
    }
    // GL rows are bottom-up. The flag is global to stb: put it back for other writers.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(path.c_str(), w, h, 4, s.pixels.data(), w * 4);
    stbi_flip_vertically_on_write(0);
    if (!ok) {
        Debug::LogError("Screenshot " + path + ": could not write the file");
        return;
    }
    Debug::Log("Screenshot written: " + path);
}

}  // namespace

namespace detail {
// GL names are only queued here; the GL back-end drains these lists at the start of a frame.
// Never destroyed: meshes held by other statics may die after this file's statics.
std::vector<uint32_t>& PendingMeshReleases() {
    static auto* v = new std::vector<uint32_t>();
    return *v;
}
std::vector<uint32_t>& PendingTextureReleases() {
    static auto* v = new std::vector<uint32_t>();
    return *v;
}
void QueueMeshRelease(uint32_t h) { PendingMeshReleases().push_back(h); }
void QueueTextureRelease(uint32_t h) { PendingTextureReleases().push_back(h); }
RenderBackend* ActiveBackend() { return S().initialized ? S().backend.get() : nullptr; }
}  // namespace detail

bool RenderSystem::Init(bool headless) {
    State& s = S();
    if (s.initialized) Shutdown();
    bool ok = true;
    if (!headless && Window::isOpen()) {
        s.backend = detail::CreateGLBackend(Window::isGLES());
        if (!s.backend) ok = false;
    }
    if (!s.backend) s.backend = detail::CreateNullBackend();
    s.backend->SetDirectInterfaceFrames(s.directInterfaceFrames);
    // Without a GPU the overlay is only counted: nothing would read its vertices.
    s.overlay.setCountOnly(!s.backend->isGpu());
    s.shadowMaterial.blend = Material::Blend::Alpha;
    s.shadowMaterial.name = "BlobShadow";
    s.shadowMaterial.renderQueue = -100;
    s.defaultMaterial.name = "Default";
    if (!s.blob) s.blob = MeshFactory::BlobShadow(1.0f, 24);
    s.hookId = FrameLoop::AddHook(FramePhase::Render, [] { RenderFrame(); }, 0);
    s.initialized = true;
    s.haveLast = false;
    s.stats = RenderStats{};
    Debug::Log(std::string("Renderer: ") + (s.backend->isGpu() ? "OpenGL" : "null (headless)"));
    return ok;
}

void RenderSystem::Shutdown() {
    State& s = S();
    if (!s.initialized) return;
    FrameLoop::RemoveHook(s.hookId);
    s.hookId = 0;
    s.backend.reset();
    detail::PendingMeshReleases().clear();
    detail::PendingTextureReleases().clear();
    s.initialized = false;
    s.screenshotPath.clear();
    detail::FrameQueue::Get().Clear();
}

bool RenderSystem::isInitialized() { return S().initialized; }
bool RenderSystem::isGpu() { return S().initialized && S().backend->isGpu(); }

int RenderSystem::AddOverlayProvider(std::function<void(DrawList2D&)> provider, int order) {
    State& s = S();
    int id = s.nextProviderId++;
    auto it = std::upper_bound(s.providers.begin(), s.providers.end(), order,
                               [](int o, const Provider& p) { return o < p.order; });
    s.providers.insert(it, Provider{id, order, std::move(provider)});
    return id;
}

void RenderSystem::RemoveOverlayProvider(int id) {
    auto& p = S().providers;
    p.erase(std::remove_if(p.begin(), p.end(), [id](const Provider& x) { return x.id == id; }), p.end());
}

const RenderStats& RenderSystem::stats() { return S().stats; }
LightingSettings& RenderSystem::lighting() { return S().lighting; }

bool RenderSystem::RequestScreenshot(const std::string& path) {
    State& s = S();
    if (!s.initialized || !s.backend->isGpu()) {
        Debug::LogWarning("Screenshot " + path + ": no OpenGL renderer (headless run), nothing to capture");
        return false;
    }
    s.screenshotPath = path;
    return true;
}

bool RenderSystem::screenshotPending() { return !S().screenshotPath.empty(); }

void RenderSystem::SetDirectInterfaceFrames(bool on) {
    State& s = S();
    s.directInterfaceFrames = on;
    if (s.backend) s.backend->SetDirectInterfaceFrames(on);
}

bool RenderSystem::ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    State& s = S();
    if (!s.initialized || !s.backend->ReadPixels(rgba, width, height)) return false;
    // Rows come bottom-up from GL; hand them out top-down.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    return true;
}

namespace {
// Runs the providers from `p` on while their order is below `endOrder` and draws what they added.
void DrawOverlayPass(size_t& p, int endOrder, int w, int h) {
    State& s = S();
    s.overlay.Clear();
    for (; p < s.providers.size() && s.providers[p].order < endOrder; ++p)
        if (s.providers[p].fn) s.providers[p].fn(s.overlay);
    if (s.overlay.commands().empty()) return;
    s.backend->DrawOverlay(s.overlay, w, h);
    for (const auto& c : s.overlay.commands())
        if (c.indexCount > 0) {
            s.building.overlayDrawCalls++;
            s.building.drawCalls++;
            s.building.triangles += static_cast<int>(c.indexCount / 3);
        }
}
}  // namespace

// What a slot's renderer draws this frame, and its world bounds when they may have changed; true
// when the bounds were written.
bool RenderFrontend::RefreshSlot(State& s, size_t i, Renderer* r, RendererSlot& e) {
    Transform* t = r->cachedTransform_;
    switch (r->kind_) {
        case Renderer::Kind::Mesh:
        case Renderer::Kind::Skinned: {
            const auto* mr = static_cast<const MeshRenderer*>(r);
            const Mesh* mesh = r->kind_ == Renderer::Kind::Mesh ? mr->mesh.get() : mr->drawnMesh();
            const uint32_t stamp = t->changeStamp(), meshBounds = mesh ? mesh->boundsId() : 0;
            e.mesh = mesh;
            if (r->boundsKept_ && e.renderer == r && r->keptStamp_ == stamp && r->keptMeshBounds_ == meshBounds) return false;
            e.renderer = r;
            e.transform = t;
            e.model = &t->localToWorldMatrix();
            s.columns.Set(i, r->bounds());
            r->keptStamp_ = stamp;
            r->keptMeshBounds_ = meshBounds;
            r->boundsKept_ = true;
            return true;
        }
        case Renderer::Kind::Line: {
            const auto* lr = static_cast<const LineRenderer*>(r);
            e.mesh = &lr->ribbon();
            e.model = lr->useWorldSpace ? &kIdentity : &t->localToWorldMatrix();
            break;
        }
        case Renderer::Kind::Other:
        default:
            e.mesh = nullptr;
            e.model = &t->localToWorldMatrix();
            break;
    }
    e.renderer = r;
    e.transform = t;
    s.columns.Set(i, r->bounds());
    r->boundsKept_ = false;
    return true;
}

void RenderSystem::RenderFrame() {
    State& s = S();
    if (!s.initialized) return;
    const Clock::time_point t0 = Clock::now();
    s.building = RenderStats{};
    const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    Camera::GetAllCameras(s.cameras);
    s.backend->BeginFrame(w, h, s.lighting, !s.cameras.empty());
    s.shadowMaterial.color = s.lighting.shadowColor;

    // Each renderer once, four slots at a time: what it draws and its world bounds (kept in its slot
    // while the renderer stays in it, its transform's stamp and its mesh's bounds stay, and with
    // them the transform's world matrix, which is clean until the stamp moves); then the four
    // bounds at once against the main camera (the verdicts are kept while the view and the four
    // bounds stay); then the visible ones into the main camera's lists, while the four renderers
    // are still in the cache. Other cameras walk the slots again. The walk looks a few renderers
    // ahead so their objects and transforms are on their way to the cache when it gets there.
    const auto& all = Renderer::All();
    Camera* main = Camera::main();
    const size_t n = all.size();
    s.slots.resize(n);
    s.columns.Resize((n + 3) & ~size_t{3});
    s.inMain.resize(n);
    s.blockStale.resize(n / 4 + 1, 1);
    uint8_t* stale = s.blockStale.data();
    uint8_t* inMain = s.inMain.data();
    constexpr size_t kAhead = 8;
    Renderer* const* rs = all.data();
    RendererSlot* slots = s.slots.data();
    bool sameView = false;
    Frustum frustum{};
    if (main) {
        frustum = main->frustum();
        sameView = s.havePlanes && std::memcmp(s.keptPlanes, frustum.planes, sizeof s.keptPlanes) == 0;
        std::memcpy(s.keptPlanes, frustum.planes, sizeof s.keptPlanes);
        s.havePlanes = true;
        s.mainLists.Begin(main->transform()->position(), main->transform()->forward());
    } else {
        s.havePlanes = false;
    }
    const CullVolume cull(frustum);
    const size_t full = n / 4;
    // The layer is only read when the main camera leaves some layer out.
    const uint32_t mainMask = main ? main->cullingMask : 0u;
    for (size_t base = 0; base < n; base += 4) {
        const size_t end = std::min(base + 4, n), k = base / 4;
        for (size_t i = base; i < end; ++i) {
            if (i + kAhead < n) {
                // The renderer's walk fields (its mesh follows them), and its transform's stamp and
                // world matrix, which sit together: the slot's matrix is last frame's, the right one
                // unless the slot changed hands (prefetching a stale address is harmless).
                const Renderer* next = rs[i + kAhead];
                __builtin_prefetch(&next->tint);
                __builtin_prefetch(reinterpret_cast<const char*>(&next->tint) + 55);
                const uintptr_t model = reinterpret_cast<uintptr_t>(slots[i + kAhead].model);  // may be null
                __builtin_prefetch(reinterpret_cast<const void*>(model - 8));
                __builtin_prefetch(reinterpret_cast<const void*>(model + 56));
            }
            Renderer* r = rs[i];
            RendererSlot& e = slots[i];
            // The usual case: a mesh renderer whose kept bounds still hold.
            if (r->kind_ == Renderer::Kind::Mesh && r->boundsKept_ && e.renderer == r) {
                const Mesh* mesh = static_cast<const MeshRenderer*>(r)->mesh.get();
                if (mesh && mesh == e.mesh && r->keptStamp_ == e.transform->changeStamp() && r->keptMeshBounds_ == mesh->boundsId())
                    continue;
            }
            if (RenderFrontend::RefreshSlot(s, i, r, e)) stale[k] = 1;
        }
        if (!main) {
            for (size_t i = base; i < end; ++i) slots[i].renderer->visible_ = false;
            continue;
        }
        if (k < full) {
            if (!sameView || stale[k]) {
                stale[k] = 0;
                const I4 out = cull.Outside(s.columns.Block(base));
                for (int lane = 0; lane < 4; ++lane) inMain[base + lane] = out[lane] == 0;
            }
        } else {
            stale[k] = 1;  // the last few slots are tested one by one every frame
            for (size_t i = base; i < end; ++i) inMain[i] = cull.Intersects(s.columns.Get(i));
        }
        for (size_t i = base; i < end; ++i) {
            const RendererSlot& e = slots[i];
            Renderer* r = e.renderer;
            const bool visible = inMain[i] && (mainMask == ~0u || (mainMask & (1u << (r->gameObject()->layer() & 31))));
            r->visible_ = visible;
            if (visible) Gather(s, s.mainLists, r, e.mesh, e.model, s.columns.Get(i), &r->groupHint_);
        }
    }
    if (!main) std::fill(s.inMain.begin(), s.inMain.end(), uint8_t{0});
    else if (n % 4 == 0) stale[full] = 1;

    bool overInterface = false;
    for (Camera* c : s.cameras) {
        if (c->drawOverInterface) overInterface = true;
        else RenderCamera(*c, c == main);
    }

    // The providers in order; those from kOverCamerasOrder on after the over-interface cameras.
    size_t p = 0;
    DrawOverlayPass(p, kOverCamerasOrder, w, h);
    if (overInterface)
        for (Camera* c : s.cameras)
            if (c->drawOverInterface) RenderCamera(*c, c == main);
    DrawOverlayPass(p, INT_MAX, w, h);
    s.backend->EndFrame();
    if (!s.screenshotPath.empty()) WriteScreenshot();
    Graphics::ClearQueue();

    const Clock::time_point t1 = Clock::now();
    s.building.renderCpuMs = std::chrono::duration<float, std::milli>(t1 - t0).count();
    s.building.frameMs = s.haveLast ? std::chrono::duration<float, std::milli>(t0 - s.lastFrame).count() : 0.0f;
    s.building.frame = Time::frameCount();
    s.lastFrame = t0;
    s.haveLast = true;
    s.stats = s.building;
}

namespace detail {
namespace {
class NullBackend final : public RenderBackend {
public:
    bool isGpu() const override { return false; }
};
}  // namespace
std::unique_ptr<RenderBackend> CreateNullBackend() { return std::make_unique<NullBackend>(); }
}  // namespace detail

}  // namespace engine
