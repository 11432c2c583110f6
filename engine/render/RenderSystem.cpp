#include "engine/render/RenderSystem.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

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

using Clock = std::chrono::steady_clock;
using detail::Batch;
using detail::Instance;

struct DrawItem {
    const Mesh* mesh;
    const Material* material;
    Instance inst;
    float depth;     // along the camera's forward, for transparent ordering
    uint32_t order;  // submission order: keeps sorting stable without stable_sort's buffer
};

// One renderer as this frame draws it: what the cameras need, read once.
struct RendererEntry {
    Renderer* renderer;
    const Mesh* mesh;            // null: nothing to draw but its shadow
    const Matrix4x4* model;
    Bounds bounds;
    uint32_t layerBit;
    bool visibleToMain;
};

// Opaque items of one queue, mesh and material: one instanced draw.
struct OpaqueGroup {
    const Mesh* mesh;
    const Material* material;
    uint32_t count, next;  // next: where its following instance goes in the sorted list
};

const Matrix4x4 kIdentity = Matrix4x4::identity();

struct Provider {
    int id;
    int order;
    std::function<void(DrawList2D&)> fn;
};

struct State {
    std::unique_ptr<detail::RenderBackend> backend;
    bool initialized = false;
    int hookId = 0;
    std::vector<Provider> providers;
    int nextProviderId = 1;
    DrawList2D overlay;
    RenderStats stats, building;
    LightingSettings lighting;
    std::vector<Camera*> cameras;
    std::vector<RendererEntry> entries;
    std::vector<DrawItem> opaque, transparent, shadows;
    std::vector<Instance> scratch;
    std::vector<OpaqueGroup> groups;
    std::vector<int32_t> groupTable;  // open addressing over `groups`, a power of two long
    std::vector<uint32_t> groupOrder, itemGroup;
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

Bounds TransformBounds(const Bounds& b, const Matrix4x4& m) {
    Bounds r;
    r.center = m.MultiplyPoint3x4(b.center);
    for (int row = 0; row < 3; ++row)
        r.extents[row] = std::fabs(m.at(row, 0)) * b.extents.x + std::fabs(m.at(row, 1)) * b.extents.y +
                         std::fabs(m.at(row, 2)) * b.extents.z;
    return r;
}

bool GroupLess(const OpaqueGroup& a, const OpaqueGroup& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.material < b.material;
}

bool TransparentLess(const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.depth != b.depth) return a.depth > b.depth;  // far to near
    return a.order < b.order;
}

// Draws runs of identical mesh+material as one instanced draw each.
void EmitBatches(const std::vector<DrawItem>& items, bool depthWrite) {
    State& s = S();
    size_t i = 0;
    while (i < items.size()) {
        size_t j = i;
        s.scratch.clear();
        while (j < items.size() && items[j].mesh == items[i].mesh && items[j].material == items[i].material) {
            s.scratch.push_back(items[j].inst);
            ++j;
        }
        Batch b{items[i].mesh, items[i].material, s.scratch.data(), static_cast<int>(s.scratch.size()), depthWrite};
        s.backend->Draw(b);
        s.building.drawCalls++;
        s.building.batches++;
        s.building.instances += b.count;
        s.building.triangles += b.mesh->triangleCount() * b.count;
        i = j;
    }
}

