// The real binary renders the sample scene through GL (SDL's offscreen driver, Mesa's software
// rasteriser) and saves its last frame; the colours at a few points are the expected ones.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "support/https_server.h"
#include "support/run_binary.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(SDL_Surface* s, int x, int y) {
  Uint32 pixel = 0;
  auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
  std::memcpy(&pixel, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(pixel, s->format, &r, &g, &b);
  return {r, g, b};
}

TEST(ScreenshotTest, SampleSceneColoursAtKnownPoints) {
  std::string dir = testing_support::MakeTempDir("rollchain-shot-");
  std::string png = dir + "/out.png";
  auto run = testing_support::RunGame({"--scene", "Assets/Samples/SampleScene.prefab", "--frames", "60",
                                       "--screenshot", png, "--data-dir", dir});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 540);
  EXPECT_EQ(shot->h, 960);
  struct Probe {
    const char* what;
    int x, y;
    bool (*ok)(Rgb);
  };
  const Probe probes[] = {
      {"sky", 270, 10, [](Rgb c) { return c.b > 180 && c.b >= c.r && c.r > 120; }},
      {"lit ground", 270, 850, [](Rgb c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 40; }},
      {"red box", 50, 450, [](Rgb c) { return c.r > 170 && c.g < 110 && c.b < 90; }},
      {"blue ball", 270, 400, [](Rgb c) { return c.b > 170 && c.r < 120; }},
      {"gold pillar", 450, 450, [](Rgb c) { return c.r > 180 && c.g > 130 && c.b < 60; }},
  };
  for (const Probe& p : probes) {
    Rgb c = PixelAt(shot, p.x, p.y);
    EXPECT_TRUE(p.ok(c)) << p.what << " at (" << p.x << "," << p.y << ") is " << c.r << "," << c.g << "," << c.b;
  }
  // The ball's shadow falls on the ground beside it: darker than the open ground.
  Rgb shadow = PixelAt(shot, 320, 475), open = PixelAt(shot, 270, 850);
  EXPECT_LT(shadow.g + 40, open.g) << "shadow " << shadow.g << " vs ground " << open.g;
  SDL_FreeSurface(shot);
  std::filesystem::remove_all(dir);
}

}  // namespace
