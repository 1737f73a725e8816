/*
 * Turns a scene's renderers into instanced draws for one camera at a time. Gathering fills
 * records_, and Draw then culls and orders those records, picks a mesh for each, and batches
 * shadow casters, opaque and transparent items into the single array instances_. Batches hold
 * offsets into that array, so it must be cleared before the first batch is built and uploaded
 * after the last one, before any of them is drawn. The shadow map comes next, because it moves the
 * framebuffer, viewport and scissor that the main pass then sets for the camera. Records hold
 * plain pointers to meshes and materials, which have to outlive the draws that use them.
 */
#include "engine/render/gl_scene_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine::gl {
namespace {

// Bits that select the shader defines; their sum is the key in scenePrograms_ and the first sort
// key of a batch. A lit, textured material with hard shadows and no fog gives 1 + 2 + 4 = 7.
// VariantOf sets at most one of kSoft and kSoftNear, and at most one of kFog and kVertexFog.
enum Variant : unsigned {
  kLit = 1,
  kTextured = 2,
  kShadows = 4,
  kSoft = 8,
  kFog = 16,
  kVertexFog = 32,
  kSoftNear = 64,
  kVertexLight = 128
};

// World-space view planes whose normals point inwards. They are not normalised, which is fine
// because Overlaps looks just at the sign of the result.
struct Frustum {
  glm::vec4 planes[6];

  // glm indexes by column first, so row i is collected across the four columns. A clip-space limit
  // such as -w <= x then reads as row 3 + row 0 >= 0, and x <= w as row 3 - row 0 >= 0.
  explicit Frustum(const glm::mat4& m) {
    glm::vec4 row[4];
    for (int i = 0; i < 4; ++i) row[i] = {m[0][i], m[1][i], m[2][i], m[3][i]};
    planes[0] = row[3] + row[0];
    planes[1] = row[3] - row[0];
    planes[2] = row[3] + row[1];
    planes[3] = row[3] - row[1];
    planes[4] = row[3] + row[2];
    planes[5] = row[3] - row[2];
  }
  bool Overlaps(glm::vec3 center, glm::vec3 extents) const {
    for (const glm::vec4& p : planes) {
      glm::vec3 n(p);
      // The last term is how far the box reaches towards the inside of the plane. With normal
      // (1,0,0), w = 5 and a centre at x = -7, an extent of 1 gives -1 and is rejected, while an
      // extent of 3 gives 1 and stays. A box near a corner of the frustum can pass while lying
      // outside, which costs a draw but loses nothing visible.
      if (glm::dot(n, center) + p.w + glm::dot(glm::abs(n), extents) < 0.0f) return false;
    }
    return true;
  }
};

// Addresses as integers, so sorting by them is well defined.
uintptr_t TextureOf(const Material* m) { return reinterpret_cast<uintptr_t>(m->texture.get()); }
// Compares the mesh pointed to, not the address of the shared_ptr, so filters sharing one mesh can
// land in the same batch.
uintptr_t MeshOf(const std::shared_ptr<const Mesh>* mesh) { return reinterpret_cast<uintptr_t>(mesh->get()); }
// Materials without a texture all give 0, so filter and wrap settings that have no effect don't
// split a batch.
int SamplerOf(const Material* m) { return m->texture ? int(m->filter) * 2 + int(m->wrap) : 0; }

}  // namespace

// Needs a current GL context. The blob, shadow and sky programs are created here, while scene
// variants wait for their first use in SceneProgram.
ScenePass::ScenePass(Resources& resources, bool gles) : resources_(resources), gles_(gles) {
  for (InstanceBuffer& b : instanceBuffers_) glGenBuffers(1, &b.name);
  blobProgram_ = std::make_unique<Program>("blob", shaders::kBlobVertex, shaders::kBlobFragment,
                                           std::vector<std::string>{}, gles_);
  shadowProgram_ = std::make_unique<Program>("shadow", shaders::kShadowVertex, shaders::kShadowFragment,
                                             std::vector<std::string>{}, gles_);
  // Bit 0 of the index is the sun's disc and bit 1 the cubemap, so index 3 has both. DrawSkyWith
  // computes the same index, and the two must stay in step.
  for (int i = 0; i < 4; ++i) {
    std::vector<std::string> defines;
    if (i & 1) defines.push_back("SUN_DISC");
    if (i & 2) defines.push_back("CUBEMAP");
    skyPrograms_[i] =
        std::make_unique<Program>("sky", shaders::kSkyVertex, shaders::kSkyFragment, defines, gles_);
  }
}