// Draws the opaque items by queue, mesh and material, each group in submission order: the order a
// sort by those keys would give, in linear time (items are counted into their group, then placed).
void EmitOpaque(const std::vector<DrawItem>& items) {
    State& s = S();
    s.groups.clear();
    s.itemGroup.resize(items.size());
    if (s.groupTable.empty()) s.groupTable.assign(64, -1);
    else std::fill(s.groupTable.begin(), s.groupTable.end(), -1);
    auto slotOf = [&](const Mesh* mesh, const Material* mat) {
        const size_t mask = s.groupTable.size() - 1;
        size_t h = ((reinterpret_cast<uintptr_t>(mesh) >> 4) * 0x9E3779B97F4A7C15ull ^ (reinterpret_cast<uintptr_t>(mat) >> 4)) & mask;
        for (;; h = (h + 1) & mask) {
            const int32_t g = s.groupTable[h];
            if (g < 0 || (s.groups[g].mesh == mesh && s.groups[g].material == mat)) return h;
        }
    };
    for (size_t k = 0; k < items.size(); ++k) {
        const DrawItem& it = items[k];
        size_t h = slotOf(it.mesh, it.material);
        if (s.groupTable[h] < 0) {
            if ((s.groups.size() + 1) * 2 > s.groupTable.size()) {  // keep the table at most half full
                s.groupTable.assign(s.groupTable.size() * 2, -1);
                for (size_t g = 0; g < s.groups.size(); ++g)
                    s.groupTable[slotOf(s.groups[g].mesh, s.groups[g].material)] = static_cast<int32_t>(g);
                h = slotOf(it.mesh, it.material);
            }
            s.groupTable[h] = static_cast<int32_t>(s.groups.size());
            s.groups.push_back({it.mesh, it.material, 0, 0});
        }
        const uint32_t g = static_cast<uint32_t>(s.groupTable[h]);
        s.itemGroup[k] = g;
        s.groups[g].count++;
    }
    s.groupOrder.resize(s.groups.size());
    for (size_t g = 0; g < s.groups.size(); ++g) s.groupOrder[g] = static_cast<uint32_t>(g);
    std::sort(s.groupOrder.begin(), s.groupOrder.end(),
              [&](uint32_t a, uint32_t b) { return GroupLess(s.groups[a], s.groups[b]); });
    uint32_t start = 0;
    for (uint32_t g : s.groupOrder) {
        s.groups[g].next = start;
        start += s.groups[g].count;
    }
    s.scratch.resize(items.size());
    for (size_t k = 0; k < items.size(); ++k) s.scratch[s.groups[s.itemGroup[k]].next++] = items[k].inst;
    for (uint32_t g : s.groupOrder) {
        const OpaqueGroup& grp = s.groups[g];
        Batch b{grp.mesh, grp.material, s.scratch.data() + (grp.next - grp.count), static_cast<int>(grp.count), true};
        s.backend->Draw(b);
        s.building.drawCalls++;
        s.building.batches++;
        s.building.instances += b.count;
        s.building.triangles += b.mesh->triangleCount() * b.count;
    }
}

void PushItem(const Mesh* mesh, const Material* mat, const Matrix4x4& model, Color color, Vector3 centre, Vector3 camPos,
              Vector3 camFwd) {
    if (mat->isTransparent()) {
        auto& list = S().transparent;
        list.push_back({mesh, mat, {model, color}, Vector3::Dot(centre - camPos, camFwd), static_cast<uint32_t>(list.size())});
    } else {
        auto& list = S().opaque;  // depth orders transparent items only
        list.push_back({mesh, mat, {model, color}, 0.0f, static_cast<uint32_t>(list.size())});
    }
}

