// The OpenGL back-end: uploads meshes and textures on first use, draws instanced batches with the
// scene shader into a multisampled frame buffer, resolves it and copies it to the window.
//
// First frame: a software rasteriser compiles a pipeline for each new combination of shader and
// state on first use, which dominates the start. So mipmaps are made here rather than by the
// driver (its mipmap pass is such a pipeline), and a frame that only draws the interface (the
// start-up screen) goes straight to the single-sample buffer: the multisampled buffers and their
// resolve are made on the first frame with a camera. Likewise the scene and sky programs are built
// on the second frame or the first frame with a camera, whichever comes first, and an interface-only
// frame may be drawn straight into the window (SetDirectInterfaceFrames), skipping the copy whose
// own pipeline would otherwise be compiled for the first frame.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/log/Debug.h"
#include "engine/render/detail/GLFunctions.h"
#include "engine/render/detail/GpuRelease.h"
#include "engine/render/detail/RenderBackend.h"
#include "engine/render/detail/Shaders.h"

namespace engine::detail {

namespace {

// Draw reads an instance as five groups of four floats at bytes 0, 16, 32, 48 and 64, which makes
// 5 * 16 = 80. The check covers the size only, so reordering the members of Instance also means
// changing those offsets.
static_assert(sizeof(Instance) == 80, "instance layout is uploaded as is");

// One interleaved vertex of 36 bytes: position at byte 0, normal at 12, texture coordinates at 24
// and colour bytes at 32. Upload repeats these offsets in its attribute pointers, so the two must
// change together.
struct GpuVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    uint8_t r, g, b, a;
};

// One slot of meshes_. `used` tells a live slot from a freed one that is waiting for reuse.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    bool used = false;
};

// The locations belong to the program in `id` and are looked up once after linking. A uniform the
// shader does not use gets -1, which OpenGL ignores when it is set.
struct SceneProgram {
    GLuint id = 0;
    GLint viewProj, texST, tex, color, emission, shading, glow, cutoff, rim, opaque, camPos, lightDir, key, sky, ground,
        fogColor, fog;
};

