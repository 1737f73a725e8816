// Frames per second of 1,500 lit primitives at 540 x 960 through the whole renderer (scene graph,
// culling, batching, instancing), beside a bare instanced draw of the same primitives with a
// minimal shader in the same process: the gap is what the renderer itself costs.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/core/context.h"
#include "engine/render/camera.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/gl_resources.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

// One lazily built World is shared by three benchmarks: two time the full renderer with effects
// off and on, and one times hand-written GL calls over the same objects. Because scene, renderer
// and GL context persist between them, each renderer benchmark first calls Look to set the effects
// it needs instead of relying on what ran before. The bare benchmark copies matrices, colours,
// camera and light out of that scene before its timed loop. Each loop ends in glFinish, so an
// iteration lasts until the GPU is done, not merely until commands are queued.
constexpr int kObjects = 1500;

struct World {
  Context context;  // first in, last out: what a runtime holds (the renderers' registry)
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  Scene scene;
  // These three point at components the scene holds, so they are valid only as long as it is.
  Light* light = nullptr;
  RenderSettings* settings = nullptr;
  Camera* camera = nullptr;

  World() {
    // Must come before Window::Open. The final 0 keeps a driver already set in the environment, so
    // a run can still choose a visible one.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window = Window::Open({});
    renderer = std::make_unique<GlRenderer>(*window);
    renderer->SetScene(&scene);
    settings = &scene.CreateObject("settings").AddComponent<RenderSettings>();
    auto& sun = scene.CreateObject("sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    light = &sun.AddComponent<Light>();
    auto& cam = scene.CreateObject("camera");
    cam.transform().SetPosition({0, 14, -22});
    cam.transform().SetEulerAngles({32, 0, 0});
    camera = &cam.AddComponent<Camera>();

    const PrimitiveShape shapes[] = {PrimitiveShape::kBox, PrimitiveShape::kSphere, PrimitiveShape::kCylinder,
                                     PrimitiveShape::kCapsule, PrimitiveShape::kTorus};
    const glm::vec4 colors[] = {{0.9f, 0.3f, 0.2f, 1},
                                {0.2f, 0.7f, 0.3f, 1},
                                {0.3f, 0.4f, 0.9f, 1},
                                {0.9f, 0.8f, 0.2f, 1},
                                {0.7f, 0.7f, 0.7f, 1}};
    std::shared_ptr<Material> materials[5];
    for (int i = 0; i < 5; ++i) materials[i] = Material::Lit(colors[i]);
    // A field of 50 x 30 in front of the camera, most of it on screen.
    for (int i = 0; i < kObjects; ++i) {
      auto& o = scene.CreateObject("p");
      // Columns come from i % 50 and rows from i / 50: x runs from -26.95 to 26.95 and z from -6
      // to 40.4. Object 51 lands in column 1, row 1, at x = -25.85, z = -4.4.
      o.transform().SetPosition({(i % 50 - 24.5f) * 1.1f, 0.5f, (i / 50) * 1.6f - 6.0f});
      o.transform().SetEulerAngles({0, float(i * 37 % 360), 0});
      PrimitiveDesc d;
      // Mostly boxes, as a level is: platforms and walls, with coins, balls and rings between.
      d.shape = i % 10 < 6 ? PrimitiveShape::kBox : shapes[1 + i % 4];
      d.segments = 16;
      d.rings = 6;
      d.size = glm::vec3(0.8f);
      d.radius = 0.4f;
      d.height = 0.9f;
      d.tube = 0.12f;
      o.AddComponent<MeshFilter>().SetPrimitive(d);
      // Colour changes every five objects and repeats after 25, so neighbours of different shapes
      // share one of just five material objects.
      o.AddComponent<MeshRenderer>().SetMaterial(materials[(i / 5) % 5]);
    }
  }

  // Turning the look off leaves the skybox material assigned; the clear flag alone stops it being
  // the background.
  void Look(bool full) {
    light->shadows = full ? LightShadows::kSoft : LightShadows::kNone;
    settings->fog = full;
    if (full) {
      settings->skybox = Material::Skybox({});
      camera->clearFlags = CameraClear::kSkybox;
    } else {
      camera->clearFlags = CameraClear::kColor;
    }
  }
};

// Built on the first call, which each benchmark makes before its loop, so setup stays out of the
// timings.
World& TheWorld() {
  static World world;
  return world;
}

void Report(benchmark::State& state) {
  // kIsRate divides the iteration count by elapsed time, which is wall time here because the
  // benchmarks use UseRealTime.
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = TheWorld().renderer->stats().drawCalls;
}

// Lit, unshadowed, cleared to a colour: the same work as the bare draw below.
void BM_RenderLitPrimitives(benchmark::State& state) {
  World& w = TheWorld();
  w.Look(false);
  for (auto _ : state) {
    w.renderer->Render();
    glFinish();
  }
  Report(state);
}
BENCHMARK(BM_RenderLitPrimitives)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's look: soft shadows, sky gradient, fog; at each quality level (0 low, 1 medium, 2 high).
void BM_RenderLitPrimitivesShadowed(benchmark::State& state) {
  World& w = TheWorld();
  w.Look(true);
  // The benchmark argument is cast straight to the enum, so the 0 to 2 range below must keep
  // matching its values.
  const auto quality = static_cast<RenderQuality>(state.range(0));
  w.renderer->SetQuality(quality);
  for (auto _ : state) {
    w.renderer->Render();
    glFinish();
  }
  Report(state);
  state.SetLabel(std::string(NameOf(quality)));
  // Quality stays with the shared renderer, so a fixed level is put back for whatever runs next.
  w.renderer->SetQuality(RenderQuality::kMedium);
}
BENCHMARK(BM_RenderLitPrimitivesShadowed)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Locations 3 to 6 take the model matrix one column each and 7 the colour; the attribute calls in
// the draw loop must match. Using mat3(model) on normals is enough because World sets only
// position and rotation.
constexpr const char* kBareVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vNormal = mat3(model) * aNormal;
  vColor = iColor;
  gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
}
)";
// The light direction points away from the light, hence the minus. A surface facing away keeps
// 0.45 of its colour and one facing the light gets 1.45.
constexpr const char* kBareFragment = R"(
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDir;
layout(location = 0) out vec4 fragColor;
void main() {
  float ndl = max(dot(normalize(vNormal), -uLightDir), 0.0);
  fragColor = vec4(vColor.rgb * (vec3(0.45) + vec3(1.0) * ndl), vColor.a);
}
)";