// Also needs the GL context current, since it deletes the buffers by name.
ScenePass::~ScenePass() {
  for (InstanceBuffer& b : instanceBuffers_) glDeleteBuffers(1, &b.name);
}

// Builds a variant's program on first request and keeps it for the life of the pass.
Program& ScenePass::SceneProgram(unsigned variant) {
  auto& slot = scenePrograms_[variant];
  if (!slot) {
    std::vector<std::string> defines;
    if (variant & kLit) defines.push_back("LIT");
    if (variant & kTextured) defines.push_back("TEXTURED");
    if (variant & kShadows) defines.push_back("SHADOWS");
    if (variant & kSoft) defines.push_back("SOFT_SHADOWS");
    if (variant & kFog) defines.push_back("FOG");
    if (variant & kVertexFog) defines.push_back("VERTEX_FOG");
    if (variant & kSoftNear) defines.push_back("SOFT_NEAR_FOCUS");
    if (variant & kVertexLight) defines.push_back("VERTEX_LIGHT");
    slot = std::make_unique<Program>("scene", shaders::kSceneVertex, shaders::kSceneFragment, defines, gles_);
    // glUniform1i acts on the program in use. Sampler units are stored with the program, so
    // setting them once is enough; unit 1 is where DrawBatches binds the shadow map.
    glUseProgram(slot->id());
    glUniform1i(slot->Uniform("uTexture"), 0);
    glUniform1i(slot->Uniform("uShadowMap"), 1);
  }
  return *slot;
}

// The registry is shared by all scenes, so renderers of other scenes are filtered out here.
void ScenePass::Gather(const Scene& scene, std::string_view blobTag) {
  records_.clear();
  for (MeshRenderer* r : RenderRegistry::Global().renderers.items())
    if (&r->scene() == &scene) Take(*r, blobTag);
}

void ScenePass::GatherAll(const Scene& scene, std::string_view blobTag) {
  records_.clear();
  for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>(true)) Take(*r, blobTag);
}

// Adds one record, or none when the filter, mesh, indices or material are missing. Later steps
// rely on this and dereference mesh and material without checking.
void ScenePass::Take(MeshRenderer& renderer, std::string_view blobTag) {
  MeshFilter* filter = renderer.filter();
  if (!filter) return;
  const std::shared_ptr<const Mesh>& mesh = filter->mesh();
  if (!mesh || mesh->indices().empty() || !renderer.material()) return;
  Record rec;
  rec.mesh = rec.fullMesh = &mesh;
  const std::shared_ptr<const Mesh>& far = filter->farMesh();
  rec.farMesh = far ? &far : nullptr;
  rec.material = renderer.material().get();
  rec.model = renderer.transform().localToWorldMatrix();
  glm::mat3 m3(rec.model);
  // Absolute values of the matrix turn the local box into a world-aligned box that encloses it.
  // Unit extents turned 45 degrees about Y become about (1.41, 1, 1.41).
  glm::mat3 abs3(glm::abs(m3[0]), glm::abs(m3[1]), glm::abs(m3[2]));
  rec.center = glm::vec3(rec.model * glm::vec4(mesh->bounds().center(), 1.0f));
  rec.extents = abs3 * mesh->bounds().extents();
  rec.color = renderer.color();
  int layer = renderer.gameObject().layer();
  // Shifting by a negative amount or by 32 and more is undefined, so such a layer gets no bit. No
  // culling mask matches it, and it is drawn in the warm-up alone.
  rec.layerBit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
  rec.transparent = renderer.transparent();
  // Faded out entirely it would still blend nothing over every pixel it covers.
  if (rec.transparent && rec.color.w < 0.5f / 255.0f) return;
  // The shadow map stores depth, which can't express partial cover: a blended object would cast a
  // solid shadow.
  rec.castShadows = renderer.castShadows && !rec.transparent;
  rec.receiveShadows = renderer.receiveShadows;
  const GameObject& go = renderer.gameObject();
  // Looks one level up and no further. Without the empty check, an empty blobTag would match
  // objects whose own tag is empty.
  rec.blob = !blobTag.empty() && (go.tag() == blobTag || (go.parent() && go.parent()->tag() == blobTag));
  records_.push_back(rec);
}

