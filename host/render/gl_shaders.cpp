/*
 * Builds the renderer's OpenGL programs and holds the GLSL sources they are made of. buildProgram
 * compiles both stages, links them and returns a program that the caller owns, or 0 after logging
 * the reason. The GUI and overlay sources open with their own version line and can go to it
 * directly; the mesh, sky and sprite sources have none and branch on macros, so buildMeshProgram
 * or buildVariant first puts a version line and #defines in front. Nothing is kept between calls,
 * but a current OpenGL context is needed.
 */
#include "host/render/gl_shaders.h"

#include <string>

#include "host/core/log.h"

namespace host::gl {
namespace {
// Returns 0 on failure, a name OpenGL never gives a shader. The source must be null-terminated, as
// no length is passed, and the caller deletes the shader it gets.
GLuint compile(const char* what, GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    // Starting from 0 makes a query that itself fails, for instance on shader name 0, count as a
    // failed compile, since OpenGL then leaves the variable untouched.
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        log::errorf("renderer: the {} {} shader does not compile: {}", what,
                    stage == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

GLuint buildProgram(const char* what, const char* vertex, const char* fragment) {
    // Both stages are compiled before either result is looked at, so one run logs the errors of
    // both.
    GLuint vs = compile(what, GL_VERTEX_SHADER, vertex), fs = compile(what, GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The shaders are still attached, so they are only marked here; OpenGL frees them together
    // with the program, on the failure path below as well.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(p, sizeof info, nullptr, info);
        log::errorf("renderer: the {} program does not link: {}", what, info);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// The mesh sources are compiled once per variant with a block of #defines after the version line
// (see meshVariantDefines), so that each program carries only the work its materials need.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel; // per instance, locations 4 to 7
layout(location = 8) in vec4 iColor; // per instance: the material's colour
layout(location = 9) in mat3 iNormalMatrix; // per instance, locations 9 to 11
uniform mat4 uViewProj;
uniform vec4 uUvTransform; // scale xy, offset zw
#define PIXEL_LIT (LIT && !VERTEX_LIT)
#if VERTEX_LIT
uniform vec3 uLightDirection; // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
#endif
#if PIXEL_LIT || FOG
out vec3 vWorld;
#endif
#if PIXEL_LIT
out vec3 vNormal;
#endif
#if !UNTEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
#if PIXEL_LIT || FOG
    vWorld = world.xyz;
#endif
#if PIXEL_LIT
    vNormal = iNormalMatrix * aNormal;
#endif
#if !UNTEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
    vColor = aColor * iColor;
#if VERTEX_LIT
    // The triangle's one normal: these terms are what every pixel of it would work out.
    vec3 n = normalize(iNormalMatrix * aNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vColor.rgb *= ambient + uLightColor * diffuse;
#endif
    gl_Position = uViewProj * world;
}
)";

// Needs the same macros as kMeshVertex, since they decide which inputs exist. A pixel-lit back
// face flips its normal, so both sides are lit. Point lights fade with a square: at range 10 and
// distance 5, fade is 0.5 and the light counts a quarter. The arrays hold four, so uPointCount
// must not exceed 4. Linear fog from 10 to 50 gives 0.5 at distance 30. Additive output fades to
// black rather than uFogColor, which would brighten what lies behind.
const char* const kMeshFragment = R"(
#define PIXEL_LIT (LIT && !VERTEX_LIT)
#if PIXEL_LIT || FOG
in vec3 vWorld;
#endif
#if PIXEL_LIT
in vec3 vNormal;
#endif
#if !UNTEXTURED
in vec2 vUv;
#endif
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection; // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPositionRange[4];
uniform vec3 uPointColor[4];
uniform vec3 uFogParams;     // density, start, end
uniform vec3 uFogColor;
out vec4 fragColor;

float fogFactor(float d) {
#if FOG == 1
    return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
#elif FOG == 2
    return exp(-uFogParams.x * d);
#elif FOG == 3
    float x = uFogParams.x * d;
    return exp(-x * x);
#else
    return 1.0;
#endif
}

void main() {
#if UNTEXTURED
    vec4 tex = vec4(1.0);
#else
    vec4 tex = texture(uTexture, vUv);
#endif
#if CUTOUT
    if (tex.a < 0.5) discard;
#endif
    vec4 base = tex * vColor;
    vec3 rgb = base.rgb; // a vertex-lit colour has its light already
#if PIXEL_LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 halfway = normalize(toLight + toEye);
    // The 32nd power by squaring: the software driver's pow() is an exp2 of a log2.
    float s2 = max(dot(n, halfway), 0.0);
    s2 *= s2, s2 *= s2, s2 *= s2, s2 *= s2, s2 *= s2;
    float specular = diffuse > 0.0 ? s2 * 0.18 : 0.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 light = ambient + uLightColor * diffuse;
    vec3 shine = uLightColor * specular;
#if POINT_LIGHTS
    for (int i = 0; i < uPointCount; ++i) {
        vec3 l = uPointPositionRange[i].xyz - vWorld;
        float d = length(l);
        float fade = clamp(1.0 - d / uPointPositionRange[i].w, 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, l / max(d, 1e-4)), 0.0) * fade * fade;
    }
#endif
    rgb = rgb * light + shine;
#endif
#if FOG
    float f = fogFactor(length(vWorld - uCameraPosition));
#else
    float f = 1.0;
#endif
#if ADDITIVE
    fragColor = vec4(rgb * base.a * f, 1.0);
#elif FOG
    fragColor = vec4(mix(uFogColor, rgb, f), base.a);
#else
    fragColor = vec4(rgb, base.a);
#endif
}
)";

// Each macro is written out even when it is 0, because the sources test them with #if and GLSL
// does not take an undefined name as 0. Flags 81 (64 + 16 + 1) give LIT, FOG and VERTEX_LIT 1 and
// the rest 0.
std::string meshVariantDefines(unsigned flags) {
    std::string d = "#version 330 core\n";
    d += "#define LIT " + std::to_string((flags & kMeshLit) ? 1 : 0) + "\n";
    d += "#define ADDITIVE " + std::to_string((flags & kMeshAdditive) ? 1 : 0) + "\n";
    d += "#define CUTOUT " + std::to_string((flags & kMeshCutout) ? 1 : 0) + "\n";
    d += "#define POINT_LIGHTS " + std::to_string((flags & kMeshPointLights) ? 1 : 0) + "\n";
    // Dividing by the lowest fog bit brings the two-bit field down to the mode number: 16 gives 1,
    // 32 gives 2 and 48 gives 3.
    d += "#define FOG " + std::to_string((flags & kMeshFogMask) / kMeshFogLinear) + "\n";
    // Vertex lighting needs both flags: 64 alone leaves the mesh unlit with VERTEX_LIT 0, while 65
    // moves its lighting to the vertex stage.
    d +=
        "#define VERTEX_LIT " + std::to_string((flags & kMeshVertexLit) && (flags & kMeshLit) ? 1 : 0) + "\n";
    d += "#define UNTEXTURED " + std::to_string((flags & kMeshUntextured) ? 1 : 0) + "\n";
    return d;
}

// The defines must not bring a version line of their own, so the result of meshVariantDefines does
// not belong here. They must end in a newline, or the last one runs into the source.
GLuint buildVariant(const char* what, const char* vertex, const char* fragment, const std::string& defines) {
    const std::string head = "#version 330 core\n" + defines;
    const std::string vs = head + vertex, fs = head + fragment;
    return buildProgram(what, vs.c_str(), fs.c_str());
}

// Both stages get the same head, which keeps their conditional inputs and outputs paired; a
// fragment input that the vertex stage does not write would make the link fail.
GLuint buildMeshProgram(unsigned flags) {
    const std::string head = meshVariantDefines(flags);
    const std::string vs = head + kMeshVertex, fs = head + kMeshFragment;
    return buildProgram("mesh", vs.c_str(), fs.c_str());
}

// The view ray through a point of the far plane is an affine function of its screen position,
// so the vertex stage works it out and the fragments only normalise it.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPosition;
out vec3 vRay;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Expects PANORAMA in the defines, and SUN too when PANORAMA is 0. The panorama has +z at u 0.5,
// +x at u 0.75, the horizon at v 0.5 and straight up at v 1; the clamp keeps rounding from pushing
// asin out of its domain. For the sun, repeated squaring takes c to the 8th and then the 64th
// power, for a wide and a narrow glow.
const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection; // towards the sun
uniform vec3 uSunColor;
uniform float uSunCos;      // cosine of the sun's radius
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    vec3 rgb;
#if PANORAMA
    float u = atan(dir.x, dir.z) / 6.2831853 + 0.5;
    float v = asin(clamp(dir.y, -1.0, 1.0)) / 3.1415927 + 0.5;
    rgb = texture(uTexture, vec2(u, v)).rgb;
#else
    {
        float up = dir.y;
        bool above = up >= 0.0;
        float t = pow(abs(up), above ? 0.55 : 0.35);
        rgb = mix(uHorizon, above ? uTop : uGround, t);
#if SUN
        {
            float c = max(dot(dir, uSunDirection), 0.0);
            float c8 = c * c;
            c8 *= c8, c8 *= c8;
            float c64 = c8 * c8;
            c64 *= c64, c64 *= c64;
            float glow = c64 * 0.35 + c8 * 0.12;
            float disc = smoothstep(uSunCos - 0.00015, uSunCos + 0.00015, c);
            rgb += uSunColor * glow + uSunColor * disc;
        }
#endif
    }
#endif
    fragColor = vec4(rgb, 1.0);
}
)";

// Must be built with FOG defined. vFog is the share of the sprite's own colour that is left, 1
// meaning no fog; the 1e-4 floor avoids a division by zero when fog start and end are equal.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uFogParams;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    vUv = aUv;
    vColor = aColor;
    // Fog per corner: across one sprite the distance hardly changes, and the fragments are the
    // cost of particles (many overlap on screen).
    float d = length(aPosition - uCameraPosition);
#if FOG == 1
    vFog = clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
#elif FOG == 2
    vFog = exp(-uFogParams.x * d);
#elif FOG == 3
    float x = uFogParams.x * d;
    vFog = exp(-x * x);
#else
    vFog = 1.0;
#endif
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Sprites come premultiplied (blended with ONE, ONE_MINUS_SRC_ALPHA): the vertex colour holds
// rgb times alpha, and alpha itself for alpha-blended sprites or 0 for additive ones, so both
// kinds go in one draw in their depth order. Fog fades additive sprites to nothing.
const char* const kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 tex = texture(uTexture, vUv);
    float alpha = tex.a * vColor.a;
    fragColor = vec4(tex.rgb * vColor.rgb * tex.a * vFog + uFogColor * ((1.0 - vFog) * alpha), alpha);
}
)";

