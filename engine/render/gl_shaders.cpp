/*
 * Holds the GLSL text of five passes (scene, shadow depth, sky, ground blob and overlay), each a
 * vertex and fragment pair. The strings carry no #version line, so the code that compiles them has
 * to put one in front, followed by the defines that pick a variant. Both stages of a pair need
 * matching defines, because the outputs of one and the inputs of the other sit behind the same
 * #ifdef names. Sky and blob build their corners from gl_VertexID and read no vertex attributes;
 * the other three take theirs at fixed locations.
 */
#include "engine/render/gl_shaders.h"

namespace engine::gl::shaders {

// Dividing the normal by the squared column lengths and then applying the model matrix leaves one
// division by scale. With scale (2,1,1), normal (1,1,0) becomes (0.5,1,0), still square to the
// stretched tangent (2,-1,0). This needs a non-zero scale on each axis and columns at right
// angles. OBJECT_UV writes vUv, which only TEXTURED declares, so the two go together. In object
// space a unit box scaled to 3 along x spans -1.5 to 1.5, three repeats at tiling 1. The shadow
// lookup is moved along the normal so a surface does not shade itself.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmissive;
layout(location = 9) in vec4 iUvTransform;

uniform mat4 uViewProj;
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vShadowCoord;
#endif

// Software rasterisers pay for every interpolated value, so each variant carries only what it
// reads, and per-instance values are flat.
#ifdef VERTEX_LIGHT
uniform vec3 uLightDir;
out vec2 vLight;  // the sun's share on the front face and on the back
#else
out vec3 vNormal;
#endif
flat out vec4 vColor;
flat out vec4 vEmissive;
#ifdef FOG
out vec3 vWorldPos;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef VERTEX_FOG
uniform vec3 uCameraPos;
uniform vec4 uFog;  // start, end, density, mode (0 linear, 1 exponential, 2 squared)
out float vFog;
#endif

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // The inverse transpose of a rotation-and-scale matrix, without inverting anything.
  vec3 scale2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
  vec3 normal = normalize(mat3(model) * (aNormal / scale2));
#ifdef VERTEX_LIGHT
  float facing = dot(normal, -uLightDir);
  vLight = vec2(max(facing, 0.0), max(-facing, 0.0));
#else
  vNormal = normal;
#endif
#ifdef FOG
  vWorldPos = world.xyz;
#endif
#ifdef OBJECT_UV
  // The face's main plane in the object's axes, scaled to world units; a flat face keeps one
  // plane at every vertex, so a box tiles without seams across a face.
  vec3 p = aPosition * sqrt(scale2);
  vec3 an = abs(aNormal);
  vec2 planar = an.y >= max(an.x, an.z) ? p.xz : (an.x >= an.z ? vec2(p.z, -p.y) : vec2(p.x, -p.y));
  vUv = planar * iUvTransform.xy + iUvTransform.zw;
#elif defined(TEXTURED)
  vUv = aUv * iUvTransform.xy + iUvTransform.zw;
#endif
  vColor = iColor;
  vEmissive = iEmissive;
#ifdef VERTEX_FOG
  float d = length(world.xyz - uCameraPos);
  // Linear fog is left unclamped here: distance runs nearly linearly along a long face, so the
  // pixel's clamp of the interpolated value matches the per-pixel fog.
  if (uFog.w < 0.5) vFog = (uFog.y - d) / (uFog.y - uFog.x);
  else if (uFog.w < 1.5) vFog = exp(-uFog.z * d);
  else vFog = exp(-(uFog.z * d) * (uFog.z * d));
#endif
#ifdef SHADOWS
  vShadowCoord = (uShadowMatrix * vec4(world.xyz + normal * uShadowNormalOffset, 1.0)).xyz;
#endif
  gl_Position = uViewProj * world;
}
)";