// With shadows true, env.light must not be null. Draw passes shadow.on, which PrepareShadows
// leaves false when there is no light.
unsigned ScenePass::VariantOf(const Record& r, const Environment& env, bool shadows) const {
  const Material& m = *r.material;
  unsigned v = 0;
  if (m.shader == ShaderKind::kLit) {
    v |= kLit;
    if (env.look.vertexLighting) v |= kVertexLight;
    if (shadows) {
      bool soft = env.light->shadows == LightShadows::kSoft;
      v |= kShadows;
      // A soft light gets the full soft filter if the quality allows it, else the soft spot near
      // the focus, else hard shadows.
      if (soft && env.look.softShadows)
        v |= kSoft;
      else if (soft && env.look.softNearFocus)
        v |= kSoftNear;
    }
  }
  if (m.texture) v |= kTextured;
  if (env.fog && m.fog) v |= env.look.vertexFog ? kVertexFog : kFog;
  return v;
}

// Groups neighbouring items with equal keys into runs. Starting from an empty instances_, keys A,
// A, B give one batch with first 0 and count 2, and one with first 2 and count 1. It clears out
// but not instances_, because the shadow, opaque and transparent batches share that array.
void ScenePass::BuildBatches(const std::vector<uint32_t>& items, BatchOrder order, const Environment& env,
                             bool shadows, std::vector<Batch>& out) {
  out.clear();
  const bool meshOnly = order == BatchOrder::kByMesh;
  auto key = [&](uint32_t i) {
    const Record& r = records_[i];
    // Depth from the light ignores the look of a material, so casters with different textures can
    // share a draw; culling still has to match.
    if (meshOnly) return std::make_tuple(0u, uintptr_t(0), 0, r.material->doubleSided, MeshOf(r.casterMesh));
    // The variant comes first because changing program also resends its uniforms. Colour, emission
    // and uv transform are left out, as they travel per instance.
    return std::make_tuple(VariantOf(r, env, shadows), TextureOf(r.material), SamplerOf(r.material),
                           r.material->doubleSided, MeshOf(r.mesh));
  };
  sorted_.assign(items.begin(), items.end());
  // Blended items keep their far-to-near order, so they merge just when neighbours happen to
  // match.
  if (order != BatchOrder::kInOrder)
    std::sort(sorted_.begin(), sorted_.end(), [&](uint32_t a, uint32_t b) { return key(a) < key(b); });
  decltype(key(0)) last{};  // the first item always opens a run
  for (uint32_t i : sorted_) {
    const Record& r = records_[i];
    auto k = key(i);
    if (out.empty() || k != last)
      out.push_back(
          {std::get<0>(k), r.material, meshOnly ? r.casterMesh : r.mesh, uint32_t(instances_.size()), 0});
    last = k;
    const Material& m = *r.material;
    instances_.push_back({r.model, r.color, glm::vec4(m.emissive, r.receiveShadows ? 1.0f : 0.0f),
                          glm::vec4(m.tiling, m.offset)});
    ++out.back().count;
  }
}

