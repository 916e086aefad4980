// Textures let their decoded pixels go once the renderer holds them, read them again when a
// renderer needs them anew, and go with the scene that used them; pictures decoded on the
// worker threads come out as they would have here.

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/formats/PackedTexture.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureBatch.h"
#include "engine/sched/Workers.h"
#include "render/RenderFixture.h"
#include "support/TestFolders.h"
#include "support/TestPictures.h"

namespace {

const eng::Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};
const eng::TextureKey kKey{{0x1234, 0x5678, 0x9abc, 0xdef0}};

// "pic.png" (a red 16 × 16 picture) and "sheet.pvr.ccz" (a blue 8 × 8 packed sheet) in a
// folder on the search path.
class TextureMemoryTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(test::writePng(dir / "pic.png", 16, 16, {{0, 0, 16, 16, kRed}}));
    eng::RgbaImage sheet;
    sheet.width = sheet.height = 8;
    for (int i = 0; i < 64; ++i) sheet.rgba.insert(sheet.rgba.end(), {0, 0, 255, 255});
    const std::vector<uint8_t> packed = eng::encodePackedTexture(sheet, kKey);
    test::writeFile(dir / "sheet.pvr.ccz", std::string(packed.begin(), packed.end()));
    eng::FileUtils::getInstance().setSearchPaths({dir.path()});
    for (int part = 0; part < 4; ++part) textures().setPackedTextureKeyPart(part, kKey.part[part]);
  }
  void TearDown() override {
    eng::FileUtils::getInstance().setSearchPaths({});
    RenderTest::TearDown();
  }
  static eng::TextureCache& textures() { return eng::TextureCache::getInstance(); }
  // A sprite of `texture` covering design points (10, 10) to (26, 26).
  eng::Sprite* show(eng::Texture* texture, eng::Scene* in) {
    eng::Sprite* s = eng::Sprite::createWithTexture(texture);
    s->setAnchorPoint({0, 0});
    s->setPosition(10, 10);
    s->setScale(16.f / texture->getPixelsWide());
    in->addChild(s);
    return s;
  }
  void loseRenderer() { eng::Texture::releaseAllFor(canvas->getRenderer().getSdlRenderer()); }
  // Two frames drawn with a picture that cannot be read: nothing shows at (x, y), and one
  // warning names `file`.
  void expectNamedOnceAndNotDrawn(const std::string& file, float x, float y) {
    test::LogCapture log;
    frame();
    frame();
    EXPECT_TRUE(near(at(x, y), kBlack));
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].message.find(file), std::string::npos) << log.warnings()[0].message;
  }

  test::TempFolder dir;
};

TEST_F(TextureMemoryTest, AFilePictureLetsItsPixelsGoOnceDrawnAndReadsThemAgainWhenLost) {
  eng::Texture* pic = textures().addImage("pic.png");
  ASSERT_NE(pic, nullptr);
  EXPECT_NE(pic->getPixels(), nullptr);
  const size_t before = eng::Texture::memoryInUse().pixelBytes;
  show(pic, scene);
  frame();
  EXPECT_EQ(pic->getPixels(), nullptr);
  EXPECT_EQ(eng::Texture::memoryInUse().pixelBytes, before - 16 * 16 * 4);
  EXPECT_GE(eng::Texture::memoryInUse().rendererBytes, size_t{16 * 16 * 4});
  EXPECT_TRUE(near(at(18, 18), kRed));

  // A device reset, then a renderer of its own: each reads the file again.
  loseRenderer();
  frame();
  EXPECT_TRUE(near(at(18, 18), kRed));
  auto other = eng::OffscreenCanvas::create(kW, kH);
  eng::Director::getInstance().setRenderer(&other->getRenderer());
  frame();
  EXPECT_TRUE(near(other->pixelAt(18, kH - 1 - 18), kRed));
  eng::Director::getInstance().setRenderer(&canvas->getRenderer());
  other.reset();
  frame();
  EXPECT_TRUE(near(at(18, 18), kRed));
}

TEST_F(TextureMemoryTest, AReloadThatFailsLogsOnceAndDrawsNothing) {
  eng::Texture* sheet = textures().addImage("sheet.pvr.ccz");
  ASSERT_NE(sheet, nullptr);
  show(sheet, scene);
  frame();
  EXPECT_TRUE(near(at(18, 18), kBlue));
  test::writeFile(dir / "sheet.pvr.ccz", "damaged");
  loseRenderer();
  expectNamedOnceAndNotDrawn("\"sheet.pvr.ccz\"", 18, 18);
}

