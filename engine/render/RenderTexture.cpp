/*
 * Draws model hierarchies into an offscreen target of the active back-end and turns the read-back
 * into a straight-alpha picture on the CPU. Render gathers renderers with Collect, splits them
 * into opaque and transparent items, and draws those between BeginOffscreen and EndOffscreen.
 * Downsample must then run before SpreadEdgeColour, which relies on final alpha and
 * un-premultiplied colours. The texture is written only after all of this, so a failure on the way
 * keeps the previous picture and count.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/detail/RenderBackend.h"

namespace engine {

namespace {

// One mesh and material pair to draw. The pointers are borrowed from the renderers, so an item
// must not outlive the Render call that built it.
struct Item {
    const Mesh* mesh;
    const Material* material;
    detail::Instance instance;
    float depth;  // along the camera's forward
};

// The roots' renderers: a root counts as active, inactive objects below it are left out.
void Collect(const Transform* t, bool isRoot, std::vector<MeshRenderer*>& out) {
    const GameObject* go = t->gameObject();
    // Checking only the object's own flag is enough, since the recursion never gets below an
    // inactive object.
    if (!isRoot && !go->activeSelf()) return;
    std::vector<MeshRenderer*> own;
    go->GetComponents(own);
    for (MeshRenderer* r : own)
        if (r->enabled()) out.push_back(r);
    for (const Transform* child : t->children()) Collect(child, false, out);
}

// `ss` x `ss` blocks of the premultiplied read-back averaged into one straight-alpha pixel.
std::vector<uint8_t> Downsample(const std::vector<uint8_t>& src, int w, int h, int ss) {
    const int sw = w * ss;
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i) {
                    // With w = 2 and ss = 2 a source row has 4 pixels, so output pixel (1, 0)
                    // averages columns 2 and 3 of rows 0 and 1.
                    const uint8_t* p = src.data() + (static_cast<size_t>(y * ss + j) * sw + static_cast<size_t>(x * ss + i)) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            uint8_t* o = out.data() + (static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4;
            const unsigned n = static_cast<unsigned>(ss * ss);
            // Adding n / 2 rounds to nearest: one opaque sample out of four gives (255 + 2) / 4 =
            // 64.
            o[3] = static_cast<uint8_t>((sum[3] + n / 2) / n);
            // Dividing by summed alpha undoes the premultiplication, so that one sample, if pure
            // red, stays 255 red at alpha 64 instead of darkening. Zero alpha would divide by zero
            // and gives black, which SpreadEdgeColour replaces if anything was drawn.
            for (int c = 0; c < 3; ++c)
                o[c] = sum[3] ? static_cast<uint8_t>(std::min(255u, (sum[c] * 255u + sum[3] / 2) / sum[3])) : 0;
        }
    return out;
}

// Gives the transparent pixels the colour of the drawn ones next to them (two rings, what bilinear
// filtering and the first mipmaps reach) and the rest the mean colour, so the edges blend towards
// the model's own colour, never towards black.
void SpreadEdgeColour(std::vector<uint8_t>& px, int w, int h) {
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<uint8_t> filled(n);
    double mean[3] = {0, 0, 0};
    size_t count = 0;
    for (size_t i = 0; i < n; ++i)
        if (px[i * 4 + 3] > 0) {
            filled[i] = 1;
            for (int c = 0; c < 3; ++c) mean[c] += px[i * 4 + c];
            ++count;
        }
    // An entirely transparent picture has no colour to spread, and the mean below would divide by
    // zero.
    if (count == 0) return;
    std::vector<size_t> ring;
    for (int pass = 0; pass < 2; ++pass) {
        ring.clear();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + static_cast<size_t>(x);
                if (filled[i]) continue;
                unsigned sum[3] = {0, 0, 0}, k = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const size_t j = static_cast<size_t>(ny) * w + static_cast<size_t>(nx);
                        if (filled[j] != 1) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += px[j * 4 + c];
                        ++k;
                    }
                if (k == 0) continue;
                // Only colour changes; alpha stays 0, so the filled pixel remains invisible until
                // filtering blends it.
                for (int c = 0; c < 3; ++c) px[i * 4 + c] = static_cast<uint8_t>(sum[c] / k);
                ring.push_back(i);
            }
        // Some pixel is already filled, so an empty ring means no unfilled one is left.
        if (ring.empty()) break;
        for (size_t i : ring) filled[i] = 1;  // marked after the pass: each pass grows one ring
    }
    for (size_t i = 0; i < n; ++i)
        if (!filled[i])
            for (int c = 0; c < 3; ++c) px[i * 4 + c] = static_cast<uint8_t>(mean[c] / static_cast<double>(count));
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int supersample)
    : width_(std::clamp(width, 1, 1024)), height_(std::clamp(height, 1, 1024)), supersample_(std::clamp(supersample, 1, 4)) {
    // Sized from the clamped members, not the arguments. Render repaints this same object, so
    // pointers handed out earlier show the new picture.
    texture_ = std::make_shared<Texture>(width_, height_, std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * 4, 0));
    texture_->name = "RenderTexture";
}

bool RenderTexture::Render(const Camera& camera, std::span<GameObject* const> roots, const LightingSettings* lighting) {
    detail::RenderBackend* backend = detail::ActiveBackend();
    if (!backend || !backend->isGpu()) return false;

    const int w = width_ * supersample_, h = height_ * supersample_;
    const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
    detail::CameraView v;
    v.view = camera.worldToCameraMatrix();
    // Keeps the depth range from collapsing or flipping: near 0.5 with far 0.2 becomes 0.5 to 1.0.
    const float nearPlane = std::max(camera.nearClipPlane, 1e-3f);
    v.projection = Matrix4x4::Perspective(std::clamp(camera.fieldOfView, 1e-3f, 179.0f), aspect, nearPlane,
                                          std::max(camera.farClipPlane, nearPlane * 2.0f));
    v.viewProjection = v.projection * v.view;
    v.position = camera.transform()->position();
    v.fieldOfView = camera.fieldOfView;
    v.aspect = aspect;
    const Vector3 forward = camera.transform()->forward();

    std::vector<MeshRenderer*> renderers;
    for (GameObject* root : roots)
        if (root) Collect(root->transform(), true, renderers);
    // Static because items keep its address; it stands in for renderers without any non-null
    // material.
    static const Material fallback{Color::white()};
    std::vector<Item> opaque, transparent;
    for (MeshRenderer* r : renderers) {
        const Mesh* mesh = r->drawnMesh();
        if (!mesh || mesh->indices.size() < 3) continue;
        const Matrix4x4& model = r->transform()->localToWorldMatrix();
        // Distance along the view direction, not straight-line: looking down +z from the origin, a
        // centre at (3, 0, 10) has depth 10.
        const float depth = Vector3::Dot(r->bounds().center - v.position, forward);
        const auto& mats = r->sharedMaterials();
        bool any = false;
        for (const MaterialPtr& m : mats) {
            if (!m) continue;
            // Each non-null material adds an item with the whole mesh, so one renderer can appear
            // in both lists.
            any = true;
            (m->isTransparent() ? transparent : opaque).push_back({mesh, m.get(), {model, r->tint}, depth});
        }
        if (!any) opaque.push_back({mesh, &fallback, {model, r->tint}, depth});
    }
    // Stable, so items of equal depth, such as two transparent materials on one renderer, keep
    // their collected order.
    std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

    if (!backend->BeginOffscreen(w, h, v, lighting ? *lighting : RenderSystem::lighting())) return false;
    // Each batch points at the instance inside its item, so neither list may change while drawing.
    for (const Item& it : opaque) backend->Draw(detail::Batch{it.mesh, it.material, &it.instance, 1, true});
    for (const Item& it : transparent) backend->Draw(detail::Batch{it.mesh, it.material, &it.instance, 1, false});
    std::vector<uint8_t> read;
    // The size check protects Downsample, which reads w * h * 4 bytes without checking bounds.
    if (!backend->EndOffscreen(read) || read.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return false;

    std::vector<uint8_t> picture = Downsample(read, width_, height_, supersample_);
    SpreadEdgeColour(picture, width_, height_);
    texture_->SetPixels(std::move(picture));
    ++renders_;
    return true;
}

}  // namespace engine