// Counts the back-ends made in this process. The first one gets 1, and the number becomes part of
// every handle it gives out.
uint32_t g_generation = 0;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Returns 0 on failure, with the driver's message in `log`. The shader object is deleted in that
// case, so the caller has nothing to free.
GLuint Compile(GLenum type, const std::string& src, std::string& log) {
    GLuint s = gl::CreateShader(type);
    const char* p = src.c_str();
    gl::ShaderSource(s, 1, &p, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        GLsizei n = 0;
        gl::GetShaderInfoLog(s, sizeof(buf), &n, buf);
        log.assign(buf, static_cast<size_t>(n));
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

// A frame runs BeginFrame, then BeginCamera and its Draw calls for each camera, then DrawOverlay
// and EndFrame. BeginFrame picks the target, and EndFrame uses the same choice to decide what must
// be copied to the window. Offscreen pictures use BeginOffscreen, Draw and EndOffscreen, and
// borrow light_ and view_ meanwhile. Meshes and textures carry a handle to a slot here plus the
// version last uploaded, so an unchanged one costs a comparison. All of it needs the OpenGL
// context to be current.
class GLBackend final : public RenderBackend {
public:
    explicit GLBackend(bool gles) : gles_(gles), generation_(++g_generation) {}
    ~GLBackend() override { Destroy(); }

    // Makes what even an interface-only frame needs; the scene and sky programs wait for
    // EnsureScenePrograms. If the overlay program fails, created_ stays false and Destroy has
    // nothing to do.
    bool Create() {
        if (!Link(Prefix(), shaders::kOverlayVertex, shaders::kOverlayFragment, overlay_, "overlay")) return false;
        overlayScreen_ = gl::GetUniformLocation(overlay_, "uScreen");
        overlayTex_ = gl::GetUniformLocation(overlay_, "uTex");

        gl::GenVertexArrays(1, &emptyVao_);
        gl::GenBuffers(1, &instanceVbo_);
        gl::GenVertexArrays(1, &overlayVao_);
        gl::GenBuffers(1, &overlayVbo_);
        gl::GenBuffers(1, &overlayIbo_);
        gl::BindVertexArray(overlayVao_);
        gl::BindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
        // The index buffer binding is stored in the vertex array, so DrawOverlay only has to bind
        // overlayVao_ to get it back. The vertex buffer is instead captured by each
        // VertexAttribPointer call below, which is why it is bound before them.
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
        gl::EnableVertexAttribArray(0);
        gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(0));
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(8));
        gl::EnableVertexAttribArray(2);
        // Normalised, so the four colour bytes 0 to 255 reach the shader as 0 to 1.
        gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D), reinterpret_cast<void*>(16));
        gl::BindVertexArray(0);

        // One opaque white texel, bound wherever a material or an overlay command has no texture,
        // so one shader serves both cases.
        const uint8_t white[4] = {255, 255, 255, 255};
        gl::GenTextures(1, &whiteTex_);
        gl::BindTexture(GL_TEXTURE_2D, whiteTex_);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        GLint maxSamples = 0;
        gl::GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // At most 4 samples: a limit of 8 gives 4 and a limit of 2 gives 2. With 0 or 1 the
        // multisampled target is never made.
        samples_ = std::min(4, std::max(0, static_cast<int>(maxSamples)));
        created_ = true;
        return true;
    }

    // The scene and sky programs, built once. A failure is logged once; the cameras then draw nothing
    // (the interface still does), since the back-end is already in use by then.
    bool EnsureScenePrograms() {
        if (sceneTried_) return scene_.id != 0 && sky_ != 0;
        // Set before linking, so a failure is not tried again, and logged again, on every frame.
        sceneTried_ = true;
        // If the scene program fails, the sky is not attempted; if the sky fails, the scene
        // program is deleted too. Both ids end up zero, so the test at the top keeps answering
        // false.
        if (!Link(Prefix(), shaders::kSceneVertex, shaders::kSceneFragment, scene_.id, "scene") ||
            !Link(Prefix(), shaders::kSkyVertex, shaders::kSkyFragment, sky_, "sky")) {
            if (scene_.id) gl::DeleteProgram(scene_.id);
            if (sky_) gl::DeleteProgram(sky_);
            scene_.id = sky_ = 0;
            return false;
        }
        auto U = [&](const char* n) { return gl::GetUniformLocation(scene_.id, n); };
        scene_.viewProj = U("uViewProj");
        scene_.texST = U("uTexST");
        scene_.tex = U("uTex");
        scene_.color = U("uColor");
        scene_.emission = U("uEmission");
        scene_.shading = U("uShading");
        scene_.glow = U("uGlow");
        scene_.cutoff = U("uCutoff");
        scene_.rim = U("uRim");
        scene_.opaque = U("uOpaque");
        scene_.camPos = U("uCamPos");
        scene_.lightDir = U("uLightDir");
        scene_.key = U("uKey");
        scene_.sky = U("uSky");
        scene_.ground = U("uGround");
        scene_.fogColor = U("uFogColor");
        scene_.fog = U("uFog");
        skyTop_ = gl::GetUniformLocation(sky_, "uTop");
        skyHorizon_ = gl::GetUniformLocation(sky_, "uHorizon");
        return true;
    }

    bool isGpu() const override { return true; }

    void SetDirectInterfaceFrames(bool on) override { directAllowed_ = on; }

    // Must come before the frame's cameras and overlay. `scene` says whether a camera will draw,
    // which decides both the programs and the kind of target.
    void BeginFrame(int width, int height, const LightingSettings& light, bool scene) override {
        // Freed slots are collected before anything is drawn, so this frame's uploads can reuse
        // them.
        DrainReleases();
        light_ = light;
        // On the first frame framesBegun_ is still 0, so an interface-only start skips the
        // programs; the second frame builds them in any case.
        if (scene || framesBegun_ > 0) EnsureScenePrograms();
        ++framesBegun_;
        // Direct drawing needs the window to match the frame exactly, since there is then no final
        // copy that could scale the picture.
        drawingDirect_ = directAllowed_ && !scene && WindowSizeIs(width, height);
        if (!drawingDirect_) EnsureTargets(width, height, scene);
        // Flat interface quads gain nothing from multisampling.
        drawingMsaa_ = !drawingDirect_ && scene && targets_.msaaFbo;
        // Name 0 is the window. Without multisampling msaaFbo is 0, but then drawingMsaa_ is false
        // and the single-sample target is chosen.
        gl::BindFramebuffer(GL_FRAMEBUFFER, drawingDirect_ ? 0 : drawingMsaa_ ? targets_.msaaFbo : targets_.resolveFbo);
        gl::Viewport(0, 0, width, height);
        // Clears obey the scissor and the write masks. DrawOverlay leaves depth writes off, so
        // without these resets the depth of the last frame would survive the clear below.
        gl::Disable(GL_SCISSOR_TEST);
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl::DepthMask(GL_TRUE);
        gl::ClearColor(light.fogColor.r, light.fogColor.g, light.fogColor.b, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The stream starts over while its storage is kept, so a scene of steady size soon needs
        // no further allocation.
        instanceOffset_ = 0;
    }

    // Clears the camera's rectangle as asked, then sets the state and uniforms shared by all its
    // batches. Draw relies on these staying in place until the next camera.
    void BeginCamera(const CameraView& v) override {
        view_ = v;
        cameraReady_ = EnsureScenePrograms();
        // With cameraReady_ false the Draw calls that follow return at once, so the caller needs
        // no check of its own.
        if (!cameraReady_) return;
        gl::Viewport(v.viewportX, v.viewportY, v.viewportW, v.viewportH);
        // A clear ignores the viewport but respects the scissor. Without this, a camera covering
        // half the frame would wipe the other half as well.
        gl::Enable(GL_SCISSOR_TEST);
        gl::Scissor(v.viewportX, v.viewportY, v.viewportW, v.viewportH);
        gl::DepthMask(GL_TRUE);
        // 0 draws the sky, 1 fills with the background colour, 2 clears depth only. Other values
        // keep what is there; BeginOffscreen relies on that by passing 3.
        switch (v.clearFlags) {
            case 0:  // sky
                // Colour needs no clear here because the sky is painted over it. With the depth
                // test off the sky writes no depth, so the scene that follows is in front of it.
                gl::Clear(GL_DEPTH_BUFFER_BIT);
                gl::Disable(GL_DEPTH_TEST);
                gl::Disable(GL_BLEND);
                gl::Disable(GL_CULL_FACE);
                gl::UseProgram(sky_);
                gl::Uniform3f(skyTop_, v.skyTop.r, v.skyTop.g, v.skyTop.b);
                gl::Uniform3f(skyHorizon_, v.skyHorizon.r, v.skyHorizon.g, v.skyHorizon.b);
                // The core profile refuses to draw without a vertex array, even for a shader that
                // takes no vertex data. This one has no attributes enabled, so the three corners
                // must come from the vertex index.
                gl::BindVertexArray(emptyVao_);
                gl::DrawArrays(GL_TRIANGLES, 0, 3);
                break;
            case 1:
                gl::ClearColor(v.background.r, v.background.g, v.background.b, 1.0f);
                gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case 2:
                gl::Clear(GL_DEPTH_BUFFER_BIT);
                break;
            default:
                break;
        }
        gl::Disable(GL_SCISSOR_TEST);
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        // Triangles wound clockwise on screen are the front, the opposite of OpenGL's default. A
        // mesh wound the other way disappears unless its material is double-sided.
        gl::FrontFace(GL_CW);
        gl::CullFace(GL_BACK);

        gl::UseProgram(scene_.id);
        gl::UniformMatrix4fv(scene_.viewProj, 1, GL_FALSE, v.viewProjection.m);
        gl::Uniform3f(scene_.camPos, v.position.x, v.position.y, v.position.z);
        // The shader gets the reverse of keyDirection at unit length.
        Vector3 l = (-light_.keyDirection).normalized();
        gl::Uniform3f(scene_.lightDir, l.x, l.y, l.z);
        // Intensities are folded into the colours, so the shader needs no uniform for them: a key
        // colour of 0.8 at intensity 0.5 arrives as 0.4.
        const float ki = light_.keyIntensity, ai = light_.ambientIntensity;
        gl::Uniform3f(scene_.key, light_.keyColor.r * ki, light_.keyColor.g * ki, light_.keyColor.b * ki);
        gl::Uniform3f(scene_.sky, light_.skyAmbient.r * ai, light_.skyAmbient.g * ai, light_.skyAmbient.b * ai);
        gl::Uniform3f(scene_.ground, light_.groundAmbient.r * ai, light_.groundAmbient.g * ai, light_.groundAmbient.b * ai);
        gl::Uniform3f(scene_.fogColor, light_.fogColor.r, light_.fogColor.g, light_.fogColor.b);
        gl::Uniform2f(scene_.fog, light_.fogStart, light_.fogEnd);
        gl::Uniform1i(scene_.tex, 0);
    }

    // Draws all instances of one mesh with one material. The order of the batches is the caller's,
    // which matters for transparent ones since they do not write depth.
    void Draw(const Batch& b) override {
        if (!cameraReady_) return;
        GpuMesh* gm = Upload(*b.mesh);
        // A mesh with no valid triangle left after Upload's filtering ends here.
        if (!gm || gm->indexCount == 0) return;
        const Material& m = *b.material;
        gl::UseProgram(scene_.id);
        // Normal blending treats alpha as coverage: 0.5 drawn over 0.5 leaves 0.5 + 0.5 * (1 -
        // 0.5) = 0.75. The colour is weighted by the source alpha in both modes.
        if (m.isTransparent()) {
            gl::Enable(GL_BLEND);
            // Offscreen, an additive glow also adds to the alpha: over a transparent background it
            // would otherwise leave no trace in the picture.
            if (m.blend == Material::Blend::Additive)
                gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, offscreenW_ > 0 ? GL_ONE : GL_ZERO, GL_ONE);
            else gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            gl::Disable(GL_BLEND);
        }
        // A transparent surface tests depth but does not write it, so it cannot hide a transparent
        // surface behind it that is drawn later.
        gl::DepthMask(b.depthWrite && !m.isTransparent() ? GL_TRUE : GL_FALSE);
        if (m.doubleSided) gl::Disable(GL_CULL_FACE);
        else gl::Enable(GL_CULL_FACE);

        // The unit is chosen before TextureName runs, because an upload in there binds to
        // whichever unit is active. Unit 0 is the one BeginCamera gave to the sampler.
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, m.mainTexture ? TextureName(*m.mainTexture) : whiteTex_);
        const Vector2 sc = m.mainTextureScale(), of = m.mainTextureOffset();
        gl::Uniform4f(scene_.texST, sc.x, sc.y, of.x, of.y);
        gl::Uniform4f(scene_.color, m.color.r, m.color.g, m.color.b, m.color.a);
        gl::Uniform3f(scene_.emission, m.emission.r, m.emission.g, m.emission.b);
        gl::Uniform1i(scene_.shading, static_cast<int>(m.shading));
        gl::Uniform2f(scene_.glow, m.GetFloat(kGlowMin), m.GetFloat(kGlowMax));
        gl::Uniform1f(scene_.cutoff, m.GetFloat(kCutoff));
        gl::Uniform1f(scene_.rim, m.GetFloat(kRim));
        gl::Uniform1f(scene_.opaque, m.isTransparent() ? 0.0f : 1.0f);

        // Instances go into one stream buffer per frame, each batch at its own offset.
        const GLsizeiptr bytes = static_cast<GLsizeiptr>(b.count) * static_cast<GLsizeiptr>(sizeof(Instance));
        gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // When a batch does not fit, new storage is requested and filling restarts at 0; draws
        // already issued still read the old storage. A first batch of 100 instances is 8000 bytes
        // and allocates 65536. After eight of them the offset is 64000, and the ninth would reach
        // 72000, so the capacity doubles to 131072.
        if (instanceOffset_ + bytes > instanceCapacity_) {
            instanceCapacity_ = std::max<GLsizeiptr>(instanceCapacity_ * 2, std::max<GLsizeiptr>(bytes, 64 * 1024));
            gl::BufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
            instanceOffset_ = 0;
        }
        gl::BufferSubData(GL_ARRAY_BUFFER, instanceOffset_, bytes, b.instances);
        // The instance pointers are set again for each batch because its data starts at a new
        // offset, and OpenGL 3.3 and ES 3.0 have no draw call that takes a first instance. They
        // capture the buffer bound at this moment, so instanceVbo_ must still be bound.
        gl::BindVertexArray(gm->vao);
        for (int c = 0; c < 4; ++c)
            gl::VertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                    reinterpret_cast<void*>(instanceOffset_ + c * 16));
        gl::VertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(instanceOffset_ + 64));
        // Moved on only after the pointers have used the old value, so the next batch lands behind
        // this one.
        instanceOffset_ += bytes;
        gl::DrawElementsInstanced(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
        gl::BindVertexArray(0);
    }

    // Draws the interface over whatever the frame's target holds. It goes after the cameras
    // because it turns off the depth test and depth writes, which BeginCamera turns on again.
    void DrawOverlay(const DrawList2D& list, int width, int height) override {
        if (list.indices().empty()) return;
        // The last camera may have left a smaller viewport.
        gl::Viewport(0, 0, width, height);
        gl::Disable(GL_DEPTH_TEST);
        gl::Disable(GL_CULL_FACE);
        gl::DepthMask(GL_FALSE);
        gl::Enable(GL_BLEND);
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl::UseProgram(overlay_);
        gl::Uniform2f(overlayScreen_, static_cast<float>(width), static_cast<float>(height));
        gl::Uniform1i(overlayTex_, 0);
        gl::BindVertexArray(overlayVao_);
        gl::BindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
        // The whole list is uploaded once and the commands then draw ranges of it. The index
        // upload depends on overlayVao_ being bound, since that supplies the index buffer.
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex2D)),
                       list.vertices().data(), GL_STREAM_DRAW);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
                       list.indices().data(), GL_STREAM_DRAW);
        gl::ActiveTexture(GL_TEXTURE0);
        for (const DrawCommand2D& c : list.commands()) {
            if (c.indexCount == 0) continue;
            // A negative clip width means no clipping, while zero clips everything away. Sizes are
            // rounded, 20.6 to 21, but the corner is cut off to whole pixels. Negative sizes are
            // raised to 0 because OpenGL rejects them. The rectangle is passed on unflipped, so
            // its y counts from the bottom edge.
            if (c.clip.width >= 0) {
                gl::Enable(GL_SCISSOR_TEST);
                gl::Scissor(static_cast<GLint>(c.clip.x), static_cast<GLint>(c.clip.y),
                            static_cast<GLsizei>(std::max(0.0f, c.clip.width + 0.5f)),
                            static_cast<GLsizei>(std::max(0.0f, c.clip.height + 0.5f)));
            } else {
                gl::Disable(GL_SCISSOR_TEST);
            }
            gl::BindTexture(GL_TEXTURE_2D, c.texture ? TextureName(*c.texture) : whiteTex_);
            // With an index buffer bound, the pointer argument is a byte offset: firstIndex 6
            // starts at byte 24.
            gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
        }
        gl::Disable(GL_SCISSOR_TEST);
        gl::BindVertexArray(0);
    }

    void EndFrame() override {
        // Remembered past the end of the frame so that ReadPixels knows where the picture is.
        lastDirect_ = drawingDirect_;
        if (drawingDirect_) {
            ReportError();
            return;
        }
        const int w = targets_.width, h = targets_.height;
        // A multisampled buffer can only be resolved between rectangles of equal size. That is why
        // it first goes to resolveFbo at 1:1, and the copy to the window, which may scale, is a
        // separate step.
        if (drawingMsaa_) {
            gl::BindFramebuffer(GL_READ_FRAMEBUFFER, targets_.msaaFbo);
            gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, targets_.resolveFbo);
            gl::BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, targets_.resolveFbo);
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        int dw = 0, dh = 0;
        SDL_Window* win = SDL_GL_GetCurrentWindow();
        if (win) SDL_GL_GetDrawableSize(win, &dw, &dh);
        // With no usable window size the picture is copied unscaled.
        if (dw <= 0 || dh <= 0) {
            dw = w;
            dh = h;
        }
        // Equal sizes copy texel for texel; linear filtering is used only when the window has a
        // different size.
        gl::BlitFramebuffer(0, 0, w, h, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, dw == w && dh == h ? GL_NEAREST : GL_LINEAR);
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        ReportError();
    }

    // Returns the last finished frame, bottom row first as OpenGL stores it. It fails when there
    // is no target yet, or when a direct frame's window has no size.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) override {
        // A frame drawn straight into the window is read from its back buffer: exact until the
        // swap, and kept after it on an offscreen surface.
        if (lastDirect_) {
            if (!WindowSize(w, h)) return false;
        } else {
            if (!targets_.resolveFbo) return false;
            w = targets_.width;
            h = targets_.height;
        }
        rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, lastDirect_ ? 0 : targets_.resolveFbo);
        gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // Blending leaves arbitrary alpha in the frame, so the picture is made fully opaque.
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
        return true;
    }

    // Starts a picture on a transparent background; Draw calls follow, then EndOffscreen. There is
    // a single saved light and view, so these pairs cannot be nested. If the scene programs are
    // unavailable this still succeeds and the picture stays empty.
    bool BeginOffscreen(int w, int h, const CameraView& v, const LightingSettings& light) override {
        if (w <= 0 || h <= 0 || !EnsureOffscreen(w, h)) return false;
        gl::BindFramebuffer(GL_FRAMEBUFFER, offscreen_.fbo);
        gl::Viewport(0, 0, w, h);
        // The shared target may be larger than this picture, so only the corner in use is cleared.
        gl::Enable(GL_SCISSOR_TEST);
        gl::Scissor(0, 0, w, h);
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl::DepthMask(GL_TRUE);
        gl::ClearColor(0, 0, 0, 0);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl::Disable(GL_SCISSOR_TEST);
        savedLight_ = light_;
        savedView_ = view_;
        light_ = light;
        CameraView own = v;
        // The caller's viewport refers to its own screen; here the picture starts at the corner of
        // the target.
        own.viewportX = own.viewportY = 0;
        own.viewportW = w;
        own.viewportH = h;
        own.clearFlags = 3;  // cleared above, to transparent
        BeginCamera(own);
        // A width above 0 marks a picture in progress. Draw uses it to choose the additive alpha
        // rule, and EndOffscreen refuses to run without it.
        offscreenW_ = w;
        offscreenH_ = h;
        return true;
    }

    // Reads the picture back, bottom row first and with its alpha kept, unlike ReadPixels. It
    // leaves the window bound rather than a frame's target, so a picture belongs outside
    // BeginFrame and EndFrame.
    bool EndOffscreen(std::vector<uint8_t>& rgba) override {
        if (!offscreen_.fbo || offscreenW_ <= 0) return false;
        rgba.resize(static_cast<size_t>(offscreenW_) * static_cast<size_t>(offscreenH_) * 4);
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, offscreen_.fbo);
        gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl::ReadPixels(0, 0, offscreenW_, offscreenH_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        light_ = savedLight_;
        view_ = savedView_;
        offscreenW_ = offscreenH_ = 0;
        return true;
    }