// The vertex stage cannot know which side is seen, so vLight carries both shares and
// gl_FrontFacing picks one here. Shadow() returns 1, fully lit, outside the map, and is skipped
// where the sun gives nothing, since it scales only the sun's part and leaves ambient alone.
// vEmissive.a weighs the strength: at 0 the surface ignores shadows; at 1, with strength 0.8 and a
// compare result of 0.25, it gives 0.4. Emission is added after lighting but before fog, so
// distance fades glowing surfaces too. Linear fog needs its start and end to differ.
const char* const kSceneFragment = R"(
#ifdef VERTEX_LIGHT
in vec2 vLight;
#else
in vec3 vNormal;
#endif
flat in vec4 vColor;
flat in vec4 vEmissive;
#ifdef FOG
in vec3 vWorldPos;
#endif
#ifdef SHADOWS
in vec3 vShadowCoord;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform float uShadowStrength;
#ifdef SOFT_NEAR_FOCUS
uniform vec3 uSoftFocus;  // map x, y, squared radius
#endif
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef VERTEX_FOG
in float vFog;
#endif
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
#ifdef FOG
uniform vec3 uCameraPos;
uniform vec4 uFog;  // start, end, density, mode (0 linear, 1 exponential, 2 squared)
#endif

layout(location = 0) out vec4 fragColor;

#ifdef SHADOWS
float Shadow() {
  vec3 c = vShadowCoord;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
#if defined(SOFT_SHADOWS) || defined(SOFT_NEAR_FOCUS)
  float s;
#ifdef SOFT_NEAR_FOCUS
  vec2 f = c.xy - uSoftFocus.xy;
  if (dot(f, f) > uSoftFocus.z) {
    s = texture(uShadowMap, c);
  } else
#endif
  {
    // Four bilinear compares half a texel apart: a 3x3 tent of plain compares.
    vec2 o = uShadowTexel * 0.5;
    s = texture(uShadowMap, vec3(c.xy + vec2(-o.x, -o.y), c.z)) +
        texture(uShadowMap, vec3(c.xy + vec2(o.x, -o.y), c.z)) +
        texture(uShadowMap, vec3(c.xy + vec2(-o.x, o.y), c.z)) +
        texture(uShadowMap, vec3(c.xy + vec2(o.x, o.y), c.z));
    s *= 0.25;
  }
#else
  float s = texture(uShadowMap, c);
#endif
  return mix(1.0, s, uShadowStrength * vEmissive.a);
}
#endif

void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
#ifdef LIT
#ifdef VERTEX_LIGHT
  float ndl = gl_FrontFacing ? vLight.x : vLight.y;
#else
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  float ndl = max(dot(n, -uLightDir), 0.0);
#endif
#ifdef SHADOWS
  if (ndl > 0.0) ndl *= Shadow();
#endif
  vec3 rgb = base.rgb * (uAmbient + uLightColor * ndl);
#else
  vec3 rgb = base.rgb;
#endif
  rgb += vEmissive.rgb;
#ifdef FOG
  float d = length(vWorldPos - uCameraPos);
  float f;
  if (uFog.w < 0.5) f = clamp((uFog.y - d) / (uFog.y - uFog.x), 0.0, 1.0);
  else if (uFog.w < 1.5) f = exp(-uFog.z * d);
  else f = exp(-(uFog.z * d) * (uFog.z * d));
  rgb = mix(uFogColor, rgb, f);
#endif
#ifdef VERTEX_FOG
  rgb = mix(uFogColor, rgb, clamp(vFog, 0.0, 1.0));
#endif
  fragColor = vec4(rgb, base.a);
}
)";

// The attribute locations are those of kSceneVertex, with 1 and 2 left out, so the same vertex and
// instance layout serves both passes. The model matrix must be applied as it is there, or the
// stored depths would not match the surfaces that look them up.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
  gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// Depth is written by the fixed pipeline, so there is nothing to compute; the empty stage exists
// because GLSL ES programs need a fragment shader to link.
const char* const kShadowFragment = R"(
void main() {}
)";

// The sky is a grid over the viewport at the far plane whose gradient is worked out per vertex:
// it changes slowly everywhere but near the sun, so the pixels only interpolate it. Only a sun
// near the view (SUN_DISC) or a cubemap needs a direction per pixel.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform ivec2 uGrid;  // columns, rows
#ifndef CUBEMAP
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec2 uExponents;
#endif
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSun;  // on, cosine of the disc radius, glow strength
out vec3 vColor;
#if defined(SUN_DISC) || defined(CUBEMAP)
out vec3 vDir;
#endif

