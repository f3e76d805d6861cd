#include "host/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_video.h>
#include <epoxy/gl.h>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/math/mathf.h"
#include "host/render/camera.h"
#include "host/render/gl_cache.h"
#include "host/render/gl_context.h"
#include "host/render/gl_shaders.h"
#include "host/render/gui_draw_plan.h"
#include "host/render/gui_hidden_pieces.h"
#include "host/render/light.h"
#include "host/render/mesh_renderer.h"
#include "host/render/mesh_shading.h"
#include "host/render/particle_system.h"
#include "host/render/primitives.h"
#include "host/render/render_scale.h"
#include "host/render/render_settings.h"
#include "host/render/render_world.h"
#include "host/render/sprite_footprint.h"
#include "host/render/sprite_outline.h"
#include "host/render/sprite_slices.h"

namespace host {
namespace {

struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& vp) {
        Vector4 r0 = vp.GetRow(0), r1 = vp.GetRow(1), r2 = vp.GetRow(2), r3 = vp.GetRow(3);
        planes[0] = r3 + r0, planes[1] = r3 - r0, planes[2] = r3 + r1;
        planes[3] = r3 - r1, planes[4] = r3 + r2, planes[5] = r3 - r2;
    }
    bool sees(const Bounds& b) const {
        for (const Vector4& p : planes) {
            float reach =
                std::abs(p.x) * b.extents.x + std::abs(p.y) * b.extents.y + std::abs(p.z) * b.extents.z;
            if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w + reach < 0) return false;
        }
        return true;
    }
};

// One variant of the mesh program (see gl::MeshVariant) and where its uniforms are.
struct MeshProgram {
    GLuint program = 0;
    bool failed = false;
    long cameraStamp = -1; // the camera whose uniforms it holds
    GLint viewProj, uvTransform, texture, cameraPosition, lightDirection, lightColor, ambientSky,
        ambientGround, pointCount, pointPositionRange, pointColor, fogParams, fogColor;
    void find() {
        auto u = [this](const char* n) { return glGetUniformLocation(program, n); };
        viewProj = u("uViewProj");
        uvTransform = u("uUvTransform"), texture = u("uTexture"), cameraPosition = u("uCameraPosition");
        lightDirection = u("uLightDirection"), lightColor = u("uLightColor"), ambientSky = u("uAmbientSky");
        ambientGround = u("uAmbientGround"), pointCount = u("uPointCount");
        pointPositionRange = u("uPointPositionRange"), pointColor = u("uPointColor");
        fogParams = u("uFogParams"), fogColor = u("uFogColor");
    }
};

// What a mesh draw needs of its renderer and material, copied when the cameras are gathered: the
// draws themselves wait for the frame's GUI (see GlRenderer::drawPendingScene), and by then the
// frame's destructions may have taken the renderer away.
struct DrawItem {
    const MeshRenderer* renderer; // read only while gathering
    Color color;                  // the material's, read only while gathering
    const gl::GpuMesh* mesh;
    MaterialKind kind;
    Vector2 uvScale, uvOffset;
    GLuint texture;
    bool holes;              // the texture has texels an opaque material cuts out
    float distance;          // to the camera: blended items far to near, opaque ones near to far
    bool mirrored;           // the transform turns faces inside out
    bool untextured = false; // the material has no texture (the white one stands in)
    bool vertexLit = false;  // lit per corner: flat faces where no highlight can show
    GLuint sampler = 0;      // 0: the texture's own filtering; else its full-size level only
};

// Items drawn in one instanced call share all of these.
bool sameBatch(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.texture == b.texture && a.mirrored == b.mirrored && a.kind == b.kind &&
           a.vertexLit == b.vertexLit && a.sampler == b.sampler && a.uvScale == b.uvScale &&
           a.uvOffset == b.uvOffset;
}

// Orders opaque items into batches (see sameBatch), nearest first inside each batch.
bool batchOrder(const DrawItem& a, const DrawItem& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.mirrored != b.mirrored) return b.mirrored;
    if (a.vertexLit != b.vertexLit) return b.vertexLit;
    if (a.sampler != b.sampler) return a.sampler < b.sampler;
    const float kx[4] = {a.uvScale.x, a.uvScale.y, a.uvOffset.x, a.uvOffset.y};
    const float ky[4] = {b.uvScale.x, b.uvScale.y, b.uvOffset.x, b.uvOffset.y};
    for (int i = 0; i < 4; ++i)
        if (kx[i] != ky[i]) return kx[i] < ky[i];
    return a.distance < b.distance;
}

// Depth is cleared together with the stencil that shares its 32-bit words. Nothing draws with the
// stencil, and clearing depth alone makes the software driver keep the stencil byte of every
// pixel: a read-modify-write of the whole buffer that cost its raster threads more than a
// quarter of their time in the render benchmark, where the combined clear is a plain fill.
constexpr GLbitfield kDepthClearBits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

struct BatchRange {
    size_t first, last;
    float nearest;
};

struct SpriteVertex {
    float x, y, z, u, v;
    uint8_t r, g, b, a;
};

struct Sprite {
    const ParticleSystem* system;
    Vector3 position;
    float size, rotation, depth;
    Color color;
    bool magnified = false; // shown at least as large as its texture
    uint32_t firstVertex = 0;
};

// A sprite is a quad (4 corners, 2 triangles) or, shown large, its texture's outline (8 corners,
// a fan of 6 triangles).
constexpr uint32_t kQuadCorners = 4, kOutlineCorners = 8;
constexpr size_t kQuadIndices = 6, kOutlineIndices = (kOutlineCorners - 2) * 3;

// Per instance: model matrix 16, colour 4, normal matrix 9 floats.
constexpr int kInstanceFloats = 29;

// The brightest directional light, or a soft default from above when the scene has none.
struct SunLight {
    Vector3 direction{0.3f, -0.8f, 0.5f};
    Color color{0, 0, 0};
    bool found = false;
};

// The scene's look (see RenderSettings) as it was when the cameras were gathered.
struct SceneLook {
    Color ambientSky, ambientGround;
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor;
    float fogDensity = 0, fogStart = 0, fogEnd = 0;
    Color skyTop, skyHorizon, skyGround;
    float sunSize = 0;
    std::shared_ptr<Texture> skyTexture;
    explicit SceneLook(const RenderSettings& rs)
        : ambientSky(rs.ambientSkyColor * rs.ambientIntensity),
          ambientGround(rs.ambientGroundColor * rs.ambientIntensity), fog(rs.fog), fogMode(rs.fogMode),
          fogColor(rs.fogColor), fogDensity(rs.fogDensity), fogStart(rs.fogStartDistance),
          fogEnd(rs.fogEndDistance), skyTop(rs.skyTopColor), skyHorizon(rs.skyHorizonColor),
          skyGround(rs.skyGroundColor), sunSize(rs.sunSize), skyTexture(rs.skyTexture) {}
    SceneLook() = default;
    // 0 without fog, else 1 linear, 2 exponential, 3 exponential squared (the shaders' FOG).
    int fogVariant() const {
        if (!fog) return 0;
        return fogMode == FogMode::Linear ? 1 : fogMode == FogMode::Exponential ? 2 : 3;
    }
};

// What every mesh program variant needs to know of the camera being drawn.
struct CameraState {
    Matrix4x4 viewProj;
    Vector3 eye;
    SunLight light;
    SceneLook look;
    int pointCount = 0;
    float pointPositionRange[16] = {}, pointColor[12] = {};
    Vector3 viewCorners[4]; // unit rays through the view's corners, in order around
};

// Particles of one texture and shape drawn in one call.
struct SpriteRun {
    GLuint texture, sampler; // sampler 0: the texture's own filtering
    bool outlined;           // octagons, else quads
    uint32_t sprites, firstVertex;
};

