#pragma once
// Draws the scene for one camera: shadow map, clear, opaque batches, sky, transparent ones back
// to front (shadows in gl_scene_shadows.cpp, the sky in gl_scene_sky.cpp). Objects that share a mesh, a
// shader variant and a texture go out as one instanced draw; their colour, emission and uv transform travel
// with each instance.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/render/gl_program.h"
#include "engine/render/gl_resources.h"
#include "engine/render/material.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace engine {
class Camera;
class Light;
class MeshRenderer;
}  // namespace engine

namespace engine::gl {

/// The scene-wide looks of one frame.
struct Environment {
  const Light* light = nullptr;
  glm::vec3 ambient{0.45f, 0.47f, 0.52f};
  bool fog = false;
  FogMode fogMode = FogMode::kLinear;
  glm::vec3 fogColor{0.78f, 0.85f, 0.93f};
  float fogStart = 30.0f, fogEnd = 200.0f, fogDensity = 0.01f;
  const Material* skybox = nullptr;
  QualityLook look;
  std::string_view blobShadowTag;  // empty: no blobs
  /// Screen pixels the overlay covers with opaque quads: a screen camera leaves them undrawn.
  std::vector<glm::ivec4> covered;
};

class ScenePass {
 public:
  ScenePass(Resources& resources, bool gles);
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  /// Takes every enabled renderer of the scene with its world pose, once per frame; those on an
  /// object tagged `blobTag` (or whose parent is) get a blob where there is no shadow map.
  void Gather(const Scene& scene, std::string_view blobTag);
  /// The same with the renderers of inactive objects too (those a level turns on in play).
  void GatherAll(const Scene& scene, std::string_view blobTag);
  void Draw(const Camera& camera, const Environment& env, FrameStats& stats);
  /// Draws every gathered renderer, seen or not and whatever the camera's layers, into a few
  /// pixels of the camera's target, so each program and state the scene uses has been through
  /// the driver once for that target.
  void WarmUp(const Camera& camera, const Environment& env, FrameStats& stats);

 private:
  struct Record {
    const std::shared_ptr<const Mesh>* mesh;  // what this camera draws: the full or the far mesh
    const std::shared_ptr<const Mesh>* fullMesh;
    const std::shared_ptr<const Mesh>* farMesh;     // null without one
    const std::shared_ptr<const Mesh>* casterMesh;  // what it casts its shadow with
    const Material* material;
    glm::mat4 model;
    glm::vec3 center;  // world bounding box
    glm::vec3 extents;
    glm::vec4 color;
    uint32_t layerBit;
    bool transparent;
    bool castShadows;
    bool receiveShadows;
    bool blob;
  };
  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emissive;  // w: receives shadows
    glm::vec4 uvTransform;
  };
  struct Batch {
    unsigned variant;
    const Material* material;  // texture, sampler and culling are read from the first of the run
    const std::shared_ptr<const Mesh>* mesh;
    uint32_t first;
    uint32_t count;
  };
  struct ShadowState {
    bool on = false;
    bool soft = false;
    glm::mat4 matrix{1.0f};  // world -> shadow map coordinates in 0..1
    float texel = 0.0f;
    float normalOffset = 0.0f;
    float strength = 1.0f;
    int resolution = 0;
    glm::vec3 softFocus{0.0f};  // shadow map x, y and squared radius of the softly filtered spot
    GLuint map = 0;
  };

  void Take(MeshRenderer& renderer, std::string_view blobTag);
  /// Picks each record's mesh for the camera by how large it shows.
  void ChooseMeshes(const Camera& camera, const Environment& env);
  Program& SceneProgram(unsigned variant);
  unsigned VariantOf(const Record& r, const Environment& env, bool shadows) const;
  /// By mesh: the shadow casters, each with its caster mesh.
  enum class BatchOrder { kByLook, kInOrder, kByMesh };
  /// Appends the items' instances and the runs that draw them.
  void BuildBatches(const std::vector<uint32_t>& items, BatchOrder order, const Environment& env,
                    bool shadows, std::vector<Batch>& out);
  void UploadInstances();
  void DrawBatches(const std::vector<Batch>& batches, const Camera& camera, const Environment& env,
                   const ShadowState& shadow, FrameStats& stats);
  void BindInstances(uint32_t first) const;
  /// Fits the shadow map to the camera and batches its casters (before the instance upload).
  ShadowState PrepareShadows(const Camera& camera, const Environment& env);
  /// Draws the casters into the map and turns `shadow.matrix` into map coordinates.
  void DrawShadowMap(const Camera& camera, const Light& light, ShadowState& shadow, FrameStats& stats);
  glm::vec3 SoftFocus(const Camera& camera, const ShadowState& shadow) const;
  void DrawSky(const Camera& camera, const Environment& env, FrameStats& stats);
  void DrawSkyWith(const Camera& camera, const Environment& env, glm::vec3 sunDir, bool disc,
                   FrameStats& stats);
  /// A soft dark disc on the highest ground under each blob record (gl_scene_blobs.cpp).
  void DrawBlobShadows(const Camera& camera, const Environment& env, FrameStats& stats);

  Resources& resources_;
  bool gles_;
  std::map<unsigned, std::unique_ptr<Program>> scenePrograms_;
  std::unique_ptr<Program> shadowProgram_;
  std::unique_ptr<Program> blobProgram_;
  bool warmUp_ = false;
  std::unique_ptr<Program> skyPrograms_[4];  // gradient, with the sun's disc, cubemap, both
  struct InstanceBuffer {
    GLuint name = 0;
    size_t capacity = 0;
  };
  static constexpr int kInstanceBuffers = 3;
  InstanceBuffer instanceBuffers_[kInstanceBuffers];
  int nextBuffer_ = 0;
  GLuint instanceBuffer_ = 0;  // the one this pass filled

  std::vector<Record> records_;
  std::vector<uint32_t> opaque_, transparent_, casters_, sorted_;
  std::vector<std::pair<float, uint32_t>> sortScratch_;
  std::vector<Instance> instances_;
  std::vector<Batch> opaqueBatches_, transparentBatches_, shadowBatches_;
};

}  // namespace engine::gl