private:
    // Both buffers share one size, and a name of 0 means that buffer has not been made.
    struct Targets {
        int width = 0, height = 0;
        GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
        GLuint resolveFbo = 0, resolveColor = 0, resolveDepth = 0;
    };

    // The version must be the first thing in the source, so it is put in front here and the shader
    // texts must not carry one. ES also needs default precisions.
    std::string Prefix() const {
        return gles_ ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    }

    // False when there is no window or a side is zero. The outputs are written either way.
    static bool WindowSize(int& w, int& h) {
        SDL_Window* win = SDL_GL_GetCurrentWindow();
        w = h = 0;
        if (win) SDL_GL_GetDrawableSize(win, &w, &h);
        return w > 0 && h > 0;
    }

    static bool WindowSizeIs(int w, int h) {
        int dw = 0, dh = 0;
        return WindowSize(dw, dh) && dw == w && dh == h;
    }

    // Only the first error is logged; a fault that repeats each frame would otherwise flood the
    // log.
    void ReportError() {
        GLenum err = gl::GetError();
        if (err != GL_NO_ERROR && !reportedError_) {
            Debug::LogError("OpenGL error " + std::to_string(err) + " during the frame");
            reportedError_ = true;
        }
    }

    // `out` is written only on success, so on failure the ids keep their 0. No attribute locations
    // are assigned before linking, so the shader sources must fix them to the numbers used by
    // Create, Upload and Draw.
    bool Link(const std::string& prefix, const char* vs, const char* fs, GLuint& out, const char* what) {
        std::string log;
        GLuint v = Compile(GL_VERTEX_SHADER, prefix + vs, log);
        if (!v) {
            Debug::LogError(std::string("Renderer: ") + what + " vertex shader: " + log);
            return false;
        }
        GLuint f = Compile(GL_FRAGMENT_SHADER, prefix + fs, log);
        if (!f) {
            gl::DeleteShader(v);
            Debug::LogError(std::string("Renderer: ") + what + " fragment shader: " + log);
            return false;
        }
        GLuint p = gl::CreateProgram();
        gl::AttachShader(p, v);
        gl::AttachShader(p, f);
        gl::LinkProgram(p);
        // Deleting an attached shader only marks it; it goes away together with the program.
        gl::DeleteShader(v);
        gl::DeleteShader(f);
        GLint ok = 0;
        gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            char buf[2048];
            GLsizei n = 0;
            gl::GetProgramInfoLog(p, sizeof(buf), &n, buf);
            Debug::LogError(std::string("Renderer: ") + what + " program: " + std::string(buf, static_cast<size_t>(n)));
            gl::DeleteProgram(p);
            return false;
        }
        out = p;
        return true;
    }

    // The single-sample target always; the multisampled one once `msaa` frames begin.
    void EnsureTargets(int w, int h, bool msaa) {
        const bool sized = targets_.width == w && targets_.height == h && targets_.resolveFbo;
        // After interface-only frames the size fits but msaaFbo is 0, so the first scene frame
        // passes this test and adds just the multisampled buffer. With samples_ at 0 or 1 there is
        // nothing to add.
        if (sized && (!msaa || targets_.msaaFbo || samples_ <= 1)) return;
        if (!sized) {
            // A new size drops both buffers, since a multisampled one of the old size could not be
            // resolved into the new target.
            DestroyTargets();
            targets_.width = w;
            targets_.height = h;
        }
        // Makes one frame buffer with colour and depth; 0 samples gives an ordinary single-sample
        // one.
        auto makeFbo = [&](int samples, GLuint& fbo, GLuint& color, GLuint& depth) {
            gl::GenFramebuffers(1, &fbo);
            gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
            gl::GenRenderbuffers(1, &color);
            gl::BindRenderbuffer(GL_RENDERBUFFER, color);
            gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
            gl::GenRenderbuffers(1, &depth);
            gl::BindRenderbuffer(GL_RENDERBUFFER, depth);
            gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
            gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
            return gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        };
        if (!sized && !makeFbo(0, targets_.resolveFbo, targets_.resolveColor, targets_.resolveDepth))
            Debug::LogError("Renderer: the frame buffer is incomplete");
        // A refusal sets samples_ to 0, so it is not tried again, and BeginFrame falls back to the
        // single-sample target.
        if (msaa && samples_ > 1 && !makeFbo(samples_, targets_.msaaFbo, targets_.msaaColor, targets_.msaaDepth)) {
            Debug::LogWarning("Renderer: no multisampling on this context");
            DestroyFbo(targets_.msaaFbo, targets_.msaaColor, targets_.msaaDepth);
            samples_ = 0;
        }
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // One single-sample target for every offscreen picture, grown to the largest asked for (a
    // smaller picture uses its lower-left corner). Given up for good when the driver refuses it.
    bool EnsureOffscreen(int w, int h) {
        if (offscreen_.failed) return false;
        if (offscreen_.fbo && offscreen_.width >= w && offscreen_.height >= h) return true;
        // Each side grows on its own: a 256x512 target asked for 512x128 becomes 512x512, so sizes
        // that alternate do not reallocate every time.
        const int nw = std::max(w, offscreen_.width), nh = std::max(h, offscreen_.height);
        DestroyFbo(offscreen_.fbo, offscreen_.color, offscreen_.depth);
        gl::GenFramebuffers(1, &offscreen_.fbo);
        gl::BindFramebuffer(GL_FRAMEBUFFER, offscreen_.fbo);
        gl::GenRenderbuffers(1, &offscreen_.color);
        gl::BindRenderbuffer(GL_RENDERBUFFER, offscreen_.color);
        gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_RGBA8, nw, nh);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, offscreen_.color);
        gl::GenRenderbuffers(1, &offscreen_.depth);
        gl::BindRenderbuffer(GL_RENDERBUFFER, offscreen_.depth);
        gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_DEPTH24_STENCIL8, nw, nh);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, offscreen_.depth);
        const bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) {
            Debug::LogError("Renderer: the offscreen target is incomplete; no pictures are drawn offscreen");
            DestroyFbo(offscreen_.fbo, offscreen_.color, offscreen_.depth);
            offscreen_.failed = true;
            return false;
        }
        offscreen_.width = nw;
        offscreen_.height = nh;
        return true;
    }

    // The names are set to 0 afterwards, so a repeated call does nothing and the callers' tests
    // for an existing buffer stay right.
    static void DestroyFbo(GLuint& fbo, GLuint& color, GLuint& depth) {
        if (fbo) gl::DeleteFramebuffers(1, &fbo);
        if (color) gl::DeleteRenderbuffers(1, &color);
        if (depth) gl::DeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
    }

    void DestroyTargets() {
        DestroyFbo(targets_.msaaFbo, targets_.msaaColor, targets_.msaaDepth);
        DestroyFbo(targets_.resolveFbo, targets_.resolveColor, targets_.resolveDepth);
        targets_.width = targets_.height = 0;
    }

    // Handles are tagged with this back-end's generation so that a re-created renderer never uses a
    // stale slot from an earlier one.
    uint32_t MakeHandle(size_t slot) const { return ((generation_ & 0xFFF) << 20) | static_cast<uint32_t>(slot + 1); }
    // The top 12 bits hold the generation and the low 20 the slot plus one, so 0 can mean "not
    // uploaded". Generation 1 with slot 0 gives 0x00100001, which is ours only while generation_
    // is 1.
    bool OwnHandle(uint32_t h) const { return h != 0 && (h >> 20) == (generation_ & 0xFFF); }
    // Undoes the plus one, so 0x00100001 gives slot 0. Call it only after OwnHandle, because a
    // handle of 0 would wrap round to a huge index.
    size_t SlotOf(uint32_t h) const { return (h & 0xFFFFF) - 1; }

    // Returns the mesh's GPU slot, first filling it when it is new or its version has changed. The
    // pointer leads into meshes_ and is good only until the next Upload, which may grow that
    // vector.
    GpuMesh* Upload(const Mesh& mesh) {
        Mesh& m = const_cast<Mesh&>(mesh);  // GPU bookkeeping only
        GpuMesh* gm = nullptr;
        if (OwnHandle(m.gpuHandle) && SlotOf(m.gpuHandle) < meshes_.size()) {
            gm = &meshes_[SlotOf(m.gpuHandle)];
            if (m.gpuVersion == m.version()) return gm;
        } else {
            // Reached for a mesh not seen before and for one last uploaded by an earlier back-end,
            // whose handle has another generation. Either way it gets buffers of its own.
            size_t slot;
            if (!freeMeshSlots_.empty()) {
                slot = freeMeshSlots_.back();
                freeMeshSlots_.pop_back();
            } else {
                slot = meshes_.size();
                meshes_.emplace_back();
            }
            gm = &meshes_[slot];
            gm->used = true;
            gl::GenVertexArrays(1, &gm->vao);
            gl::GenBuffers(1, &gm->vbo);
            gl::GenBuffers(1, &gm->ibo);
            gl::BindVertexArray(gm->vao);
            gl::BindBuffer(GL_ARRAY_BUFFER, gm->vbo);
            gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm->ibo);
            gl::EnableVertexAttribArray(0);
            gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(0));
            gl::EnableVertexAttribArray(1);
            gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(12));
            gl::EnableVertexAttribArray(2);
            gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(24));
            gl::EnableVertexAttribArray(3);
            gl::VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(32));
            gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            // Attributes 4 to 8 advance once per instance instead of once per vertex. Their
            // pointers are left to Draw, since the offset differs for each batch.
            for (int a = 4; a <= 8; ++a) {
                gl::EnableVertexAttribArray(a);
                gl::VertexAttribDivisor(a, 1);
            }
            gl::BindVertexArray(0);
            m.gpuHandle = MakeHandle(slot);
        }
        const size_t n = m.positions.size();
        staging_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            GpuVertex& v = staging_[i];
            const Vector3 p = m.positions[i];
            // Shorter or missing arrays are filled in per vertex: normal up, texture coordinates
            // zero, colour white.
            const Vector3 nr = i < m.normals.size() ? m.normals[i] : Vector3::up();
            const Vector2 uv = i < m.uvs.size() ? m.uvs[i] : Vector2{};
            const Color c = i < m.colors.size() ? m.colors[i] : Color::white();
            v = {p.x, p.y, p.z, nr.x, nr.y, nr.z, uv.x, uv.y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        }
        // Indices that point past the vertices would read outside the buffer: drop such triangles.
        indexStaging_.clear();
        // One or two indices left over at the end are ignored: 7 indices give triangles at 0 and
        // 3, and 6 + 2 is no longer below 7.
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
            if (m.indices[t] < n && m.indices[t + 1] < n && m.indices[t + 2] < n)
                indexStaging_.insert(indexStaging_.end(), {m.indices[t], m.indices[t + 1], m.indices[t + 2]});
        // Index buffer bindings are recorded in the bound vertex array. With one still bound, the
        // binds below would replace its index buffer and then remove it.
        gl::BindVertexArray(0);
        gl::BindBuffer(GL_ARRAY_BUFFER, gm->vbo);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(GpuVertex)), staging_.data(), GL_DYNAMIC_DRAW);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm->ibo);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexStaging_.size() * sizeof(uint32_t)),
                       indexStaging_.data(), GL_DYNAMIC_DRAW);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        gm->indexCount = static_cast<GLsizei>(indexStaging_.size());
        // Stored after the upload, so the next Draw of an unchanged mesh takes the early return.
        m.gpuVersion = m.version();
        return gm;
    }

    // Levels 1.. of the bound texture, each a 2x2 box filter of the one above (an odd edge repeats
    // its last texel), as the driver's own mipmaps are.
    void UploadMipmaps(const uint8_t* base, int w, int h) {
        // Each level is made from the one before it, not from the base image.
        const uint8_t* src = base;
        for (int level = 1; w > 1 || h > 1; ++level) {
            // The shorter side stops at 1 while the other goes on halving: 8x2 gives 4x1, 2x1 and
            // 1x1.
            const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
            // Two buffers are needed because a level is read while the next is written. Level 1
            // reads the base and writes mipA_, level 2 reads mipA_ and writes mipB_, level 3 the
            // reverse.
            std::vector<uint8_t>& dst = (level & 1) ? mipA_ : mipB_;
            dst.resize(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
            for (int y = 0; y < nh; ++y) {
                const uint8_t* r0 = src + static_cast<size_t>(std::min(2 * y, h - 1)) * static_cast<size_t>(w) * 4;
                const uint8_t* r1 = src + static_cast<size_t>(std::min(2 * y + 1, h - 1)) * static_cast<size_t>(w) * 4;
                uint8_t* out = dst.data() + static_cast<size_t>(y) * static_cast<size_t>(nw) * 4;
                for (int x = 0; x < nw; ++x) {
                    // Once a side is 1, both positions clamp to texel 0 and that texel counts
                    // twice. The 2 added to each sum below rounds to nearest: 0, 0, 1, 1 gives (2
                    // + 2) / 4 = 1 instead of 0.
                    const size_t a = static_cast<size_t>(std::min(2 * x, w - 1)) * 4, b = static_cast<size_t>(std::min(2 * x + 1, w - 1)) * 4;
                    for (int c = 0; c < 4; ++c)
                        out[x * 4 + c] = static_cast<uint8_t>((r0[a + c] + r0[b + c] + r1[a + c] + r1[b + c] + 2) / 4);
                }
            }
            gl::TexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, dst.data());
            src = dst.data();
            w = nw;
            h = nh;
        }
    }

    // Returns the OpenGL name, uploading first when the texture is new or its version has changed.
    // The early return binds nothing, so the caller has to bind the result itself.
    GLuint TextureName(Texture& t) {
        GLuint name = 0;
        if (OwnHandle(t.gpuHandle) && SlotOf(t.gpuHandle) < textures_.size()) {
            name = textures_[SlotOf(t.gpuHandle)];
            if (t.gpuVersion == t.version()) return name;
        } else {
            gl::GenTextures(1, &name);
            size_t slot;
            if (!freeTexSlots_.empty()) {
                slot = freeTexSlots_.back();
                freeTexSlots_.pop_back();
                textures_[slot] = name;
            } else {
                slot = textures_.size();
                textures_.push_back(name);
            }
            t.gpuHandle = MakeHandle(slot);
        }
        // An existing name is refilled in place, so a changed texture keeps its handle and slot.
        gl::BindTexture(GL_TEXTURE_2D, name);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
        const bool linear = t.filter() == TextureFilter::Linear;
        // Nearest filtering reads level 0 only, so those textures skip the work. The linear
        // minifying filter below needs every level down to 1x1, or the texture counts as
        // incomplete.
        if (linear) UploadMipmaps(t.pixels().data(), t.width(), t.height());
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        const GLint wrap = t.wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        t.gpuVersion = t.version();
        return name;
    }

    // Dying meshes and textures only queue their handles; the OpenGL objects are deleted here,
    // where the context is current. Both queues are emptied completely, including handles that are
    // skipped.
    void DrainReleases() {
        for (uint32_t h : PendingMeshReleases()) {
            // A handle from an earlier back-end is dropped, because the same slot number here may
            // belong to something else.
            if (!OwnHandle(h) || SlotOf(h) >= meshes_.size()) continue;
            GpuMesh& gm = meshes_[SlotOf(h)];
            if (!gm.used) continue;
            gl::DeleteVertexArrays(1, &gm.vao);
            gl::DeleteBuffers(1, &gm.vbo);
            gl::DeleteBuffers(1, &gm.ibo);
            // Resetting the slot clears `used`, so the same handle queued twice cannot put the
            // slot on the free list twice.
            gm = GpuMesh{};
            freeMeshSlots_.push_back(SlotOf(h));
        }
        PendingMeshReleases().clear();
        for (uint32_t h : PendingTextureReleases()) {
            if (!OwnHandle(h) || SlotOf(h) >= textures_.size() || textures_[SlotOf(h)] == 0) continue;
            gl::DeleteTextures(1, &textures_[SlotOf(h)]);
            textures_[SlotOf(h)] = 0;
            freeTexSlots_.push_back(SlotOf(h));
        }
        PendingTextureReleases().clear();
    }

    // Without a current context no OpenGL call is possible, so the back-end must go before its
    // window closes. Meshes and textures keep their old handles, which a later back-end rejects by
    // generation.
    void Destroy() {
        if (!created_ || !SDL_GL_GetCurrentContext()) return;
        DestroyTargets();
        DestroyFbo(offscreen_.fbo, offscreen_.color, offscreen_.depth);
        for (GpuMesh& gm : meshes_)
            if (gm.used) {
                gl::DeleteVertexArrays(1, &gm.vao);
                gl::DeleteBuffers(1, &gm.vbo);
                gl::DeleteBuffers(1, &gm.ibo);
            }
        for (GLuint t : textures_)
            if (t) gl::DeleteTextures(1, &t);
        gl::DeleteTextures(1, &whiteTex_);
        gl::DeleteBuffers(1, &instanceVbo_);
        gl::DeleteBuffers(1, &overlayVbo_);
        gl::DeleteBuffers(1, &overlayIbo_);
        gl::DeleteVertexArrays(1, &emptyVao_);
        gl::DeleteVertexArrays(1, &overlayVao_);
        if (scene_.id) gl::DeleteProgram(scene_.id);
        if (sky_) gl::DeleteProgram(sky_);
        gl::DeleteProgram(overlay_);
        created_ = false;
    }

    // Looked up once, so Draw passes a number instead of a name for each batch.
    static inline const int kGlowMin = Material::PropertyToID("_GlowMin");
    static inline const int kGlowMax = Material::PropertyToID("_GlowMax");
    static inline const int kCutoff = Material::PropertyToID("_Cutoff");
    static inline const int kRim = Material::PropertyToID("_Rim");

    bool gles_;
    uint32_t generation_;
    bool created_ = false;
    bool reportedError_ = false;
    int samples_ = 0;
    bool drawingMsaa_ = false;  // this frame draws into the multisampled buffer
    bool directAllowed_ = false;  // interface-only frames may go straight to the window
    bool drawingDirect_ = false, lastDirect_ = false;  // this frame / the last one went to the window
    bool sceneTried_ = false, cameraReady_ = false;
    // Only the difference between zero and more matters: it puts off the scene programs past the
    // first frame.
    int framesBegun_ = 0;
    std::vector<uint8_t> mipA_, mipB_;  // mipmap levels being made, alternately
    SceneProgram scene_;
    GLuint sky_ = 0, overlay_ = 0;
    GLint skyTop_ = -1, skyHorizon_ = -1, overlayScreen_ = -1, overlayTex_ = -1;
    GLuint emptyVao_ = 0, instanceVbo_ = 0, overlayVao_ = 0, overlayVbo_ = 0, overlayIbo_ = 0, whiteTex_ = 0;
    // In bytes. The offset is where the next batch goes, and it stays at or below the capacity.
    GLsizeiptr instanceCapacity_ = 0, instanceOffset_ = 0;
    Targets targets_;
    struct Offscreen {
        int width = 0, height = 0;
        GLuint fbo = 0, color = 0, depth = 0;
        bool failed = false;
    } offscreen_;
    int offscreenW_ = 0, offscreenH_ = 0;  // the picture being drawn
    LightingSettings light_, savedLight_;
    CameraView savedView_;
    CameraView view_;
    // Handles are positions in this list, so it does not shrink; released slots wait in
    // freeMeshSlots_. The textures below work the same way, with 0 marking a free slot.
    std::vector<GpuMesh> meshes_;
    std::vector<size_t> freeMeshSlots_;
    std::vector<GLuint> textures_;
    std::vector<size_t> freeTexSlots_;
    // Scratch space for Upload, kept between calls so that meshes changing every frame do not
    // allocate each time.
    std::vector<GpuVertex> staging_;
    std::vector<uint32_t> indexStaging_;
};

}  // namespace

// Returns null, after logging, when there is no current context, a function is missing or the
// overlay program does not build. The functions must be loaded before Create, since its calls go
// through them.
std::unique_ptr<RenderBackend> CreateGLBackend(bool gles) {
    if (!SDL_GL_GetCurrentContext()) {
        Debug::LogError("Renderer: no current OpenGL context");
        return nullptr;
    }
    const char* missing = nullptr;
    if (!gl::Load(&missing)) {
        Debug::LogError(std::string("Renderer: OpenGL function missing: ") + (missing ? missing : "?"));
        return nullptr;
    }
    auto b = std::make_unique<GLBackend>(gles);
    if (!b->Create()) return nullptr;
    return b;
}

}  // namespace engine::detail
