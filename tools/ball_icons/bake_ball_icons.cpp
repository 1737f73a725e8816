// Renders every ball of the Shop table in a small studio and writes one PNG each, named by the
// table's Tex_path, into the UI folder's balls/: the pictures the shop's cells show. Each ball is
// drawn twice, over black and over white, and the two are compared for its exact coverage, so
// the edges come out antialiased over any background.
//
//   xvfb-run -a build/ci/tools/ball_icons/bake_ball_icons [--assets DIR] [--out DIR] [--size N]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/instantiate.h"
#include "engine/assets/prefab.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/window.h"
#include "game/runtime/game_runtime.h"

namespace {

// The preview studio's light, the game's ambient, and a camera looking a little down at a ball
// of radius 0.5 at the origin, which fills about three quarters of the picture, its decorations included.
constexpr const char* kStudio = R"({"name": "IconStudio", "children": [
  {"name": "Key Light", "transform": {"rotation": [40, -25, 0]},
   "components": [{"type": "Light", "intensity": 1.1, "shadows": "none"}]},
  {"name": "Settings", "components": [{"type": "RenderSettings", "ambientColor": [0.46, 0.47, 0.56], "fog": false}]},
  {"name": "Icon Camera", "tag": "MainCamera", "transform": {"position": [0, 0.8, -3.1], "rotation": [14.47, 0, 0]},
   "components": [{"type": "Camera", "fieldOfView": 25, "nearClipPlane": 0.5, "farClipPlane": 20,
                   "clearFlags": "color", "renderShadows": false}]}]})";

struct Row {
  std::string path, icon;
};

std::vector<Row> ShopRows(const std::filesystem::path& assets) {
  std::ifstream in(assets / "Resources/Shop.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  auto split = [](const std::string& line) {
    std::vector<std::string> out;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, '\t');) out.push_back(cell);
    return out;
  };
  if (lines.size() < 3) return {};
  std::vector<std::string> header = split(lines[2]);
  auto column = [&](const char* name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  std::size_t path = column("Path"), icon = column("Tex_path");
  std::vector<Row> rows;
  for (std::size_t i = 3; i < lines.size(); ++i) {
    std::vector<std::string> cells = split(lines[i]);
    if (cells.size() > std::max(path, icon)) rows.push_back({cells[path], cells[icon]});
  }
  return rows;
}

engine::Image Capture(GameRuntime& runtime) {
  engine::Image shot;
  runtime.renderer().RequestCapture([&](engine::Image frame) { shot = std::move(frame); });
  for (int i = 0; i < 3 && shot.empty(); ++i) runtime.Frame(1.0f / 60.0f);
  return shot;
}

// Coverage from the two backgrounds: what shows the background is (white - black); the rest is
// the ball. Colour is un-premultiplied from the black picture.
engine::Image Matte(const engine::Image& black, const engine::Image& white, int size) {
  int factor = std::max(1, black.width / size);
  engine::Image out(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          glm::u8vec4 b = black.At(x * factor + dx, y * factor + dy);
          glm::u8vec4 w = white.At(x * factor + dx, y * factor + dy);
          float through = ((w.x - b.x) + (w.y - b.y) + (w.z - b.z)) / (3.0f * 255.0f);
          float a = std::clamp(1.0f - through, 0.0f, 1.0f);
          for (int c = 0; c < 3; ++c) sum[c] += b[c] / 255.0f;  // premultiplied: over black
          sum[3] += a;
        }
      float n = static_cast<float>(factor * factor);
      float a = sum[3] / n;
      glm::u8vec4 px(0);
      if (a > 1.0f / 255.0f) {
        for (int c = 0; c < 3; ++c)
          px[c] = static_cast<uint8_t>(std::clamp(sum[c] / n / a, 0.0f, 1.0f) * 255.0f + 0.5f);
        px.w = static_cast<uint8_t>(a * 255.0f + 0.5f);
      }
      out.Set(x, y, px);
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path assets = ROLLCHAIN_DEFAULT_ASSETS;
  std::filesystem::path out;
  int size = 128;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--assets")
      assets = argv[i + 1];
    else if (flag == "--out")
      out = argv[i + 1];
    else if (flag == "--size")
      size = std::max(16, std::stoi(argv[i + 1]));
    else {
      std::fprintf(stderr, "unknown option %s\n", flag.c_str());
      return 2;
    }
  }
  if (out.empty()) out = assets / "Assets/MyGame/UI/balls";
  std::filesystem::create_directories(out);

  engine::WindowConfig config;
  config.title = "bake_ball_icons";
  config.width = config.height = size * 2;  // drawn at twice the size, then averaged down
  config.resizable = false;
  auto window = engine::Window::Open(config);
  GameRuntimeConfig runtimeConfig;
  runtimeConfig.assetsRoot = assets;
  runtimeConfig.window = window.get();
  GameRuntime runtime(runtimeConfig);
  engine::Instantiate(runtime.scene(), *engine::Prefab::Parse(kStudio, "icon studio"));
  engine::Camera* camera = engine::Camera::Main(runtime.scene());

  int written = 0;
  for (const Row& row : ShopRows(assets)) {
    auto prefab =
        runtime.assets().Load<engine::Prefab>("Assets/MyGame/Prefabs/balls/" + row.path + ".prefab");
    engine::GameObject& ball = engine::Instantiate(runtime.scene(), *prefab);
    if (auto* body = ball.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    camera->backgroundColor = {0, 0, 0, 1};
    engine::Image black = Capture(runtime);
    camera->backgroundColor = {1, 1, 1, 1};
    engine::Image white = Capture(runtime);
    runtime.scene().DestroyImmediate(ball);
    if (black.empty() || white.empty() || black.width != white.width) {
      std::fprintf(stderr, "%s: nothing was drawn\n", row.path.c_str());
      return 1;
    }
    std::filesystem::path file = out / (row.icon + ".png");
    Matte(black, white, size).SavePng(file.string());
    std::printf("%s -> %s\n", row.path.c_str(), file.string().c_str());
    ++written;
  }
  return written > 0 ? 0 : 1;
}