TEST_F(TextureMemoryTest, ATextureMadeInMemoryKeepsItsPixels) {
  eng::Texture* made = solid(4, 4, kBlue);
  show(made, scene);
  frame();
  EXPECT_NE(made->getPixels(), nullptr);
  loseRenderer();
  frame();
  EXPECT_TRUE(near(at(18, 18), kBlue));
}

// Pictures only the old scene used go when it does; sheets their frames hold, textures made
// in memory and pictures the new scene uses stay.
TEST_F(TextureMemoryTest, AScenesPicturesGoWithIt) {
  show(textures().addImage("pic.png"), scene);
  textures().addTexture(solid(2, 2, kRed), "made.png");
  eng::Texture* sheet = textures().addImage("sheet.pvr.ccz");
  eng::SpriteFrameCache::getInstance().addSpriteFrame(eng::SpriteFrame::createWithTexture(sheet),
                                                      "sheet-frame");
  frame();
  eng::Scene* next = eng::Scene::create();
  show(textures().addImage("sheet.pvr.ccz"), next);
  eng::Director::getInstance().replaceScene(next);
  frame();
  EXPECT_EQ(textures().getTextureForKey("pic.png"), nullptr);
  EXPECT_NE(textures().getTextureForKey("made.png"), nullptr);
  EXPECT_EQ(textures().getTextureForKey("sheet.pvr.ccz"), sheet);
  EXPECT_TRUE(near(at(18, 18), kBlue));
}

// A sheet added parked is read when a sprite shows it, let go when a later scene has not drawn
// it by the time it settles, and read again when shown once more.
TEST_F(TextureMemoryTest, AParkedSheetIsReadWhenShownAndLetGoWhenAnotherSceneDoesNot) {
  eng::Texture* sheet = textures().addImageParked("sheet.pvr.ccz");
  ASSERT_NE(sheet, nullptr);
  eng::SpriteFrameCache::getInstance().addSpriteFrame(eng::SpriteFrame::createWithTexture(sheet),
                                                      "parked-frame");
  EXPECT_TRUE(sheet->isParked());
  EXPECT_EQ(sheet->getPixelsWide(), 8);
  const eng::TextureMemory parked = eng::Texture::memoryInUse();
  show(sheet, scene);
  frame();
  EXPECT_TRUE(near(at(18, 18), kBlue));
  EXPECT_FALSE(sheet->isParked());

  eng::Scene* next = eng::Scene::create();
  next->addChild(solidSprite(4, 4, kRed, {2, 2}));
  eng::Director::getInstance().replaceScene(next);
  for (int i = 0; i < eng::Director::kSceneSettleFrames; ++i) frame();
  EXPECT_TRUE(sheet->isParked());
  EXPECT_EQ(eng::Texture::memoryInUse().rendererBytes,
            parked.rendererBytes + 4 * 4 * 4);  // the red square's alone
  EXPECT_TRUE(near(at(18, 18), kBlack));

  show(sheet, next);
  frame();
  EXPECT_TRUE(near(at(18, 18), kBlue));
}

TEST_F(TextureMemoryTest, AParkedSheetThatCannotBeReadIsNamedOnceAndDrawsNothing) {
  eng::Texture* sheet = textures().addImageParked("sheet.pvr.ccz");
  ASSERT_NE(sheet, nullptr);
  test::writeFile(dir / "sheet.pvr.ccz", "damaged");
  show(sheet, scene);
  expectNamedOnceAndNotDrawn("\"sheet.pvr.ccz\"", 18, 18);
  // A header that cannot be read is refused at once, as a sheet read whole would be.
  EXPECT_EQ(textures().addImageParked("sheet.pvr.ccz"), sheet);
  test::writeFile(dir / "other.pvr.ccz", "damaged");
  EXPECT_EQ(textures().addImageParked("other.pvr.ccz"), nullptr);
}