void RenderCamera(Camera& cam, bool isMain) {
    State& s = S();
    const LightingSettings& L = s.lighting;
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
    if (v.viewportW <= 0 || v.viewportH <= 0) return;
    s.backend->BeginCamera(v);
    if (cam.clearFlags == Camera::ClearFlags::Sky) {
        s.building.drawCalls++;  // the sky gradient is one full-screen triangle
        s.building.triangles++;
    }

    const Frustum fr = Frustum::FromMatrix(v.viewProjection);
    const Vector3 camPos = v.position, camFwd = cam.transform()->forward();
    s.opaque.clear();
    s.transparent.clear();
    s.shadows.clear();

    for (const RendererEntry& e : s.entries) {
        // The main camera's test was made once for isVisible, with the same frustum.
        if (isMain) {
            if (!e.visibleToMain) continue;
        } else if (!(cam.cullingMask & e.layerBit) || !fr.Intersects(e.bounds)) {
            continue;
        }
        s.building.visibleRenderers++;
        const Renderer* r = e.renderer;
        const Bounds& b = e.bounds;
        if (e.mesh && e.mesh->triangleCount() > 0) {
            const auto& mats = r->sharedMaterials();
            if (mats.empty() || !mats[0]) {
                PushItem(e.mesh, &s.defaultMaterial, *e.model, r->tint, b.center, camPos, camFwd);
            } else {
                for (const auto& m : mats)
                    if (m) PushItem(e.mesh, m.get(), *e.model, r->tint, b.center, camPos, camFwd);
            }
        }
        if (r->castShadow) {
            // A soft blob on the ground, smaller and fainter the higher the object floats.
            float radius = r->shadowRadius > 0 ? r->shadowRadius : std::max(b.extents.x, b.extents.z) * 1.25f;
            float height = std::max(0.0f, b.min().y - L.groundHeight);
            float k = 1.0f / (1.0f + height * 0.35f);
            Vector3 at{b.center.x, L.groundHeight + 0.012f, b.center.z};
            Matrix4x4 m = Matrix4x4::TRS(at, Quaternion::identity(), Vector3(radius * k, 1, radius * k));
            s.shadows.push_back({s.blob.get(), &s.shadowMaterial, {m, Color(1, 1, 1, k)}, 0.0f, 0});
        }
    }
    for (const auto& q : detail::FrameQueue::Get().items) {
        Bounds wb = TransformBounds(q.mesh->bounds(), q.instance.model);
        if (!fr.Intersects(wb)) continue;
        auto& list = q.material->isTransparent() ? s.transparent : s.opaque;
        list.push_back({q.mesh, q.material, q.instance, Vector3::Dot(wb.center - camPos, camFwd),
                        static_cast<uint32_t>(list.size())});
    }

    std::sort(s.transparent.begin(), s.transparent.end(), TransparentLess);
    EmitOpaque(s.opaque);
    EmitBatches(s.shadows, false);
    EmitBatches(s.transparent, false);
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
    detail::FrameQueue::Get().items.clear();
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

void RenderSystem::RenderFrame() {
    State& s = S();
    if (!s.initialized) return;
    const Clock::time_point t0 = Clock::now();
    s.building = RenderStats{};
    const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    s.backend->BeginFrame(w, h, s.lighting);
    s.shadowMaterial.color = s.lighting.shadowColor;

    // Each renderer once: what it draws, its world bounds (kept while its transform and its mesh's
    // bounds stay) and its visibility against the main camera.
    const auto& all = Renderer::All();
    s.entries.resize(all.size());
    Camera* main = Camera::main();
    const Frustum mainFrustum = main ? main->frustum() : Frustum{};
    for (size_t i = 0; i < all.size(); ++i) {
        Renderer* r = all[i];
        RendererEntry& e = s.entries[i];
        Transform* t = r->transform();
        e.renderer = r;
        switch (r->kind_) {
            case Renderer::Kind::Mesh: {
                e.mesh = static_cast<const MeshRenderer*>(r)->drawnMesh();
                const uint32_t stamp = t->changeStamp(), meshBounds = e.mesh ? e.mesh->boundsId() : 0;
                e.model = &t->localToWorldMatrix();
                if (!r->boundsKept_ || r->keptStamp_ != stamp || r->keptMeshBounds_ != meshBounds) {
                    r->keptBounds_ = r->bounds();
                    r->keptStamp_ = stamp;
                    r->keptMeshBounds_ = meshBounds;
                    r->boundsKept_ = true;
                }
                e.bounds = r->keptBounds_;
                break;
            }
            case Renderer::Kind::Line: {
                const auto* lr = static_cast<const LineRenderer*>(r);
                e.mesh = &lr->ribbon();
                e.model = lr->useWorldSpace ? &kIdentity : &t->localToWorldMatrix();
                e.bounds = r->bounds();
                break;
            }
            case Renderer::Kind::Other:
                e.mesh = nullptr;
                e.model = &t->localToWorldMatrix();
                e.bounds = r->bounds();
                break;
        }
        e.layerBit = 1u << (r->gameObject()->layer() & 31);
        e.visibleToMain = main && (main->cullingMask & e.layerBit) && mainFrustum.Intersects(e.bounds);
        r->visible_ = e.visibleToMain;
    }

    Camera::GetAllCameras(s.cameras);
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