// One camera's frame, gathered while the scene is as the frame's update left it and drawn once
// the frame's GUI is known.
struct CameraPass {
    int vx = 0, vy = 0, vw = 0, vh = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background;
    CameraState state;
    std::vector<DrawItem> opaque, blended;
    std::vector<BatchRange> batches; // of opaque items, nearest first
    size_t firstInstance = 0;        // of its first opaque item in the frame's instance buffer
    std::vector<SpriteRun> sprites;
    bool reducedSprites = false; // drawn at half size and laid over spriteRect
    PixelRect spriteRect;        // viewport pixels the sprites touch
};

uint8_t toByte(float v) { return uint8_t(Mathf::Clamp01(v) * 255.0f + 0.5f); }

void setColor3(GLint loc, const Color& c, float scale = 1) {
    glUniform3f(loc, c.r * scale, c.g * scale, c.b * scale);
}

class GlRenderer : public FrameRenderer {
public:
    explicit GlRenderer(const GlRendererOptions& options) : options_(options) {}

    bool init() {
        context_ = SDL_GL_GetCurrentContext();
        guiProgram_ = gl::buildProgram("GUI", gl::kGuiVertex, gl::kGuiFragment);
        guiFlatProgram_ = gl::buildProgram("flat GUI", gl::kGuiVertex, gl::kGuiFlatFragment);
        coverProgram_ = gl::buildProgram("GUI cover", gl::kGuiCoverVertex, gl::kGuiCoverFragment);
        reducedProgram_ = gl::buildProgram("particle overlay", gl::kOverlayVertex, gl::kOverlayFragment);
        if (!meshProgram(gl::kMeshLit) || !skyProgram(false, true) || !spriteProgram(0) || !guiProgram_ ||
            !guiFlatProgram_ || !coverProgram_)
            return false;
        glGenVertexArrays(1, &emptyVao_);
        glGenBuffers(1, &instanceVbo_);
        white_ = std::make_shared<Texture>(1, 1, "white");
        white_->SetPixel(0, 0, Color::white());
        spot_ = makeSpot();
        makeStreams();
        return true;
    }

    ~GlRenderer() override {
        // Names die with their context; only delete them while ours is still the current one.
        if (SDL_GL_GetCurrentContext() != context_) {
            cache_.abandon();
            return;
        }
        if (late_.drawn) glDeleteSync(late_.drawn);
        for (MeshProgram& m : meshPrograms_)
            if (m.program) glDeleteProgram(m.program);
        for (Variant& v : skyPrograms_)
            if (v.program) glDeleteProgram(v.program);
        for (Variant& v : spritePrograms_)
            if (v.program) glDeleteProgram(v.program);
        glDeleteProgram(guiProgram_), glDeleteProgram(guiFlatProgram_), glDeleteProgram(coverProgram_),
            glDeleteProgram(reducedProgram_);
        releasePicture(reduced_);
        glDeleteVertexArrays(1, &emptyVao_), glDeleteVertexArrays(1, &spriteVao_),
            glDeleteVertexArrays(1, &guiVao_);
        GLuint buffers[] = {spriteVbo_, spriteIbo_, guiVbo_, guiIbo_, instanceVbo_};
        glDeleteBuffers(5, buffers);
        releasePicture(target_);
        glDeleteSamplers(2, magnifiedSamplers_);
        releasePicture(scene_);
        forgetQueue();
    }

    void renderCameras(RenderWorld& scene) override {
        resizeTarget(std::max(1, Screen::width()), std::max(1, Screen::height()));
        // Below full scale the cameras draw into a smaller picture that is then stretched into
        // the full-size one, where the GUI goes on top at full sharpness.
        const float scale = renderScaleSetting();
        scaled_ = scale < 1.0f;
        if (scaled_)
            resizePicture(scene_, scaledPixels(width_, scale), scaledPixels(height_, scale),
                          "scaled picture");
        viewScaleX_ = scaled_ ? float(scene_.width) / float(width_) : 1.0f;
        viewScaleY_ = scaled_ ? float(scene_.height) / float(height_) : 1.0f;
        if (++frames_ % 600 == 0) sweep();
        passCount_ = 0;
        instances_.clear();
        vertices_.clear();
        size_t mostSprites = 0;
        for (Camera* cam : scene.camerasByDepth())
            if (CameraPass* pass = gatherCamera(scene, *cam)) {
                size_t sprites = 0;
                for (const SpriteRun& r : pass->sprites)
                    sprites = std::max<size_t>(sprites, r.sprites);
                mostSprites = std::max(mostSprites, sprites);
            }
        mostSprites_ = mostSprites;
        scenePending_ = true;
    }