// Turns pixels with y down into clip space with y up, hence the reversed sign on y: on a screen of
// 800 by 600, (0, 0) becomes (-1, 1) and (800, 600) becomes (1, -1). Neither part of uScreen may
// be zero.
const char* const kGuiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kGuiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Untextured GUI pieces: the white texture would only multiply by one, at the cost of a sample
// per pixel (the scope's black surround and its lens are most of the screen).
const char* const kGuiFlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Where the GUI draws opaque pieces, the nearest depth and no colour (see the renderer's cover).
const char* const kGuiCoverVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
uniform vec2 uScreen;
void main() {
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, -1.0, 1.0);
}
)";

// Gives no colour a value, so colour writes have to be masked while this runs, or the target
// receives undefined ones.
const char* const kGuiCoverFragment = R"(#version 330 core
void main() {}
)";

// A picture laid over a rectangle of the viewport as it is (premultiplied).
const char* const kOverlayVertex = R"(#version 330 core
uniform vec4 uRect; // x0, y0, x1, y1 in the viewport's -1..1
uniform vec4 uUv;   // the picture's corners for them
out vec2 vUv;
void main() {
    vec2 c = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1);
    vUv = mix(uUv.xy, uUv.zw, c);
    gl_Position = vec4(mix(uRect.xy, uRect.zw, c), -1.0, 1.0);
}
)";

// Texels pass unchanged because they already hold colour times alpha: weighting by source alpha
// again would turn half-transparent white from 0.5 into 0.25.
const char* const kOverlayFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv); }
)";

} // namespace host::gl
