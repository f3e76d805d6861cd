#include "host/render/gl_shaders.h"

#include <string>

#include "host/core/log.h"

namespace host::gl {
namespace {
GLuint compile(const char* what, GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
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

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel; // per instance, locations 4 to 7
layout(location = 8) in vec4 iColor; // per instance: the material's colour
layout(location = 9) in mat3 iNormalMatrix; // per instance, locations 9 to 11
uniform mat4 uViewProj;
uniform vec4 uUvTransform; // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor * iColor;
    gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uLit;            // 0 unlit, 1 lit
uniform int uAdditive;       // 1: premultiply for additive blending, fog fades to nothing
uniform float uAlphaCutoff;  // opaque materials cut texture alpha below this
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection; // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPositionRange[4];
uniform vec3 uPointColor[4];
uniform int uFogMode;        // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogParams;     // density, start, end
uniform vec3 uFogColor;
out vec4 fragColor;

float fogFactor(float d) {
    if (uFogMode == 1) return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.x * d);
    if (uFogMode == 3) { float x = uFogParams.x * d; return exp(-x * x); }
    return 1.0;
}

void main() {
    vec4 tex = texture(uTexture, vUv);
    if (tex.a < uAlphaCutoff) discard;
    vec4 base = tex * vColor;
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 toLight = -uLightDirection;
        float diffuse = max(dot(n, toLight), 0.0);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        vec3 halfway = normalize(toLight + toEye);
        float specular = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), 32.0) * 0.18 : 0.0;
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vec3 light = ambient + uLightColor * diffuse;
        vec3 shine = uLightColor * specular;
        for (int i = 0; i < uPointCount; ++i) {
            vec3 l = uPointPositionRange[i].xyz - vWorld;
            float d = length(l);
            float fade = clamp(1.0 - d / uPointPositionRange[i].w, 0.0, 1.0);
            light += uPointColor[i] * max(dot(n, l / max(d, 1e-4)), 0.0) * fade * fade;
        }
        rgb = rgb * light + shine;
    }
    float f = fogFactor(length(vWorld - uCameraPosition));
    if (uAdditive == 1) {
        fragColor = vec4(rgb * base.a * f, 1.0);
    } else {
        fragColor = vec4(mix(uFogColor, rgb, f), base.a);
    }
}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection; // towards the sun
uniform vec3 uSunColor;
uniform float uSunCos;      // cosine of the sun's radius, 1 for no sun
uniform int uPanorama;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    vec3 rgb;
    if (uPanorama == 1) {
        float u = atan(dir.x, dir.z) / 6.2831853 + 0.5;
        float v = asin(clamp(dir.y, -1.0, 1.0)) / 3.1415927 + 0.5;
        rgb = texture(uTexture, vec2(u, v)).rgb;
    } else {
        float up = dir.y;
        rgb = up >= 0.0 ? mix(uHorizon, uTop, pow(up, 0.55)) : mix(uHorizon, uGround, pow(-up, 0.35));
        if (uSunCos < 1.0) {
            float c = dot(dir, uSunDirection);
            float glow = pow(max(c, 0.0), 64.0) * 0.35 + pow(max(c, 0.0), 8.0) * 0.12;
            float disc = smoothstep(uSunCos - 0.00015, uSunCos + 0.00015, c);
            rgb += uSunColor * glow + uSunColor * disc;
        }
    }
    fragColor = vec4(rgb, 1.0);
}
)";

const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform int uAdditive;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
out vec4 fragColor;
float fogFactor(float d) {
    if (uFogMode == 1) return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.x * d);
    if (uFogMode == 3) { float x = uFogParams.x * d; return exp(-x * x); }
    return 1.0;
}
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    float f = fogFactor(length(vWorld - uCameraPosition));
    if (uAdditive == 1) fragColor = vec4(c.rgb * c.a * f, 1.0);
    else fragColor = vec4(mix(uFogColor, c.rgb, f), c.a);
}
)";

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

} // namespace host::gl
