// Load-time costs of the asset formats: a full 2048 x 2048 packed sheet, and a frame list of
// several hundred sprites (the splash reads fifteen of each).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Random.h"
#include "engine/formats/PackedTexture.h"
#include "engine/formats/SpriteFrameList.h"

namespace {

// Encoding and decoding must use the same key, or the timed decode could not read the sheet made
// in the set-up.
const eng::TextureKey kKey{{0x1a2b3c4d, 0x5e6f7a8b, 0x9cadbecf, 0xd0e1f203}};

// Sheet-like content: transparent gaps between sprites made of gradients with a little noise.
eng::RgbaImage makeSheet(int side) {
  // A fixed seed gives the same noise on every run, so the encoded file and the work of decoding
  // it stay comparable.
  eng::Random::global().seed(99);
  auto& rnd = eng::Random::global();
  eng::RgbaImage img;
  img.width = img.height = side;
  // Width and height must be set before this, as the byte count comes from them. The zero fill is
  // what leaves the skipped gaps transparent.
  img.rgba.assign(img.byteSize(), 0);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Within each 128-pixel cell, 0 to 112 are painted and 113 to 127 skipped: sprites of 113
      // pixels with gaps of 15.
      if ((x % 128) > 112 || (y % 128) > 112) continue;  // padding between sprites
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * side + x) * 4];
      // The cast keeps the low eight bits, so the gradient starts again every 256 pixels: 255 plus
      // a noise of 7 is 262, stored as 6.
      p[0] = static_cast<uint8_t>(x + (rnd.below(8)));
      p[1] = static_cast<uint8_t>(y);
      p[2] = static_cast<uint8_t>((x ^ y) & 0xF0);
      p[3] = 255;
    }
  }
  // True without multiplying anything: alpha is either 255, which leaves the colours as they are,
  // or 0 with colours already 0.
  img.premultiplied = true;
  return img;
}

void BM_DecodePackedTexture2048(benchmark::State& state) {
  const auto file = eng::encodePackedTexture(makeSheet(2048), kKey);
  eng::RgbaImage out;
  std::string error;
  for (auto _ : state) {
    bool ok = eng::decodePackedTexture(file.data(), file.size(), kKey, out, error);
    if (!ok) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out.rgba.data());
  }
  state.counters["file_MiB"] = static_cast<double>(file.size()) / (1 << 20);
  // Throughput is counted in decoded pixels, 16 MiB per iteration, not in file bytes. The leading
  // 64-bit factor keeps the product from overflowing an int after 128 iterations.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2048 * 2048 * 4);
}
BENCHMARK(BM_DecodePackedTexture2048)->Unit(benchmark::kMillisecond);

void BM_ParseSpriteFrameList500(benchmark::State& state) {
  eng::SpriteFrameList list;
  list.textureFileName = "sheet.pvr.ccz";
  list.textureSize = {2048, 2048};
  for (int i = 0; i < 500; ++i) {
    // Lays the sprites out 22 to a row: number 23 lands at (90, 88). The last, 499, lands at
    // (1350, 1936), so its 80-pixel square still fits in the 2048 sheet.
    float x = static_cast<float>((i % 22) * 90), y = static_cast<float>((i / 22) * 88);
    list.frames.push_back({"sprite_" + std::to_string(i) + ".png",
                           {x, y, 80, 80},
                           i % 3 == 0,
                           {1, -1},
                           {84, 82},
                           {}});
  }
  std::string xml, error;
  eng::writeSpriteFrameList(list, xml, error);
  eng::SpriteFrameList back;
  for (auto _ : state) {
    bool ok = eng::parseSpriteFrameList(xml, back, error);
    if (!ok) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(back.frames.data());
  }
}
BENCHMARK(BM_ParseSpriteFrameList500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
