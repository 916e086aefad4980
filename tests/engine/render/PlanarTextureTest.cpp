// A large opaque picture (a background) goes to an accelerated renderer as YUV planes, 1.5
// bytes a pixel, and draws back as the picture; the software renderer gets plain pixels.
// The accelerated case runs this program again under a virtual X display (xvfb-run) and is
// skipped where there is none or it offers no accelerated renderer.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/render/Texture.h"

namespace {

// 1.4 MB of pixels, large enough for planes, and taller than a standard-definition video
// (576 rows), for which SDL would pick other colour equations by itself.
constexpr int kW = 512, kH = 720;
constexpr const char* kOnDisplay = "LUM_TEST_ON_DISPLAY";

// Smooth colour all over, as a background's: no two neighbours far apart.
std::vector<uint8_t> smoothPicture() {
  std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
      p[0] = static_cast<uint8_t>(x / 2);
      p[1] = static_cast<uint8_t>(255 - y / 3);
      p[2] = static_cast<uint8_t>(128 + 100 * std::sin((x + y) / 80.0));
      p[3] = 255;
    }
  }
  return px;
}

struct Drawn {
  Uint32 format = 0;
  size_t rendererBytes = 0;  // what the renderer's copy holds
  std::vector<uint8_t> pixels;
};

// Uploads the picture as an opaque texture, draws it 1:1 on `renderer` and reads it back.
Drawn drawOn(SDL_Renderer* renderer, const std::vector<uint8_t>& picture) {
  Drawn d;
  eng::RgbaImage image;
  image.width = kW;
  image.height = kH;
  image.rgba.assign(picture.begin(), picture.end());
  image.premultiplied = true;  // opaque: the same either way
  eng::Texture* texture = eng::Texture::createWithImage(std::move(image), {}, true);
  if (!texture) return d;
  const size_t before = eng::Texture::memoryInUse().rendererBytes;
  SDL_Texture* copy = texture->getSdlTexture(renderer, true);
  if (!copy) return d;
  d.rendererBytes = eng::Texture::memoryInUse().rendererBytes - before;
  SDL_QueryTexture(copy, &d.format, nullptr, nullptr, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, copy, nullptr, nullptr);
  d.pixels.resize(picture.size());
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, d.pixels.data(), kW * 4) != 0)
    d.pixels.clear();
  return d;
}

class PlanarTexture : public EngineTest {};

TEST_F(PlanarTexture, TheSoftwareRendererGetsPlainPixels) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  const std::vector<uint8_t> picture = smoothPicture();
  const Drawn d = drawOn(renderer, picture);
  EXPECT_NE(d.format, static_cast<Uint32>(SDL_PIXELFORMAT_IYUV));
  EXPECT_EQ(d.rendererBytes, picture.size());
  EXPECT_EQ(d.pixels, picture);
  eng::Texture::releaseAllFor(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST_F(PlanarTexture, AnAcceleratedRendererGetsPlanesThatDrawThePicture) {
  if (!std::getenv(kOnDisplay)) {
    // Again, alone, under a virtual display.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    const std::string command =
        std::string("xvfb-run -a -s '-screen 0 640x800x24' env ") + kOnDisplay +
        "=1 SDL_VIDEODRIVER=x11 LSAN_OPTIONS=suppressions=" LUM_TEST_DATA_DIR
        "/display-libraries.supp '" +
        self + "' --gtest_filter=PlanarTexture.AnAccelerated* 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    while (size_t got = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, got);
    const int status = ::pclose(pipe);
    if (out.find("[  SKIPPED ]") != std::string::npos) GTEST_SKIP() << out;
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
    return;
  }
  SDL_Window* window = SDL_CreateWindow("planes", 0, 0, kW, kH, 0);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    SDL_DestroyWindow(window);
    GTEST_SKIP() << "no accelerated renderer: " << SDL_GetError();
  }
  const std::vector<uint8_t> picture = smoothPicture();
  const Drawn d = drawOn(renderer, picture);
  EXPECT_EQ(d.format, static_cast<Uint32>(SDL_PIXELFORMAT_IYUV));
  EXPECT_EQ(d.rendererBytes, static_cast<size_t>(kW) * kH * 3 / 2);
  ASSERT_EQ(d.pixels.size(), picture.size());
  // Colour at half resolution and 8-bit planes: close everywhere, not exact.
  double sum = 0;
  int worst = 0;
  for (size_t i = 0; i < picture.size(); ++i) {
    if (i % 4 == 3) continue;
    const int diff = std::abs(int(d.pixels[i]) - int(picture[i]));
    sum += diff;
    worst = std::max(worst, diff);
  }
  EXPECT_LT(sum / (picture.size() * 3 / 4), 1.5);
  EXPECT_LE(worst, 6);
  eng::Texture::releaseAllFor(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
}

}  // namespace