void ScenePass::UploadInstances() {
  // A ring of buffers that only ever grow: a new allocation each frame costs page faults, and
  // rewriting the buffer the last frame still reads would wait for it.
  InstanceBuffer& b = instanceBuffers_[nextBuffer_];
  // Moves on once per Draw, not once per frame, so several cameras in a frame use several buffers
  // of the ring.
  nextBuffer_ = (nextBuffer_ + 1) % kInstanceBuffers;
  instanceBuffer_ = b.name;
  size_t bytes = instances_.size() * sizeof(Instance);
  glBindBuffer(GL_ARRAY_BUFFER, b.name);
  if (bytes > b.capacity) {
    // At least doubles: a capacity of 1000 bytes becomes 2000 when 1100 are needed, and 3000 when
    // 3000 are needed.
    b.capacity = std::max(bytes, b.capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances_.data());
}

// Points the instance attributes at a batch's first instance through a byte offset, so no
// base-instance draw call is needed. The pointers are recorded in the bound vertex array, so the
// mesh's own must be bound before the call.
void ScenePass::BindInstances(uint32_t first) const {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const GLsizei stride = sizeof(Instance);
  const char* base = reinterpret_cast<const char*>(size_t(first) * sizeof(Instance));
  // A matrix attribute takes one location per column, here 3 to 6.
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(Instance, model) + c * sizeof(glm::vec4));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(Instance, color));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(Instance, emissive));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(Instance, uvTransform));
}

// Must run before the batches are built, since they read mesh and casterMesh. Both are reset for
// each camera, so a choice made for the last one doesn't linger.
void ScenePass::ChooseMeshes(const Camera& camera, const Environment& env) {
  const float limit = env.look.farMeshPixels;
  const glm::mat4 projection = camera.projectionMatrix();
  // This element feeds z into clip w: it is zero for an orthographic projection, where size on
  // screen doesn't depend on distance.
  const bool perspective = projection[2][3] != 0.0f;
  // Across in pixels = 2 * radius * this / distance.
  const float pixelsPerUnit = 0.5f * projection[1][1] * float(camera.pixelRect().w);
  const glm::vec3 camPos = camera.transform().position();
  for (Record& r : records_) {
    r.mesh = r.fullMesh;
    // Independent of the distance test below: with coarseCasters on, even a near object casts with
    // its far mesh. Blob-tagged objects keep the full one.
    r.casterMesh = env.look.coarseCasters && r.farMesh && !r.blob && !warmUp_ ? r.farMesh : r.fullMesh;
    if (!r.farMesh || limit <= 0.0f || !perspective || warmUp_) continue;
    float across = 2.0f * glm::length(r.extents) * pixelsPerUnit;
    // Multiplying by the distance avoids dividing by zero when the camera sits at the centre. With
    // a radius of 1, a 60 degree view and 1080 pixels of height, across is about 1871, so a limit
    // of 40 switches beyond roughly 47 units.
    if (across < limit * glm::distance(r.center, camPos)) r.mesh = r.farMesh;
  }
}