// A picture whose header gives no size (a BMP) cannot wait parked: it is read whole at once,
// as addImage reads it, and draws.
TEST_F(TextureMemoryTest, APictureWithoutASizeInItsHeaderIsReadAtOnce) {
  SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(red, nullptr);
  SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, kRed.r, kRed.g, kRed.b, kRed.a));
  ASSERT_EQ(SDL_SaveBMP(red, (dir / "pic.bmp").c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(red);
  eng::Texture* pic = textures().addImageParked("pic.bmp");
  ASSERT_NE(pic, nullptr);
  EXPECT_FALSE(pic->isParked());
  EXPECT_EQ(pic->getPixelsWide(), 16);
  EXPECT_EQ(pic->getPixelsHigh(), 16);
  EXPECT_NE(pic->getPixels(), nullptr);
  show(pic, scene);
  frame();
  EXPECT_TRUE(near(at(18, 18), kRed));
}

// A picture kept at the width it fills on the screen measures and draws as the whole one,
// holds the bytes of its kept size, and is read again at a new width when asked.
TEST_F(TextureMemoryTest, APictureKeptNarrowerMeasuresAsItselfAndDrawsTheSame) {
  ASSERT_TRUE(
      test::writePng(dir / "wide.png", 64, 32, {{0, 0, 32, 32, kRed}, {32, 0, 32, 32, kBlue}}));
  eng::Texture* wide = textures().addImageParked("wide.png", 16);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->getPixelsWide(), 64);
  EXPECT_EQ(wide->getPixelsHigh(), 32);
  EXPECT_EQ(wide->getStoredWidth(), 16);
  EXPECT_EQ(wide->getStoredHeight(), 8);
  const size_t before = eng::Texture::memoryInUse().rendererBytes;
  eng::Sprite* s = eng::Sprite::createWithTexture(wide);
  s->setAnchorPoint({0, 0});
  s->setPosition(10, 10);
  s->setScale(0.5f);  // 32 × 16 points, 16 of the left half red, the rest blue
  scene->addChild(s);
  frame();
  EXPECT_EQ(eng::Texture::memoryInUse().rendererBytes, before + 16 * 8 * 4);
  EXPECT_TRUE(near(at(14, 18), kRed));
  EXPECT_TRUE(near(at(36, 18), kBlue));
  // A frame of the right half, by the whole picture's pixels.
  s->setTextureRect({{32, 0}, {32, 32}});
  frame();
  EXPECT_TRUE(near(at(14, 18), kBlue));

  wide->setStoredWidth(48);
  EXPECT_TRUE(wide->isParked());
  frame();
  EXPECT_EQ(eng::Texture::memoryInUse().rendererBytes, before + 48 * 24 * 4);
  EXPECT_TRUE(near(at(14, 18), kBlue));
}

// A picture too large to hold whole beside the renderer's copy goes to the renderer a band of
// rows at a time, when first drawn: no worker reads it ahead. It draws as any other, and a
// file damaged since is named once and draws nothing. PNG and JPEG alike.
class LargePictureTest : public TextureMemoryTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(LargePictureTest, GoesToTheRendererInBands) {
  constexpr int kSide = 1100;  // 4.6 MB of RGBA, over the banded threshold
  static_assert(size_t{kSide} * kSide * 4 > eng::Texture::kBandedBytes);
  const std::string name = GetParam();
  const std::vector<test::Patch> halves = {{0, 0, kSide / 2, kSide, kRed},
                                           {kSide / 2, 0, kSide / 2, kSide, kBlue}};
  if (name.ends_with(".png")) {
    ASSERT_TRUE(test::writePng(dir / name, kSide, kSide, halves));
  } else {
    const std::vector<uint8_t> jpeg = test::jpegBytes(kSide, kSide, halves);
    ASSERT_FALSE(jpeg.empty());
    test::writeFile(dir / name, std::string(jpeg.begin(), jpeg.end()));
  }
  eng::Texture* large = textures().addImageParked(name);
  ASSERT_NE(large, nullptr);
  large->prefetch();
  eng::Texture::startPrefetches();
  EXPECT_TRUE(large->isParked()) << "not read ahead whole";
  eng::Sprite* s = show(large, scene);  // 16 × 16 points at (10, 10)
  frame();
  EXPECT_EQ(large->getPixels(), nullptr);
  EXPECT_TRUE(near(at(12, 18), kRed, 8));
  EXPECT_TRUE(near(at(24, 18), kBlue, 8));

  test::writeFile(dir / name, "damaged");
  test::LogCapture log;
  loseRenderer();
  frame();
  frame();
  EXPECT_TRUE(near(at(12, 18), kBlack));
  ASSERT_EQ(log.warnings().size(), 1u);
  EXPECT_NE(log.warnings()[0].message.find(name), std::string::npos) << log.warnings()[0].message;
  s->removeFromParent();
}

INSTANTIATE_TEST_SUITE_P(Files, LargePictureTest, ::testing::Values("large.png", "large.jpg"),
                         [](const auto& info) {
                           return std::string(info.param).ends_with(".png") ? "Png" : "Jpeg";
                         });