// The floor: matrices uploaded once, one instanced draw per mesh, no engine in the loop.
void BM_BareInstancedPrimitives(benchmark::State& state) {
  World& w = TheWorld();
  gl::Resources resources;
  gl::Program program("bare", kBareVertex, kBareFragment, {}, w.window->isGles());
  // Uploaded as raw bytes: 64 for the matrix, then 16 for the colour, giving a stride of 80.
  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
  };
  // Grouping is by mesh address, so objects share a draw only when their filters return the same
  // mesh. The shared_ptr in each slot keeps that mesh alive while its raw pointer is the key.
  std::map<const Mesh*, std::pair<std::shared_ptr<const Mesh>, std::vector<Instance>>> byMesh;
  for (MeshRenderer* r : w.scene.FindObjectsOfType<MeshRenderer>()) {
    auto& mesh = r->filter()->mesh();
    auto& slot = byMesh[mesh.get()];
    slot.first = mesh;
    slot.second.push_back({r->transform().localToWorldMatrix(), r->color()});
  }
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  std::vector<Instance> all;
  std::vector<std::pair<size_t, size_t>> ranges;
  for (auto& [ptr, slot] : byMesh) {
    // Start and count are in instances, recorded before the append. If the first group holds 900,
    // the second starts at 900, byte 72000.
    ranges.push_back({all.size(), slot.second.size()});
    all.insert(all.end(), slot.second.begin(), slot.second.end());
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(all.size() * sizeof(Instance)), all.data(), GL_STATIC_DRAW);
  const glm::mat4 viewProj = w.camera->viewProjectionMatrix();
  const glm::vec3 lightDir = w.light->direction();
  glm::ivec2 size = w.window->drawableSize();

  for (auto _ : state) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.19f, 0.30f, 0.47f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glUseProgram(program.id());
    glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(program.Uniform("uLightDir"), 1, glm::value_ptr(lightDir));
    size_t k = 0;
    for (auto& [ptr, slot] : byMesh) {
      // The loop neither enables attributes 3 to 7 nor sets their divisors, so it depends on this
      // vertex array for both.
      const gl::GpuMesh& gm = resources.Mesh(slot.first);
      glBindVertexArray(gm.vao);
      glBindBuffer(GL_ARRAY_BUFFER, buffer);
      // With a buffer bound, the pointer argument is a byte offset into it. Shifting it selects
      // this mesh's instances, since the draw call takes no first instance.
      const char* base = reinterpret_cast<const char*>(ranges[k].first * sizeof(Instance));
      for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), base + c * sizeof(glm::vec4));
      glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), base + offsetof(Instance, color));
      glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr,
                              GLsizei(ranges[k].second));
      // Ranges were filled in map order, so k stays in step only while byMesh is left unchanged.
      ++k;
    }
    glBindVertexArray(0);
    w.window->Present();
    glFinish();
  }
  glDeleteBuffers(1, &buffer);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = double(byMesh.size());
}
BENCHMARK(BM_BareInstancedPrimitives)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
