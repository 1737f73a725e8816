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
      {"lit ground", 270, 640, [](Rgb c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 40; }},
      {"red box", 50, 450, [](Rgb c) { return c.r > 170 && c.g < 110 && c.b < 90; }},
      {"blue ball", 270, 400, [](Rgb c) { return c.b > 170 && c.r < 120; }},
      {"gold pillar", 450, 450, [](Rgb c) { return c.r > 180 && c.g > 130 && c.b < 60; }},
      {"panel", 60, 720, [](Rgb c) { return c.r > 240 && c.g > 225 && c.b > 190 && c.b < 230; }},
      {"button", 190, 880, [](Rgb c) { return c.r > 230 && c.g > 110 && c.g < 160 && c.b < 50; }},
  };
  for (const Probe& p : probes) {
    Rgb c = PixelAt(shot, p.x, p.y);
    EXPECT_TRUE(p.ok(c)) << p.what << " at (" << p.x << "," << p.y << ") is " << c.r << "," << c.g << ","
                         << c.b;
  }
  // The ball's shadow falls on the ground beside it: darker than the open ground.
  Rgb shadow = PixelAt(shot, 320, 475), open = PixelAt(shot, 270, 640);
  EXPECT_LT(shadow.g + 40, open.g) << "shadow " << shadow.g << " vs ground " << open.g;
  // The Chinese title: dark glyph pixels, and red ones where the markup colours two characters.
  auto count = [&](int x0, int x1, int y0, int y1, bool (*hit)(Rgb)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += hit(PixelAt(shot, x, y));
    return n;
  };
  EXPECT_GT(count(125, 265, 735, 780, [](Rgb c) { return c.r < 90 && c.g < 90 && c.b < 90; }), 150);
  EXPECT_GT(count(268, 342, 735, 780, [](Rgb c) { return c.r > 180 && c.g < 110 && c.b < 110; }), 80);
  EXPECT_GT(count(230, 310, 845, 885, [](Rgb c) { return c.r > 245 && c.g > 245 && c.b > 245; }), 60);
  SDL_FreeSurface(shot);
  std::filesystem::remove_all(dir);
}

}  // namespace