TEST_F(TextureMemoryTest, PicturesDecodedOnTheWorkersComeOutAsDecodedHere) {
  std::filesystem::copy_file(dir / "pic.png", dir / "pic2.png");
  eng::Texture* cached = textures().addImage("pic2.png");
  test::LogCapture log;
  eng::TextureBatch batch;
  batch.start({"sheet.pvr.ccz", "missing.pvr.ccz", "pic.png", "pic2.png", "gone.png"});
  EXPECT_TRUE(batch.isStarted());
  const std::vector<eng::Texture*> got = batch.finish();
  EXPECT_FALSE(batch.isStarted());
  ASSERT_EQ(got.size(), 5u);
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[0], textures().getTextureForKey("sheet.pvr.ccz"));
  EXPECT_EQ(got[0]->getPixelsWide(), 8);
  EXPECT_EQ(got[1], nullptr);
  ASSERT_NE(got[2], nullptr);
  EXPECT_EQ(got[2]->getPixelsWide(), 16);
  EXPECT_TRUE(got[2]->isOpaque() || got[2]->hasPremultipliedAlpha());
  EXPECT_EQ(got[3], cached);
  EXPECT_EQ(got[4], nullptr);
  ASSERT_EQ(log.warnings().size(), 2u);
  EXPECT_NE(log.warnings()[0].message.find("\"missing.pvr.ccz\""), std::string::npos);
  EXPECT_NE(log.warnings()[1].message.find("\"gone.png\""), std::string::npos);
  show(got[2], scene);
  frame();
  EXPECT_TRUE(near(at(18, 18), kRed));
}

// A picture without alpha is copied rather than blended at full strength, and blended when
// faded, near its own size and far larger, reaching past the frame.
TEST_F(TextureMemoryTest, OpaquePicturesAndPicturesPastTheFrameDrawAsBefore) {
  // 200 × 160 texels without alpha: red on the left half, blue on the right.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 200, 160, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(rgb, nullptr);
  SDL_Rect left{0, 0, 100, 160}, right{100, 0, 100, 160};
  SDL_FillRect(rgb, &left, SDL_MapRGB(rgb->format, 255, 0, 0));
  SDL_FillRect(rgb, &right, SDL_MapRGB(rgb->format, 0, 0, 255));
  ASSERT_EQ(IMG_SavePNG(rgb, (dir / "halves.png").c_str()), 0);
  SDL_FreeSurface(rgb);
  eng::Texture* halves = textures().addImage("halves.png");
  ASSERT_NE(halves, nullptr);
  EXPECT_TRUE(halves->isOpaque());
  EXPECT_FALSE(textures().addImage("pic.png")->isOpaque());

  scene->addChild(solidSprite(kW, kH, {0, 255, 0, 255}, {kW / 2.f, kH / 2.f}), -1);
  eng::Sprite* big = eng::Sprite::createWithTexture(halves);
  big->setPosition(40, 64);  // the halves meet at x = 40
  scene->addChild(big);
  // Past every edge of the 96 × 128 frame: near its own size, then ten times it.
  for (float scale : {1.25f, 10.f}) {
    big->setScale(scale);
    big->setOpacity(255);
    frame();
    EXPECT_TRUE(near(at(1, 1), kRed)) << scale;
    EXPECT_TRUE(near(at(33, 64), kRed)) << scale;
    EXPECT_TRUE(near(at(47, 64), kBlue)) << scale;
    EXPECT_TRUE(near(at(94, 126), kBlue)) << scale;
    big->setOpacity(128);
    frame();
    EXPECT_TRUE(near(at(5, 64), {128, 127, 0, 255}, 4)) << scale;
  }
}

TEST(Workers, JobsRunAwayFromTheCallerAndHandBackTheirResults) {
  eng::Workers& workers = eng::Workers::getInstance();
  std::vector<std::future<int>> results;
  for (int i = 0; i < 20; ++i) results.push_back(workers.run([i] { return i * i; }));
  auto where = workers.run([] { return std::this_thread::get_id(); });
  for (int i = 0; i < 20; ++i) EXPECT_EQ(results[static_cast<size_t>(i)].get(), i * i);
  if (workers.getThreadCount() > 0)
    EXPECT_NE(where.get(), std::this_thread::get_id());
  else
    EXPECT_EQ(where.get(), std::this_thread::get_id());
}

}  // namespace
