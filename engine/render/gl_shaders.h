#pragma once
// GLSL sources of the GL renderer, in the common subset of GLSL 3.30 core and ES 3.00.
//
// Instance attributes of the scene shaders: model matrix (3..6), colour (7), emission with the
// receives-shadows flag in w (8), uv tiling and offset (9).

namespace engine::gl::shaders {

extern const char* const kSceneVertex;
/// Defines: LIT, TEXTURED, SHADOWS, SOFT_SHADOWS (everywhere) or SOFT_NEAR_FOCUS (around uSoftFocus),
/// FOG (per pixel), VERTEX_FOG.
extern const char* const kSceneFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// Defines: CUBEMAP, SUN_DISC.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kBlobVertex;
extern const char* const kBlobFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace engine::gl::shaders