    void renderGui(const GuiDrawList& list) override {
        if (!fbo_) return;
        const bool any = !list.indices.empty() && !list.vertices.empty();
        if (any) {
            guiPlanner_.plan(list, guiPlan_);
            if (options_.guiHiddenPieces) guiHidden_.drop(guiPlan_);
        }
        guiOpen_ = {0, 0, width_, height_};
        pictureClear_ = Color::black();
        if (any && options_.guiHiddenPieces && options_.guiOpenBox) {
            // A few pixels wider: the half-size particles' filtered lay-over reads that far around
            // each pixel it shows, and the stamped depth there must stay as before.
            const GuiHiddenPieces::Box open = guiHidden_.openBox(width_, height_);
            GuiHiddenPieces::Box keep{};
            if (!open.empty())
                keep = {open.x0 - kOpenMargin, open.y0 - kOpenMargin, open.x1 + kOpenMargin,
                        open.y1 + kOpenMargin};
            guiOpen_ = {keep.x0, height_ - keep.y1, keep.x1 - keep.x0, keep.y1 - keep.y0};
            // Outside the open box this frame's picture holds nothing but its clear (the scope's
            // surround is a third of the screen): the clear paints it instead of the GUI.
            Color surround;
            if (options_.guiCover && options_.guiLeftToClear && scenePending_ && !scaled_ &&
                guiHidden_.leaveToClear(guiPlan_, keep, surround))
                pictureClear_ = surround;
        }
        if (!any || guiPlan_.indices.empty()) {
            drawPendingScene(any && options_.guiCover ? &guiPlan_ : nullptr);
            return;
        }
        showLatePicture(); // before the GUI's buffers, which the last frame may still be reading
        glBindVertexArray(guiVao_);
        glBindBuffer(GL_ARRAY_BUFFER, guiVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(guiPlan_.vertices.size() * sizeof(GuiVertex)),
                     guiPlan_.vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, guiIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(guiPlan_.indices.size() * sizeof(uint32_t)),
                     guiPlan_.indices.data(), GL_STREAM_DRAW);
        glBindVertexArray(0);
        drawPendingScene(options_.guiCover ? &guiPlan_ : nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, width_, height_);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(guiFlatProgram_);
        glUniform2f(glGetUniformLocation(guiFlatProgram_, "uScreen"), float(width_), float(height_));
        glUseProgram(guiProgram_);
        glUniform2f(glGetUniformLocation(guiProgram_, "uScreen"), float(width_), float(height_));
        glUniform1i(glGetUniformLocation(guiProgram_, "uTexture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(guiVao_);
        bool blending = false, flat = false;
        glDisable(GL_BLEND);
        for (const GuiPlanBatch& b : guiPlan_.batches) {
            if (b.clip.width > 0) {
                glEnable(GL_SCISSOR_TEST);
                const Scissor c = scissorOf(b.clip);
                glScissor(c.x, c.y, c.w, c.h);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            // Pieces known to be opaque skip the blend: on a software driver it is most of their cost.
            if (b.blended != blending) {
                blending = b.blended;
                blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            }
            const bool untextured = !b.texture && options_.flatGui;
            if (untextured != flat) {
                flat = untextured;
                glUseProgram(flat ? guiFlatProgram_ : guiProgram_);
            }
            if (!flat) {
                glBindTexture(GL_TEXTURE_2D, cache_.texture(b.texture ? b.texture : white_));
                bindMagnifiedSampler(b.magnified ? b.texture.get() : nullptr);
            }
            glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(size_t(b.firstIndex) * sizeof(uint32_t)));
        }
        bindMagnifiedSampler(nullptr);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }

    bool readPixels(Texture& out) override {
        if (!fbo_) return false;
        drawPendingScene(nullptr);
        glFinish();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        if (out.width() != width_ || out.height() != height_) out.Resize(width_, height_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
        for (size_t i = 3; i < out.pixels().size(); i += 4)
            out.pixels()[i] = 255; // the picture is opaque
        out.Apply();
        return true;
    }

    void present(int w, int h) override {
        if (!fbo_) return;
        drawPendingScene(nullptr);
        if (!options_.showOneFrameLate) {
            copyToWindow(w, h);
            return;
        }
        showLatePicture(); // this frame drew nothing: the picture it holds is still the last one
        late_.width = w, late_.height = h;
        late_.drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush(); // the raster threads start on it now
    }

    bool takeSwap(std::function<void()> swap) override {
        swap_ = std::move(swap);
        return true;
    }

private:
    void copyToWindow(int w, int h) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                          w == width_ && h == height_ ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (swap_) swap_();
    }

    // The last frame's picture into the window, after its drawing is done, for the swap that
    // follows this frame's present. It waits for the whole frame so that the driver never holds
    // two frames' work at once (each queued draw keeps its state until then).
    void showLatePicture() {
        if (!late_.drawn) return;
        glClientWaitSync(late_.drawn, GL_SYNC_FLUSH_COMMANDS_BIT, kLateWaitNs);
        glDeleteSync(late_.drawn);
        late_.drawn = nullptr;
        copyToWindow(late_.width, late_.height);
    }

    static std::shared_ptr<Texture> makeSpot() {
        const int n = 64;
        auto t = std::make_shared<Texture>(n, n, "particle-spot");
        t->wrapMode = TextureWrap::Clamp;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = Mathf::Clamp01(1 - d);
                t->SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
            }
        t->Apply();
        return t;
    }

    void makeStreams() {
        glGenVertexArrays(1, &spriteVao_);
        glGenBuffers(1, &spriteVbo_);
        glGenBuffers(1, &spriteIbo_);
        glBindVertexArray(spriteVao_);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                              reinterpret_cast<void*>(20));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
        glBindVertexArray(0);

        glGenVertexArrays(1, &guiVao_);
        glGenBuffers(1, &guiVbo_);
        glGenBuffers(1, &guiIbo_);
        glBindVertexArray(guiVao_);
        glBindBuffer(GL_ARRAY_BUFFER, guiVbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GuiVertex),
                              reinterpret_cast<void*>(offsetof(GuiVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GuiVertex),
                              reinterpret_cast<void*>(offsetof(GuiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(GuiVertex),
                              reinterpret_cast<void*>(offsetof(GuiVertex, color)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, guiIbo_);
        glBindVertexArray(0);
    }

    // A picture of w x h: a colour texture (filtered, clamped at its edges) and depth, made on first use.
    struct Picture {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    static void resizePicture(Picture& p, int w, int h, const char* what) {
        if (p.fbo && w == p.width && h == p.height) return;
        if (!p.fbo) {
            glGenFramebuffers(1, &p.fbo);
            glGenTextures(1, &p.color);
            glGenRenderbuffers(1, &p.depth);
        }
        p.width = w, p.height = h;
        glBindTexture(GL_TEXTURE_2D, p.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, p.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, p.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            log::errorf("renderer: the {} x {} {} cannot be made", w, h, what);
    }
    static void releasePicture(Picture& p) {
        if (!p.fbo) return;
        glDeleteFramebuffers(1, &p.fbo), glDeleteTextures(1, &p.color), glDeleteRenderbuffers(1, &p.depth);
        p = {};
    }

    void resizeTarget(int w, int h) {
        if (w != target_.width || h != target_.height) showLatePicture(); // before it is remade
        resizePicture(target_, w, h, "picture");
        fbo_ = target_.fbo, width_ = w, height_ = h;
    }

    SunLight sun(const RenderWorld& scene) const {
        SunLight s;
        float best = -1;
        for (Light* l : scene.lights()) {
            if (!l->isActiveAndEnabled() || l->type != LightType::Directional) continue;
            float power = l->intensity * l->color.grayscale();
            if (power <= best) continue;
            best = power;
            s.direction = l->transform().forward();
            s.color = l->color * l->intensity;
            s.found = true;
        }
        s.direction = s.direction.normalized();
        return s;
    }

    // Gathers what the camera sees into the next pass: mesh items (their instances appended to the
    // frame's instance data) and sprites (appended to the frame's sprite corners). Null when the
    // camera covers no pixel.
    CameraPass* gatherCamera(RenderWorld& scene, Camera& cam) {
        Rect pr = cam.pixelRect();
        int vx = int(std::lround(pr.x * viewScaleX_)), vy = int(std::lround(pr.y * viewScaleY_));
        int vw = int(std::lround(pr.width * viewScaleX_)), vh = int(std::lround(pr.height * viewScaleY_));
        if (vw <= 0 || vh <= 0) return nullptr;
        if (passCount_ == passes_.size()) passes_.emplace_back();
        CameraPass& pass = passes_[passCount_++];
        pass.vx = vx, pass.vy = vy, pass.vw = vw, pass.vh = vh;
        pass.clearFlags = cam.clearFlags, pass.background = cam.backgroundColor;
        viewportHeight_ = vh;
        const Matrix4x4 view = cam.worldToCameraMatrix();
        const Matrix4x4 viewProj = cam.projectionMatrix() * view;
        const Vector3 eye = cam.transform().position();
        const Vector3 forward = cam.transform().forward();
        CameraState& state = pass.state;
        state.viewProj = viewProj, state.eye = eye, state.light = sun(scene);
        state.look = SceneLook(scene.settings());
        gatherPointLights(scene, eye, state);
        findViewCorners(viewProj, state);

        std::vector<DrawItem>& opaque = pass.opaque;
        std::vector<DrawItem>& blended = pass.blended;
        opaque.clear(), blended.clear();
        Frustum frustum(viewProj);
        for (Renderer* r : scene.renderers()) {
            auto* mr = dynamic_cast<MeshRenderer*>(r);
            if (!mr || !mr->isActiveAndEnabled() || !cam.cullingMask.contains(mr->gameObject().layer))
                continue;
            auto filter = mr->GetComponent<MeshFilter>();
            if (!filter) continue;
            std::shared_ptr<Mesh> mesh = filter->sharedMesh();
            if (!mesh || mesh->triangles().empty()) continue;
            Bounds wb = transformBounds(mesh->bounds(), mr->transform().localToWorldMatrix());
            if (!frustum.sees(wb)) continue;
            const Matrix4x4& model = mr->transform().localToWorldMatrix();
            std::shared_ptr<const Mesh> drawn = mesh;
            if (auto coarse =
                    Primitives::coarserFor(mesh.get(), pixelRadius(cam, model, wb.center, eye, forward, vh)))
                drawn = std::move(coarse);
            const gl::GpuMesh& gm = cache_.mesh(drawn);
            auto mats = mr->sharedMaterials();
            if (mats.empty()) mats.push_back(nullptr);
            for (const auto& m : mats) {
                const Material* mat = m ? m.get() : fallback();
                const gl::GpuTexture& tex = cache_.textureEntry(mat->mainTexture ? mat->mainTexture : white_);
                DrawItem item{mr,
                              mat->color,
                              &gm,
                              mat->kind,
                              mat->mainTextureScale,
                              mat->mainTextureOffset,
                              tex.name,
                              tex.hasHoles,
                              Vector3::Distance(wb.center, eye),
                              model.determinant() < 0};
                if (options_.leanShading) {
                    item.untextured = !mat->mainTexture;
                    item.vertexLit = litPerCorner(*mat, gm, model, wb, state);
                    if (mat->mainTexture && magnifiedEverywhere(*mat, gm, model, wb, cam, eye, vh))
                        item.sampler = magnifiedSampler(mat->mainTexture.get());
                }
                (mat->blended() ? blended : opaque).push_back(item);
            }
        }
        std::sort(opaque.begin(), opaque.end(), batchOrder);
        std::sort(blended.begin(), blended.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        pass.firstInstance = instances_.size() / kInstanceFloats;
        appendInstances(opaque);
        appendInstances(blended);
        // Batches nearest first, so that the depth test spares the shading of what they hide.
        pass.batches.clear();
        for (size_t start = 0; start < opaque.size();) {
            size_t end = start + 1;
            while (end < opaque.size() && sameBatch(opaque[start], opaque[end]))
                ++end;
            pass.batches.push_back({start, end, opaque[start].distance});
            start = end;
        }
        std::stable_sort(pass.batches.begin(), pass.batches.end(),
                         [](const BatchRange& a, const BatchRange& b) { return a.nearest < b.nearest; });
        gatherSprites(scene, cam, eye, forward, pass);
        return &pass;
    }

    // Draws the passes gathered by renderCameras, once: before the GUI (which tells what it will
    // cover), or before the picture is read or shown.
    void drawPendingScene(const GuiDrawPlan* gui) {
        if (!scenePending_) return;
        scenePending_ = false;
        showLatePicture();
        // The frame's instances and sprite corners go up only now: the driver waits before it
        // refills a buffer that the last frame's queued draws still read.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(float)), instances_.data(),
                     GL_STREAM_DRAW);
        if (!vertices_.empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(SpriteVertex)),
                         vertices_.data(), GL_STREAM_DRAW);
            ensureSpriteIndices(mostSprites_);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, scaled_ ? scene_.fbo : fbo_);
        glViewport(0, 0, scaled_ ? scene_.width : width_, scaled_ ? scene_.height : height_);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(pictureClear_.r, pictureClear_.g, pictureClear_.b, 1);
        pictureClear_ = Color::black();
        glClear(GL_COLOR_BUFFER_BIT | kDepthClearBits);
        // The GUI's opaque pieces cover the picture at its own size only.
        const GuiDrawPlan* cover = scaled_ ? nullptr : gui;
        for (size_t i = 0; i < passCount_; ++i)
            drawPass(passes_[i], cover);
        forgetQueue();
        glDisable(GL_SCISSOR_TEST);
        if (scaled_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
            glBlitFramebuffer(0, 0, scene_.width, scene_.height, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                              GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        } else if (scene_.fbo) {
            releasePicture(scene_); // back at full scale: the smaller picture's memory goes
        }
    }

    void drawPass(const CameraPass& pass, const GuiDrawPlan* gui) {
        // Outside the box the GUI's opaque pieces leave open they paint every pixel over the scene.
        const Scissor camera{pass.vx, pass.vy, pass.vw, pass.vh};
        shown_ = gui ? camera.intersect(guiOpen_) : camera;
        if (shown_.w <= 0 || shown_.h <= 0) return;
        glViewport(pass.vx, pass.vy, pass.vw, pass.vh);
        glScissor(shown_.x, shown_.y, shown_.w, shown_.h);
        glEnable(GL_SCISSOR_TEST);
        switch (pass.clearFlags) {
        case CameraClearFlags::SolidColor:
            glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | kDepthClearBits);
            break;
        case CameraClearFlags::Skybox:
        case CameraClearFlags::Depth:
            glDepthMask(GL_TRUE);
            glClear(kDepthClearBits);
            break;
        case CameraClearFlags::Nothing:
            break;
        }
        if (gui) stampGuiCover(*gui, pass);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        // Every mesh program variant picks these up when it is first used for this camera.
        ++cameraStamp_;
        camera_ = &pass.state;
        activeProgram_ = 0;
        boundTexture_ = 0;
        glActiveTexture(GL_TEXTURE0);

        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        for (const BatchRange& b : pass.batches)
            drawBatch(pass, b.first, b.last);
        bindSampler(0);
        // The sky only where nothing opaque stands: it sits at the far plane behind the depth test.
        if (pass.clearFlags == CameraClearFlags::Skybox) {
            drawSky(pass.state);
            activeProgram_ = 0;
        }
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);

        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        for (size_t i = 0; i < pass.blended.size(); ++i) {
            if (pass.blended[i].kind == MaterialKind::Additive)
                glBlendFunc(GL_ONE, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            drawBatch(pass, pass.opaque.size() + i, pass.opaque.size() + i + 1);
        }
        bindSampler(0);
        drawSprites(pass);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }

    // Where the GUI will draw without blending nothing of the scene can show: those pixels get the
    // nearest depth first, so that the depth test turns the scene's shading away from them (the
    // sniper scope's black surround is half the screen).
    void stampGuiCover(const GuiDrawPlan& gui, const CameraPass& pass) {
        bool any = false;
        for (const GuiPlanBatch& b : gui.batches)
            any = any || !b.blended;
        if (!any || !coverProgram_) return;
        glViewport(0, 0, width_, height_);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(coverProgram_);
        glUniform2f(glGetUniformLocation(coverProgram_, "uScreen"), float(width_), float(height_));
        glBindVertexArray(guiVao_);
        for (const GuiPlanBatch& b : gui.batches) {
            if (b.blended) continue;
            const Scissor c = b.clip.width > 0 ? shown_.intersect(scissorOf(b.clip)) : shown_;
            if (c.w <= 0 || c.h <= 0) continue;
            glScissor(c.x, c.y, c.w, c.h);
            glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(size_t(b.firstIndex) * sizeof(uint32_t)));
        }
        glBindVertexArray(0);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        glViewport(pass.vx, pass.vy, pass.vw, pass.vh);
        glScissor(shown_.x, shown_.y, shown_.w, shown_.h);
    }

    // A pixel rectangle, bottom-left origin, as glScissor takes it.
    struct Scissor {
        int x, y, w, h;
        Scissor intersect(const Scissor& o) const {
            const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
            const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
            return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
    };
    // A GUI clip rectangle (pixels, top-left origin) on the picture.
    Scissor scissorOf(const Rect& clip) const {
        int x = int(std::floor(clip.x)), w = int(std::ceil(clip.width));
        int h = int(std::ceil(clip.height)), y = height_ - int(std::floor(clip.y)) - h;
        return {x, y, std::max(0, w), std::max(0, h)};
    }

    // On-screen radius in pixels of a round primitive (radius 0.5 across its axes) placed by model.
    static float pixelRadius(const Camera& cam, const Matrix4x4& model, const Vector3& centre,
                             const Vector3& eye, const Vector3& forward, int viewportHeight) {
        float scale = 0;
        for (int c = 0; c < 3; ++c)
            scale = std::max(scale, Vector3(model(0, c), model(1, c), model(2, c)).magnitude());
        const float radius = 0.5f * scale;
        if (cam.orthographic)
            return radius / std::max(1e-4f, cam.orthographicSize) * 0.5f * float(viewportHeight);
        // The nearest point of the primitive, no nearer than the near plane.
        const float depth = Vector3::Dot(centre - eye, forward) - radius;
        if (depth <= cam.nearClipPlane) return 1e9f;
        const float focal = 1.0f / std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
        return radius * focal * 0.5f * float(viewportHeight) / depth;
    }

    // Whether the item's light can be worked out per corner with the same picture: a lit
    // material on a flat-faced mesh, no point lights, and no face that can catch a highlight.
    static bool litPerCorner(const Material& mat, const gl::GpuMesh& mesh, const Matrix4x4& model,
                             const Bounds& worldBounds, const CameraState& c) {
        const bool lit = mat.kind == MaterialKind::Lit || mat.kind == MaterialKind::Transparent;
        if (!lit || mesh.flatNormals.empty() || c.pointCount > 0) return false;
        const Matrix4x4 normalMatrix = model.inverse().transpose();
        Vector3 normals[kMaxFlatNormals];
        size_t count = 0;
        for (const Vector3& n : mesh.flatNormals) {
            const Vector3 w = normalMatrix.MultiplyVector(n);
            if (w.sqrMagnitude() < 1e-12f) return false;
            normals[count++] = w.normalized();
        }
        const Color& sun = c.light.color;
        const HighlightLight light{c.light.direction * -1.0f, std::max({sun.r, sun.g, sun.b})};
        return !highlightCanShow({normals, count}, worldBounds.center, worldBounds.extents.magnitude(), c.eye,
                                 light, c.viewCorners);
    }

    // Whether every pixel of the item shows its texture magnified (see everyPixelMagnified).
    static bool magnifiedEverywhere(const Material& mat, const gl::GpuMesh& mesh, const Matrix4x4& model,
                                    const Bounds& worldBounds, const Camera& cam, const Vector3& eye,
                                    int viewportHeight) {
        const Texture& t = *mat.mainTexture;
        if (t.filterMode == TextureFilter::Point || mesh.uvPerUnit <= 0) return false;
        TexelDensity d;
        d.uvPerUnit = mesh.uvPerUnit;
        d.uvScale = mat.mainTextureScale;
        d.textureSize = std::max(1, std::max(t.width(), t.height()));
        d.smallestStretch = smallestStretch(model);
        d.trilinear = t.filterMode == TextureFilter::Trilinear;
        if (cam.orthographic) {
            // Every pixel spans the same length: as at unit depth with this focal length.
            d.farthestDepth = 1;
            d.focalPixels = 0.5f * float(viewportHeight) / std::max(1e-4f, cam.orthographicSize);
        } else {
            d.farthestDepth = std::min(cam.farClipPlane, Vector3::Distance(worldBounds.center, eye) +
                                                             worldBounds.extents.magnitude());
            d.focalPixels = 0.5f * float(viewportHeight) / std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
        }
        return everyPixelMagnified(d);
    }

    // The directions of the view's corner rays, from the near plane to the far one.
    static void findViewCorners(const Matrix4x4& viewProj, CameraState& c) {
        const Matrix4x4 inv = viewProj.inverse();
        static constexpr float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            const Vector4 n = inv * Vector4(kCorner[i][0], kCorner[i][1], -1, 1);
            const Vector4 f = inv * Vector4(kCorner[i][0], kCorner[i][1], 1, 1);
            const Vector3 near(n.x / n.w, n.y / n.w, n.z / n.w), far(f.x / f.w, f.y / f.w, f.z / f.w);
            c.viewCorners[i] = (far - near).normalized();
        }
    }

    const Material* fallback() {
        static const Material m(MaterialKind::Lit, Color(0.8f, 0.8f, 0.8f));
        return &m;
    }

    void gatherPointLights(const RenderWorld& scene, const Vector3& eye, CameraState& c) {
        points_.clear();
        for (Light* l : scene.lights())
            if (l->isActiveAndEnabled() && l->type == LightType::Point && l->intensity > 0)
                points_.push_back(l);
        std::sort(points_.begin(), points_.end(), [&](Light* a, Light* b) {
            return (a->transform().position() - eye).sqrMagnitude() <
                   (b->transform().position() - eye).sqrMagnitude();
        });
        int n = std::min<int>(4, int(points_.size()));
        c.pointCount = n;
        std::fill(std::begin(c.pointPositionRange), std::end(c.pointPositionRange), 0.0f);
        std::fill(std::begin(c.pointColor), std::end(c.pointColor), 0.0f);
        for (int i = 0; i < n; ++i) {
            Vector3 p = points_[size_t(i)]->transform().position();
            Color col = points_[size_t(i)]->color * points_[size_t(i)]->intensity;
            float* pos = c.pointPositionRange + i * 4;
            pos[0] = p.x, pos[1] = p.y, pos[2] = p.z, pos[3] = std::max(0.01f, points_[size_t(i)]->range);
            c.pointColor[i * 3] = col.r, c.pointColor[i * 3 + 1] = col.g, c.pointColor[i * 3 + 2] = col.b;
        }
    }

    // The variant's program, built on first use; 0 when it does not build.
    GLuint meshProgram(unsigned flags) {
        MeshProgram& m = meshPrograms_[flags % gl::kMeshVariantCount];
        if (!m.program && !m.failed) {
            m.program = gl::buildMeshProgram(flags);
            m.failed = m.program == 0;
            if (m.program) m.find();
        }
        return m.program;
    }

    unsigned variantOf(const DrawItem& item) const {
        const MaterialKind kind = item.kind;
        const bool blended = kind == MaterialKind::Transparent || kind == MaterialKind::Additive;
        unsigned flags = 0;
        if (kind == MaterialKind::Lit || kind == MaterialKind::Transparent) flags |= gl::kMeshLit;
        if (kind == MaterialKind::Additive) flags |= gl::kMeshAdditive;
        if (!blended && item.holes) flags |= gl::kMeshCutout;
        if ((flags & gl::kMeshLit) && camera_->pointCount > 0) flags |= gl::kMeshPointLights;
        if ((flags & gl::kMeshLit) && item.vertexLit && !(flags & gl::kMeshPointLights))
            flags |= gl::kMeshVertexLit;
        if (item.untextured && !(flags & gl::kMeshCutout)) flags |= gl::kMeshUntextured;
        flags |= unsigned(camera_->look.fogVariant()) * gl::kMeshFogLinear;
        return flags;
    }

    // Makes the variant current, with this camera's uniforms; false when it cannot build.
    bool useMeshProgram(unsigned flags) {
        GLuint program = meshProgram(flags);
        if (!program) return false;
        MeshProgram& m = meshPrograms_[flags];
        if (program != activeProgram_) glUseProgram(program), activeProgram_ = program;
        if (m.cameraStamp == cameraStamp_) return true;
        m.cameraStamp = cameraStamp_;
        const CameraState& c = *camera_;
        const SceneLook& look = c.look;
        glUniformMatrix4fv(m.viewProj, 1, GL_FALSE, c.viewProj.data());
        glUniform3f(m.cameraPosition, c.eye.x, c.eye.y, c.eye.z);
        glUniform3f(m.lightDirection, c.light.direction.x, c.light.direction.y, c.light.direction.z);
        setColor3(m.lightColor, c.light.color);
        setColor3(m.ambientSky, look.ambientSky);
        setColor3(m.ambientGround, look.ambientGround);
        glUniform3f(m.fogParams, look.fogDensity, look.fogStart, look.fogEnd);
        setColor3(m.fogColor, look.fogColor);
        glUniform1i(m.pointCount, c.pointCount);
        glUniform4fv(m.pointPositionRange, 4, c.pointPositionRange);
        glUniform3fv(m.pointColor, 4, c.pointColor);
        glUniform1i(m.texture, 0);
        return true;
    }

    // Per-instance model matrices and colours of the items, in draw order, onto the frame's list.
    void appendInstances(const std::vector<DrawItem>& items) {
        instances_.reserve(instances_.size() + items.size() * kInstanceFloats);
        for (const DrawItem& item : items) {
            const Matrix4x4& m = item.renderer->transform().localToWorldMatrix();
            instances_.insert(instances_.end(), m.data(), m.data() + 16);
            const Color& c = item.color;
            instances_.insert(instances_.end(), {c.r, c.g, c.b, c.a});
            Matrix4x4 n = m.inverse().transpose();
            instances_.insert(instances_.end(), {n(0, 0), n(1, 0), n(2, 0), n(0, 1), n(1, 1), n(2, 1),
                                                 n(0, 2), n(1, 2), n(2, 2)});
        }
    }

    // Items [first, last) of the pass (opaque, then blended), which share one batch.
    void drawBatch(const CameraPass& pass, size_t first, size_t last) {
        const size_t opaqueCount = pass.opaque.size();
        const DrawItem& item = first < opaqueCount ? pass.opaque[first] : pass.blended[first - opaqueCount];
        const unsigned flags = variantOf(item);
        if (!useMeshProgram(flags)) return;
        glUniform4f(meshPrograms_[flags].uvTransform, item.uvScale.x, item.uvScale.y, item.uvOffset.x,
                    item.uvOffset.y);
        // Front faces wind clockwise on screen (the view flips our left-handed z); a mirroring
        // transform turns that round.
        glFrontFace(item.mirrored ? GL_CCW : GL_CW);
        if (item.texture != boundTexture_)
            glBindTexture(GL_TEXTURE_2D, item.texture), boundTexture_ = item.texture;
        bindSampler(item.sampler);
        glBindVertexArray(item.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const GLsizei stride = kInstanceFloats * sizeof(float);
        const size_t base = (pass.firstInstance + first) * kInstanceFloats * sizeof(float);
        // Model matrix columns and colour (vec4s at 4..8), then the normal matrix columns (vec3s at 9..11).
        for (int i = 0; i < 8; ++i) {
            GLuint loc = GLuint(4 + i);
            size_t offset = i < 5 ? size_t(i) * 16 : 80 + size_t(i - 5) * 12;
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, i < 5 ? 4 : 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offset));
            glVertexAttribDivisor(loc, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(last - first));
    }

    void drawSky(const CameraState& c) {
        const SceneLook& rs = c.look;
        const SunLight& light = c.light;
        const Vector3& eye = c.eye;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        const float sunCos =
            rs.sunSize > 0 && light.found ? std::cos(rs.sunSize * 0.5f * Mathf::Deg2Rad) : 1.0f;
        const bool sunDisc = sunCos < 1.0f;
        const GLuint program = skyProgram(rs.skyTexture != nullptr, sunDisc);
        if (!program) return;
        glUseProgram(program);
        auto u = [program](const char* n) { return glGetUniformLocation(program, n); };
        Matrix4x4 inv = c.viewProj.inverse();
        glUniformMatrix4fv(u("uInverseViewProj"), 1, GL_FALSE, inv.data());
        glUniform3f(u("uCameraPosition"), eye.x, eye.y, eye.z);
        setColor3(u("uTop"), rs.skyTop);
        setColor3(u("uHorizon"), rs.skyHorizon);
        setColor3(u("uGround"), rs.skyGround);
        Vector3 toSun = light.direction * -1.0f;
        glUniform3f(u("uSunDirection"), toSun.x, toSun.y, toSun.z);
        setColor3(u("uSunColor"), light.found ? light.color : Color(1, 0.95f, 0.85f));
        glUniform1f(u("uSunCos"), sunCos);
        glUniform1i(u("uTexture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cache_.texture(rs.skyTexture ? rs.skyTexture : white_));
        boundTexture_ = 0;
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
    }

    // The camera's particles, far to near: their corners onto the frame's sprite corners and the
    // runs that draw them into the pass.
    void gatherSprites(RenderWorld& scene, Camera& cam, const Vector3& eye, const Vector3& forward,
                       CameraPass& pass) {
        pass.sprites.clear();
        sprites_.clear();
        for (ParticleSystem* ps : scene.particleSystems()) {
            if (!ps->isActiveAndEnabled() || ps->particles().empty()) continue;
            if (!cam.cullingMask.contains(ps->gameObject().layer)) continue;
            for (const Particle& p : ps->particles()) {
                Vector3 w = ps->worldPosition(p);
                float depth = Vector3::Dot(w - eye, forward);
                if (depth < cam.nearClipPlane) continue;
                sprites_.push_back({ps, w, ps->sizeAt(p), p.rotation, depth, ps->colorAt(p)});
            }
        }
        if (sprites_.empty()) return;
        std::sort(sprites_.begin(), sprites_.end(),
                  [](const Sprite& a, const Sprite& b) { return a.depth > b.depth; });
        const Vector3 right = cam.transform().right(), up = cam.transform().up();
        auto textureOf = [this](const ParticleSystem* p) -> const std::shared_ptr<Texture>& {
            const Material* m = p->material.get();
            return m && m->mainTexture ? m->mainTexture : p->texture ? p->texture : spot_;
        };
        // Pixels per world unit at unit depth: a sprite of size s at depth d spans s * focal / d.
        const float focal =
            cam.orthographic
                ? 0.5f * float(viewportHeight_) / std::max(1e-4f, cam.orthographicSize)
                : 0.5f * float(viewportHeight_) / std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
        vertices_.reserve(vertices_.size() + sprites_.size() * kQuadCorners);
        SpriteFootprint footprint(pass.vw, pass.vh);
        const ParticleSystem* outlined = nullptr;
        const SpriteOutline* outline = nullptr;
        int outlineTexels = 0;
        for (Sprite& s : sprites_) {
            if (s.system != outlined) {
                outlined = s.system;
                const std::shared_ptr<Texture>& tex = textureOf(s.system);
                outline = &outlineFor(tex);
                outlineTexels = std::max(tex->width(), tex->height());
            }
            // Shown smaller than its texture, a sprite samples coarser mipmap levels whose texels
            // reach past the outline: it is drawn whole (and covers few pixels anyway).
            const float pixels = s.size * (cam.orthographic ? focal : focal / s.depth);
            s.magnified = pixels >= float(outlineTexels);
            footprint.add(pass.state.viewProj, s.position, pixels * 0.7072f); // half the diagonal
            static constexpr Vector2 kQuad[kQuadCorners] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            const Vector2* shape = s.magnified ? outline->points.data() : kQuad;
            const uint32_t corners = s.magnified ? kOutlineCorners : kQuadCorners;
            s.firstVertex = uint32_t(vertices_.size());
            float half = s.size * 0.5f;
            float c = std::cos(s.rotation * Mathf::Deg2Rad) * half,
                  sn = std::sin(s.rotation * Mathf::Deg2Rad) * half;
            Vector3 ax = right * c + up * sn, ay = up * c - right * sn;
            Color col = s.color;
            const Material* m = s.system->material.get();
            if (m) col = col * m->color;
            const bool additive =
                m ? m->kind == MaterialKind::Additive : s.system->blend == ParticleBlend::Additive;
            const float alpha = Mathf::Clamp01(col.a);
            uint8_t r = toByte(col.r * alpha), g = toByte(col.g * alpha), b = toByte(col.b * alpha);
            uint8_t a = additive ? 0 : toByte(alpha);
            for (const Vector2* uv = shape; uv != shape + corners; ++uv) {
                const Vector3 p = s.position + ax * (2 * uv->x - 1) + ay * (2 * uv->y - 1);
                vertices_.push_back({p.x, p.y, p.z, uv->x, uv->y, r, g, b, a});
            }
        }
        // Runs of sprites that share a texture go in one draw, alpha-blended and additive alike.
        size_t start = 0;
        while (start < sprites_.size()) {
            const ParticleSystem* sys = sprites_[start].system;
            const std::shared_ptr<Texture>& tex = textureOf(sys);
            const bool magnified = sprites_[start].magnified;
            size_t end = start + 1;
            while (end < sprites_.size() && sprites_[end].magnified == magnified &&
                   (sprites_[end].system == sys || textureOf(sprites_[end].system) == tex))
                ++end;
            pass.sprites.push_back({cache_.texture(tex), magnified ? magnifiedSampler(tex.get()) : 0,
                                    magnified, uint32_t(end - start), sprites_[start].firstVertex});
            start = end;
        }
        pass.spriteRect = footprint.covered();
        pass.reducedSprites = options_.reducedParticles && reducedProgram_ && footprint.worthReducing();
    }

    void drawSprites(const CameraPass& pass) {
        if (pass.sprites.empty()) return;
        const SceneLook& rs = pass.state.look;
        const GLuint program = spriteProgram(rs.fogVariant());
        if (!program) return;
        glUseProgram(program);
        activeProgram_ = program;
        auto u = [program](const char* n) { return glGetUniformLocation(program, n); };
        const Vector3& eye = pass.state.eye;
        glUniformMatrix4fv(u("uViewProj"), 1, GL_FALSE, pass.state.viewProj.data());
        glUniform3f(u("uCameraPosition"), eye.x, eye.y, eye.z);
        glUniform1i(u("uTexture"), 0);
        glUniform3f(u("uFogParams"), rs.fogDensity, rs.fogStart, rs.fogEnd);
        setColor3(u("uFogColor"), rs.fogColor);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (pass.reducedSprites) {
            drawReducedSprites(pass);
        } else {
            glBindVertexArray(spriteVao_);
            drawSpriteRuns(pass);
        }
        bindSampler(0);
        boundTexture_ = 0;
        glEnable(GL_CULL_FACE);
    }

    // The pass's runs in slices (see planSpriteSlices), the driver's queue settled after each
    // slice the plan says.
    void drawSpriteRuns(const CameraPass& pass) {
        runSprites_.clear(), runTriangles_.clear();
        for (const SpriteRun& r : pass.sprites) {
            runSprites_.push_back(r.sprites);
            runTriangles_.push_back(r.outlined ? kOutlineCorners - 2 : kQuadCorners - 2);
        }
        uint32_t boundRun = ~0u;
        for (const SpriteSlice& s :
             planSpriteSlices(runSprites_, runTriangles_, kDriverSpriteCost, options_.spriteQueueBytes)) {
            const SpriteRun& r = pass.sprites[s.run];
            if (s.run != boundRun) {
                boundRun = s.run;
                glBindTexture(GL_TEXTURE_2D, r.texture);
                bindSampler(r.sampler);
            }
            // The run's sprites all have the same shape: its index pattern, from the slice's first corner.
            const size_t perSprite = r.outlined ? kOutlineIndices : kQuadIndices;
            const uint32_t corners = r.outlined ? kOutlineCorners : kQuadCorners;
            const size_t pattern = r.outlined ? spriteIndexCapacity_ * kQuadIndices : 0;
            glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(s.count * perSprite), GL_UNSIGNED_INT,
                                     reinterpret_cast<void*>(pattern * sizeof(uint32_t)),
                                     GLint(r.firstVertex + s.first * corners));
            if (s.flushAfter) settleQueue();
        }
    }

    // Hands what is queued to the raster threads and waits until no more than kSlicesAhead slices
    // handed over before this one are still being drawn.
    void settleQueue() {
        if (queueFences_.size() >= kSlicesAhead) {
            glClientWaitSync(queueFences_.front(), 0, kSliceWaitNs);
            glDeleteSync(queueFences_.front());
            queueFences_.erase(queueFences_.begin());
        }
        queueFences_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
        glFlush();
    }

    // The fences of a frame's settled slices go with the frame (the picture is read or shown
    // after the driver has drawn them all).
    void forgetQueue() {
        for (GLsync f : queueFences_)
            glDeleteSync(f);
        queueFences_.clear();
    }

    // The pass's sprites into the half-size picture, over a copy of the scene's depth there, and
    // that picture laid over the rectangle they touch. Sprites blend premultiplied, so the small
    // picture gathers their colour and how much of what lies behind they hide, and one blend puts
    // it over the scene as drawing them one by one would.
    void drawReducedSprites(const CameraPass& pass) {
        const GLuint target = scaled_ ? scene_.fbo : fbo_;
        const int targetW = scaled_ ? scene_.width : width_, targetH = scaled_ ? scene_.height : height_;
        resizePicture(reduced_, (targetW + 1) / 2, (targetH + 1) / 2, "particle picture");
        const int vw = pass.vw, vh = pass.vh, lw = (vw + 1) / 2, lh = (vh + 1) / 2;
        const Scissor cloud = shown_.intersect(
            {pass.vx + pass.spriteRect.x, pass.vy + pass.spriteRect.y, pass.spriteRect.w, pass.spriteRect.h});
        if (cloud.w <= 0 || cloud.h <= 0) return;
        const PixelRect r{cloud.x - pass.vx, cloud.y - pass.vy, cloud.w, cloud.h};
        // The rectangle in the small picture, rounded outwards, and the viewport pixels it covers.
        const int sx0 = r.x * lw / vw, sy0 = r.y * lh / vh;
        const int sx1 = std::min(lw, ((r.x + r.w) * lw + vw - 1) / vw);
        const int sy1 = std::min(lh, ((r.y + r.h) * lh + vh - 1) / vh);
        const int fx0 = sx0 * vw / lw, fy0 = sy0 * vh / lh;
        const int fx1 = std::min(vw, (sx1 * vw + lw - 1) / lw), fy1 = std::min(vh, (sy1 * vh + lh - 1) / lh);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, reduced_.fbo);
        glBlitFramebuffer(pass.vx + fx0, pass.vy + fy0, pass.vx + fx1, pass.vy + fy1, sx0, sy0, sx1, sy1,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, reduced_.fbo);
        glViewport(0, 0, lw, lh);
        glEnable(GL_SCISSOR_TEST);
        glScissor(sx0, sy0, sx1 - sx0, sy1 - sy0);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindVertexArray(spriteVao_);
        drawSpriteRuns(pass);

        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(pass.vx, pass.vy, vw, vh);
        glScissor(shown_.x, shown_.y, shown_.w, shown_.h);
        // At the nearest depth, passing everywhere but where the GUI's cover stands.
        glDepthFunc(GL_LESS);
        glUseProgram(reducedProgram_);
        activeProgram_ = reducedProgram_;
        auto u = [this](const char* n) { return glGetUniformLocation(reducedProgram_, n); };
        auto ndc = [](int p, int size) { return float(p) / float(size) * 2.0f - 1.0f; };
        glUniform4f(u("uRect"), ndc(fx0, vw), ndc(fy0, vh), ndc(fx1, vw), ndc(fy1, vh));
        // Viewport pixel p sits at p * lw / vw in the small picture.
        const float ku = float(lw) / float(vw) / float(reduced_.width),
                    kv = float(lh) / float(vh) / float(reduced_.height);
        glUniform4f(u("uUv"), float(fx0) * ku, float(fy0) * kv, float(fx1) * ku, float(fy1) * kv);
        glUniform1i(u("uTexture"), 0);
        bindSampler(0);
        glBindTexture(GL_TEXTURE_2D, reduced_.color);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDepthFunc(GL_LEQUAL);
    }

    // Shown at least as large as its texture, a picture is sampled from its full-size level only,
    // as the mipmapped filter would; without mipmaps the software driver spares each pixel's
    // choice of level. Null (or a point-filtered texture): the texture's own filtering.
    void bindMagnifiedSampler(const Texture* t) { bindSampler(magnifiedSampler(t)); }
    void bindSampler(GLuint s) {
        if (s != boundSampler_) glBindSampler(0, s), boundSampler_ = s;
    }
    GLuint magnifiedSampler(const Texture* t) {
        GLuint want = 0;
        if (t && t->filterMode != TextureFilter::Point) {
            GLuint& s = magnifiedSamplers_[t->wrapMode == TextureWrap::Clamp ? 1 : 0];
            if (!s) {
                glGenSamplers(1, &s);
                const GLint wrap = t->wrapMode == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
                glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
                glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
            }
            want = s;
        }
        return want;
    }

    void sweep() {
        cache_.sweep();
        guiPlanner_.sweep();
        for (auto it = outlines_.begin(); it != outlines_.end();)
            it = it->second.source.expired() ? outlines_.erase(it) : std::next(it);
    }

    // The outline of a particle texture, worked out again when the texture changes.
    const SpriteOutline& outlineFor(const std::shared_ptr<Texture>& t) {
        Outlined& o = outlines_[t.get()];
        if (o.source.lock() != t || o.version != t->version()) {
            o.source = t, o.version = t->version();
            // Magnified, a bilinear sample reaches one texel; one more for the driver's rounding.
            o.outline = outlineOf(*t, 2);
        }
        return o.outline;
    }

    // Two index patterns, each for `cap` sprites: quads, then outline fans.
    void ensureSpriteIndices(size_t count) {
        if (count <= spriteIndexCapacity_) return;
        size_t cap = std::max<size_t>(1024, count * 2);
        std::vector<uint32_t> idx;
        idx.reserve(cap * (kQuadIndices + kOutlineIndices));
        for (uint32_t i = 0; i < cap; ++i) {
            const uint32_t b = i * kQuadCorners;
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        for (uint32_t i = 0; i < cap; ++i) {
            const uint32_t b = i * kOutlineCorners;
            for (uint32_t k = 1; k + 1 < kOutlineCorners; ++k)
                idx.insert(idx.end(), {b, b + k, b + k + 1});
        }
        glBindVertexArray(spriteVao_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
        spriteIndexCapacity_ = cap;
    }

    SDL_GLContext context_ = nullptr;
    GlRendererOptions options_;
    MeshProgram meshPrograms_[gl::kMeshVariantCount];
    const CameraState* camera_ = nullptr; // of the pass being drawn
    long cameraStamp_ = 0;
    GLuint activeProgram_ = 0;
    // The frame's cameras, gathered and waiting to be drawn (the first passCount_ of passes_; the
    // rest keep their lists' memory for later frames).
    std::vector<CameraPass> passes_;
    size_t passCount_ = 0;
    std::vector<uint32_t> runSprites_, runTriangles_; // scratch of drawSpriteRuns
    std::vector<GLsync> queueFences_;                 // slices handed to the driver, oldest first
    // Slices the calling thread may run ahead of the raster threads, and how long it waits for
    // one (a lost context never signals).
    static constexpr size_t kSlicesAhead = 2;
    static constexpr GLuint64 kSliceWaitNs = 1'000'000'000;
    // How long a late picture is waited for; past it the copy is queued anyway, and the driver
    // keeps it behind the frame's drawing.
    static constexpr GLuint64 kLateWaitNs = 2'000'000'000;
    static constexpr int kOpenMargin = 4; // pixels around the GUI's open box the scene still draws
    bool scenePending_ = false;
    bool scaled_ = false; // the pending passes draw into the smaller scene picture
    struct Variant {
        GLuint program = 0;
        bool failed = false;
    };
    static GLuint variant(Variant& v, const char* what, const char* vertex, const char* fragment,
                          const std::string& defines) {
        if (!v.program && !v.failed) {
            v.program = gl::buildVariant(what, vertex, fragment, defines);
            v.failed = v.program == 0;
        }
        return v.program;
    }
    GLuint skyProgram(bool panorama, bool sunDisc) {
        std::string defines = std::string("#define PANORAMA ") + (panorama ? "1" : "0") + "\n#define SUN " +
                              (sunDisc ? "1" : "0") + "\n";
        return variant(skyPrograms_[(panorama ? 2 : 0) + (sunDisc ? 1 : 0)], "sky", gl::kSkyVertex,
                       gl::kSkyFragment, defines);
    }
    GLuint spriteProgram(int fog) {
        return variant(spritePrograms_[fog & 3], "sprite", gl::kSpriteVertex, gl::kSpriteFragment,
                       "#define FOG " + std::to_string(fog & 3) + "\n");
    }
    Variant skyPrograms_[4], spritePrograms_[4];
    GLuint guiProgram_ = 0, guiFlatProgram_ = 0, coverProgram_ = 0, reducedProgram_ = 0;
    // The half-size picture heavy particle clouds are drawn into.
    Picture reduced_;
    GLuint instanceVbo_ = 0;
    size_t mostSprites_ = 0; // the most sprites of one run in the frame's passes
    struct LatePicture {
        int width = 0, height = 0; // of the window's drawable
        GLsync drawn = nullptr;    // passed once the frame's drawing is done; null: nothing to show
    } late_;
    std::function<void()> swap_; // the window's, once the caller hands it over (see takeSwap)
    std::vector<float> instances_;
    GLuint emptyVao_ = 0, spriteVao_ = 0, spriteVbo_ = 0, spriteIbo_ = 0, guiVao_ = 0, guiVbo_ = 0,
           guiIbo_ = 0;
    size_t spriteIndexCapacity_ = 0;
    Picture target_; // the picture everything is drawn into
    GLuint fbo_ = 0; // its framebuffer
    int width_ = 0, height_ = 0;
    // The smaller picture the cameras draw into below full render scale.
    Picture scene_;
    float viewScaleX_ = 1, viewScaleY_ = 1; // camera pixel rectangles into the picture drawn
    GLuint boundTexture_ = 0;
    long frames_ = 0;
    gl::GpuCache cache_;
    GuiPlanner guiPlanner_;
    GuiDrawPlan guiPlan_;
    GuiHiddenPieces guiHidden_;
    Scissor guiOpen_{0, 0, 0, 0};         // what the frame's GUI leaves open (see GuiHiddenPieces::openBox)
    Scissor shown_{0, 0, 0, 0};           // the camera pass's pixels that can show
    Color pictureClear_ = Color::black(); // what the next scene clears its picture to
    std::shared_ptr<Texture> white_, spot_;
    std::vector<Light*> points_;
    std::vector<Sprite> sprites_;
    std::vector<SpriteVertex> vertices_;
    struct Outlined {
        std::weak_ptr<Texture> source;
        uint64_t version = 0;
        SpriteOutline outline;
    };
    std::unordered_map<const Texture*, Outlined> outlines_;
    GLuint magnifiedSamplers_[2] = {0, 0}; // repeating, clamped
    GLuint boundSampler_ = 0;
    int viewportHeight_ = 1; // of the camera being drawn, in pixels
};

} // namespace

std::unique_ptr<FrameRenderer> makeGlRenderer(const GlRendererOptions& options) {
    if (!epoxy_has_gl_extension("GL_ARB_framebuffer_object") && epoxy_gl_version() < 30) {
        log::error("renderer: the OpenGL context is older than 3.0; drawing nothing");
        return nullptr;
    }
    auto r = std::make_unique<GlRenderer>(options);
    if (!r->init()) return nullptr;
    return r;
}

} // namespace host