void main() {
  int cell = gl_VertexID / 6, corner = gl_VertexID - cell * 6;
  // Two triangles per cell: corners (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
  int cx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
  int cy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
  vec2 p = vec2(float(cell % uGrid.x + cx) / float(uGrid.x), float(cell / uGrid.x + cy) / float(uGrid.y));
  p = p * 2.0 - 1.0;
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vec3 ray = far.xyz / far.w - uCameraPos;  // linear across the screen, so it interpolates exactly
  vec3 dir = normalize(ray);
#if defined(SUN_DISC) || defined(CUBEMAP)
  vDir = ray;
#endif
#ifdef CUBEMAP
  vColor = vec3(0.0);
#else
  float h = clamp(dir.y, -1.0, 1.0);
  vColor = h >= 0.0 ? mix(uHorizon, uTop, pow(h, uExponents.x)) : mix(uHorizon, uBottom, pow(-h, uExponents.y));
#endif
#ifndef SUN_DISC
  if (uSun.x > 0.5) vColor += uSunColor * (uSun.z * pow(max(dot(dir, uSunDir), 0.0), 48.0));
#endif
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// vColor arrives black under CUBEMAP, so adding the cube's texel gives the image itself, plus any
// halo. The vertex stage leaves the halo out under SUN_DISC, so it is not counted twice. Nothing
// here tests uSun.x, so SUN_DISC belongs only with a sun that is on. vDir loses its unit length
// when interpolated, hence the normalize. The disc compares cosines, which grow towards its
// centre: for a radius of 3 degrees the soft edge runs from about 3.4 degrees in to 2.5.
const char* const kSkyFragment = R"(
in vec3 vColor;
#if defined(SUN_DISC) || defined(CUBEMAP)
in vec3 vDir;
#endif
#ifdef CUBEMAP
uniform samplerCube uCube;
#endif
#ifdef SUN_DISC
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSun;
#endif
layout(location = 0) out vec4 fragColor;

void main() {
  vec3 c = vColor;
#ifdef CUBEMAP
  c += texture(uCube, vDir).rgb;
#endif
#ifdef SUN_DISC
  float d = dot(normalize(vDir), uSunDir);
  float disc = smoothstep(uSun.y - 0.0004, uSun.y + 0.0004, d);
  float glow = uSun.z * pow(max(d, 0.0), 48.0);
  c += uSunColor * (disc + glow);
#endif
  fragColor = vec4(min(c, vec3(1.0)), 1.0);
}
)";

// A disc lying on the ground: a quad in the xz plane, darkest in the middle.
const char* const kBlobVertex = R"(
uniform mat4 uViewProj;
uniform vec4 uBlob;  // centre x, y, z, radius
out vec2 vLocal;
void main() {
  int c = gl_VertexID;
  vec2 q = vec2((c == 1 || c == 2 || c == 4) ? 1.0 : -1.0, (c == 2 || c == 4 || c == 5) ? 1.0 : -1.0);
  vLocal = q;
  gl_Position = uViewProj * vec4(uBlob.xyz + vec3(q.x, 0.0, q.y) * uBlob.w, 1.0);
}
)";

// Full strength holds out to 0.35 of the radius and falls to zero at the rim: at r = 0.675,
// halfway, the alpha is half of uAlpha. The quad's corners reach r = 1.41 and stay clear, which is
// what makes the square look round. The colour is plain black, so the pass depends on alpha
// blending.
const char* const kBlobFragment = R"(
in vec2 vLocal;
uniform float uAlpha;
layout(location = 0) out vec4 fragColor;
void main() {
  float r = length(vLocal);
  fragColor = vec4(0.0, 0.0, 0.0, uAlpha * (1.0 - smoothstep(0.35, 1.0, r)));
}
)";

// Maps positions in uScreen's units to clip space without flipping y, so (0,0) is the lower left
// corner of the viewport: on a 540 by 960 screen, (270,720) lands at (0,0.5). Every vertex gets
// depth 0, so drawing order has to decide what lies on top.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vertex colour tints the texel, alpha included. PLAIN skips the lookup for quads of one
// colour; uTexture is then unused, and its location may come back as -1.
const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef PLAIN
  fragColor = vColor;
#else
  fragColor = vColor * texture(uTexture, vUv);
#endif
}
)";

}  // namespace engine::gl::shaders
