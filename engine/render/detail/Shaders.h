// Shader sources in the GLSL ES 3.00 subset; the back-end prefixes "#version 330 core" on desktop or
// "#version 300 es" with precision statements on ES.
#pragma once

namespace engine::detail::shaders {

// The model matrix arrives as vertex attributes, one column each in iM0 to iM3. For an axis scaled
// by 2 the squared column length is 4, so the normal's component is divided by 4 and then
// multiplied by a column of length 2, leaving the wanted 1/2. The result is not unit length; the
// fragment shader normalises it.
inline const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec4 uTexST;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    mat3 m3 = mat3(m);
    // Inverse-transpose for rotation x scale without the inverse: divide by the squared axis scales.
    vec3 s2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
    vNormal = m3 * (aNormal / max(s2, vec3(1e-8)));
    vUV = aUV * uTexST.xy + uTexST.zw;
    vColor = aColor * iColor;
    gl_Position = uViewProj * w;
}
)";

// Emission is added before the fog, so fog covers it too. With fog from 10 to 30, distance 20
// gives f = 0.5 and a blend of 0.25; the max() keeps equal start and end from dividing by zero. In
// the glow branch x runs from -3 to 1, so uGlow.y = -1 puts the fill edge at vUV.x = 0.5.
inline const char* kSceneFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uShading;      // 0 lit, 1 unlit, 2 glow fill
uniform vec2 uGlow;        // _GlowMin, _GlowMax
uniform float uCutoff;
uniform float uRim;
uniform float uOpaque;
uniform vec3 uCamPos;
uniform vec3 uLightDir;    // towards the light
uniform vec3 uKey;         // key colour x intensity
uniform vec3 uSky;         // ambient from above x intensity
uniform vec3 uGround;      // ambient from below x intensity
uniform vec3 uFogColor;
uniform vec2 uFog;         // start, end
void main() {
    vec4 albedo = texture(uTex, vUV) * vColor * uColor;
    if (albedo.a < uCutoff) discard;
    vec3 col;
    float alpha = albedo.a;
    if (uShading == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 v = normalize(uCamPos - vWorld);
        float ndl = dot(n, uLightDir);
        // Wrapped, soft terminator: the shadow side never goes dark.
        float diff = smoothstep(-0.4, 0.9, ndl);
        vec3 hemi = mix(uGround, uSky, n.y * 0.5 + 0.5);
        float fres = 1.0 - max(dot(n, v), 0.0);
        float rim = fres * fres * fres * uRim;
        vec3 h = normalize(uLightDir + v);
        float specular = pow(max(dot(n, h), 0.0), 32.0) * 0.18;
        col = albedo.rgb * (hemi + uKey * diff) + (uSky * 0.6 + 0.4) * rim + uKey * specular;
    } else if (uShading == 2) {
        float x = mix(-3.0, 1.0, vUV.x);
        float fill = 1.0 - smoothstep(uGlow.y - 0.04, uGlow.y + 0.04, x);
        float g = clamp(uGlow.x, 0.0, 1.0) * fill;
        col = albedo.rgb * mix(0.45, 1.25, g);
        alpha = albedo.a * mix(0.4, 1.0, g);
    } else {
        col = albedo.rgb;
    }
    col += uEmission;
    float d = length(vWorld - uCamPos);
    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    col = mix(col, uFogColor, f * f);
    fragColor = vec4(col, mix(alpha, 1.0, uOpaque));
}
)";

// Vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3): one triangle that covers the screen
// without vertex attributes. Depth lands on the far plane, so a strict less-than test against a
// buffer cleared to 1.0 would reject it.
inline const char* kSkyVertex = R"(
out vec2 vPos;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vPos = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// t runs from 0 at the bottom edge to 1 at the top. The lift is strongest at the bottom centre,
// where it adds 0.04, and falls to nothing at the sides and the top.
inline const char* kSkyFragment = R"(
in vec2 vPos;
out vec4 fragColor;
uniform vec3 uTop;
uniform vec3 uHorizon;
void main() {
    float t = clamp(vPos.y * 0.5 + 0.5, 0.0, 1.0);
    vec3 c = mix(uHorizon, uTop, smoothstep(0.0, 1.0, t));
    // A faint lift in the middle keeps the gradient from looking flat.
    c += vec3(0.04) * (1.0 - abs(vPos.x)) * (1.0 - t);
    fragColor = vec4(c, 1.0);
}
)";

// aPos shares the units of uScreen: with 800 by 600, (0,0) maps to the lower left corner and
// (400,300) to the centre, so y grows upwards.
inline const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture is sampled for plain colours too, so an untextured shape needs a white texel bound
// to keep its vertex colour.
inline const char* kOverlayFragment = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() {
    fragColor = texture(uTex, vUV) * vColor;
}
)";

}  // namespace engine::detail::shaders