void ScenePass::Draw(const Camera& camera, const Environment& env, FrameStats& stats) {
  const glm::mat4 viewProj = camera.viewProjectionMatrix();
  const Frustum frustum(viewProj);
  const glm::vec3 camPos = camera.transform().position();
  const glm::vec3 camForward = camera.transform().forward();

  opaque_.clear();
  transparent_.clear();
  sortScratch_.clear();
  for (uint32_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    if (!warmUp_ && !(r.layerBit & camera.cullingMask)) continue;
    if (!warmUp_ && !frustum.Overlaps(r.center, r.extents)) continue;
    // Blended items are ordered by depth along the view direction. The stable sort keeps equal
    // depths in gathering order.
    if (r.transparent)
      sortScratch_.push_back({glm::dot(r.center - camPos, camForward), i});
    else
      opaque_.push_back(i);
  }
  // Far to near, so each blended surface lands on what is behind it.
  std::stable_sort(sortScratch_.begin(), sortScratch_.end(),
                   [](auto& a, auto& b) { return a.first > b.first; });
  for (auto& [depth, i] : sortScratch_) transparent_.push_back(i);
  stats.visibleRenderers += int(opaque_.size() + transparent_.size());

  // Shadow casters are picked from all records rather than the visible ones, because an object
  // outside the view can still throw shade into it.
  instances_.clear();
  ChooseMeshes(camera, env);
  ShadowState shadow = PrepareShadows(camera, env);
  BuildBatches(opaque_, BatchOrder::kByLook, env, shadow.on, opaqueBatches_);
  BuildBatches(transparent_, BatchOrder::kInOrder, env, shadow.on, transparentBatches_);
  UploadInstances();

  // Fills in the map, its final matrix and the soft focus that DrawBatches reads, so it has to
  // precede the opaque pass.
  if (shadow.on) DrawShadowMap(camera, *env.light, shadow, stats);

  // The camera's target.
  glm::ivec4 rect = camera.pixelRect();
  // A tiny viewport is enough to send every program through the driver while shading few pixels.
  if (warmUp_) rect = {rect.x, rect.y, std::min(rect.z, 8), std::min(rect.w, 8)};
  if (camera.targetTexture)
    glBindFramebuffer(GL_FRAMEBUFFER, resources_.Target(camera.targetTexture).fbo);
  else
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(rect.x, rect.y, rect.z, rect.w);
  glScissor(rect.x, rect.y, rect.z, rect.w);
  // glClear ignores the viewport but obeys the scissor, so this keeps the clears inside the
  // camera's rectangle.
  glEnable(GL_SCISSOR_TEST);
  // Clears obey the write masks too; a mask left off would keep stale depth or colour.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // A skybox material with another shader counts as none, and a kSkybox camera then falls through
  // to the background colour.
  const Material* sky = env.skybox && env.skybox->shader == ShaderKind::kSkybox ? env.skybox : nullptr;
  bool drawSky = false;
  switch (camera.clearFlags) {
    case CameraClear::kSkybox:
      if (sky) {
        // Colour is left alone, since the sky fills what the opaque objects don't cover.
        glClear(GL_DEPTH_BUFFER_BIT);
        drawSky = true;
        break;
      }
      [[fallthrough]];
    case CameraClear::kColor: {
      glm::vec4 c = camera.backgroundColor;
      glClearColor(c.x, c.y, c.z, c.w);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClear::kDepth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::kNothing:
      break;
  }

  if (!camera.targetTexture && !env.covered.empty()) {
    // Nearest depth there: every surface and the sky fail the depth test before shading.
    glClearDepthf(0.0f);
    for (const glm::ivec4& c : env.covered) {
      // Clips the covered rectangle to the camera's: x from 0 to 100 against a camera spanning 50
      // to 250 leaves 50 to 100.
      glm::ivec2 lo = glm::max(glm::ivec2(c.x, c.y), glm::ivec2(rect.x, rect.y));
      glm::ivec2 hi =
          glm::min(glm::ivec2(c.x + c.z, c.y + c.w), glm::ivec2(rect.x + rect.z, rect.y + rect.w));
      // An empty overlap would give a zero or negative size, and glScissor rejects negative ones.
      if (hi.x <= lo.x || hi.y <= lo.y) continue;
      glScissor(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    // The clear depth is global GL state, and the next shadow map or camera clear expects the far
    // value.
    glClearDepthf(1.0f);
    glScissor(rect.x, rect.y, rect.z, rect.w);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  DrawBatches(opaqueBatches_, camera, env, shadow, stats);
  // After the opaque objects, so only the pixels they left uncovered pay for the sky.
  if (drawSky) DrawSky(camera, env, stats);
  if (env.look.blobShadows) DrawBlobShadows(camera, env, stats);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that it adds up as coverage: 0.5 drawn over 0 leaves 0.5, where
  // the colour factors would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are still tested against opaque depth but don't write their own, so they
  // can't hide one another.
  glDepthMask(GL_FALSE);
  DrawBatches(transparentBatches_, camera, env, shadow, stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void ScenePass::WarmUp(const Camera& camera, const Environment& env, FrameStats& stats) {
  // While set, Draw skips the layer and frustum tests, full meshes are used, and DrawSky also
  // draws the version with the sun's disc.
  warmUp_ = true;
  Draw(camera, env, stats);
  warmUp_ = false;
  // Uploaded now, so the first far-away shape costs play no upload.
  for (const Record& r : records_)
    if (r.farMesh) resources_.Mesh(*r.farMesh);
}

// Draws the batches in the order given and skips state that is already set. The caller sets
// blending and depth writes.
void ScenePass::DrawBatches(const std::vector<Batch>& batches, const Camera& camera, const Environment& env,
                            const ShadowState& shadow, FrameStats& stats) {
  if (batches.empty()) return;
  const glm::mat4 viewProj = camera.viewProjectionMatrix();
  const glm::vec3 camPos = camera.transform().position();
  // Without a light the colour stays black, and the direction is just a valid placeholder.
  glm::vec3 lightDir(0, -1, 0), lightColor(0.0f);
  if (env.light) {
    lightDir = env.light->direction();
    lightColor = env.light->color * env.light->intensity;
  }
  const float fogMode = env.fogMode == FogMode::kLinear        ? 0.0f
                        : env.fogMode == FogMode::kExponential ? 1.0f
                                                               : 2.0f;

  // Values that match no real state, so the first batch sets everything. The cache lasts for one
  // call because the sky and blob passes change GL state in between.
  unsigned boundVariant = ~0u;
  int boundCull = -1;
  GLuint boundTexture = ~0u, boundSampler = ~0u;
  for (const Batch& b : batches) {
    if (b.variant != boundVariant) {
      Program& p = SceneProgram(b.variant);
      glUseProgram(p.id());
      glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
      glUniform3fv(p.Uniform("uLightDir"), 1, glm::value_ptr(lightDir));
      glUniform3fv(p.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
      glUniform3fv(p.Uniform("uAmbient"), 1, glm::value_ptr(env.ambient));
      glUniform3fv(p.Uniform("uCameraPos"), 1, glm::value_ptr(camPos));
      glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(env.fogColor));
      // Keeps the fog range from collapsing when the end is not past the start: 30 and 30 become
      // 30 and 30.001.
      glUniform4f(p.Uniform("uFog"), env.fogStart, std::max(env.fogEnd, env.fogStart + 1e-3f), env.fogDensity,
                  fogMode);
      if (b.variant & kShadows) {
        glUniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadow.matrix));
        glUniform1f(p.Uniform("uShadowNormalOffset"), shadow.normalOffset);
        float texel = 1.0f / float(shadow.resolution);
        glUniform2f(p.Uniform("uShadowTexel"), texel, texel);
        glUniform1f(p.Uniform("uShadowStrength"), shadow.strength);
        glUniform3fv(p.Uniform("uSoftFocus"), 1, glm::value_ptr(shadow.softFocus));
        // Unit 0 is made active again afterwards, because the texture binds further down go to
        // whichever unit is active.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow.map);
        glActiveTexture(GL_TEXTURE0);
      }
      boundVariant = b.variant;
    }
    int cull = b.material->doubleSided ? 0 : 1;
    if (cull != boundCull) {
      if (cull)
        glEnable(GL_CULL_FACE);
      else
        glDisable(GL_CULL_FACE);
      boundCull = cull;
    }
    if (b.variant & kTextured) {
      GLuint tex = resources_.Texture(b.material->texture);
      GLuint sampler =
          resources_.Sampler(b.material->filter, b.material->wrap, b.material->texture->options().mipmaps);
      // Both are compared, since two materials can share a texture but differ in filter or wrap.
      if (tex != boundTexture || sampler != boundSampler) {
        glBindTexture(GL_TEXTURE_2D, tex);
        glBindSampler(0, sampler);
        boundTexture = tex;
        boundSampler = sampler;
      }
    }
    const GpuMesh& gm = resources_.Mesh(*b.mesh);
    glBindVertexArray(gm.vao);
    BindInstances(b.first);
    glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
    ++stats.drawCalls;
    ++stats.batches;
    // Three indices make a triangle: 36 indices drawn for 10 instances count as 120.
    stats.triangles += gm.indexCount / 3 * int(b.count);
  }
  glDisable(GL_CULL_FACE);
  glBindSampler(0, 0);  // the overlay samples with each texture's own settings
}

}  // namespace engine::gl
