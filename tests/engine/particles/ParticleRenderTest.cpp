// Particle effects on screen (software renderer, one design unit per pixel): where particles
// are drawn when the emitter moves, their pictures, blending, batching, and bad files.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/support/TestPictures.h"
#include "particles/ParticleFixture.h"
#include "render/RenderFixture.h"

using eng::Color4B;
using eng::ParticleConfig;
using eng::ParticlePositionType;
using eng::ParticleSystem;

namespace {

// Opaque test colours whose channels are 0 or 255, so blending and flipped pictures show up
// clearly.
const Color4B kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255},
    kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// One still particle living long enough for the test.
ParticleConfig oneStillParticle(float size) {
  // At 1000 a second the single particle is born in the first frame. With a cap of 1 and a life of
  // 100 s no second one takes its place, so a later frame shows the same particle.
  ParticleConfig c = steadyEmitter(1, 1000, 100, -1);
  c.startParticleSize = c.finishParticleSize = size;
  return c;
}

class ParticleRenderTest : public RenderTest {
 protected:
  // Without a parent the effect goes straight into the scene. `at` is in the parent's coordinates.
  ParticleSystem* addAt(const ParticleConfig& c, eng::Vec2 at, eng::Node* parent = nullptr) {
    ParticleSystem* ps = ParticleSystem::createWithConfig(c);
    ps->setPosition(at);
    (parent ? parent : scene)->addChild(ps);
    return ps;
  }
  // Tolerance 0, so even one faintly tinted pixel counts as drawn.
  bool canvasIsBlack() {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (!near(canvas->pixelAt(x, y), kBlack, 0)) return false;
    return true;
  }
  // Makes a private folder the only search path and seeds the random numbers for the length of a
  // test.
  ParticleFiles files;
};

struct MoveCase {
  const char* name;
  ParticlePositionType type;
  bool moveParent;  // else the emitter itself moves
  float drawnX;     // where the particle born at x 20 is drawn afterwards
};

class ParticlePositionTypeTest : public ParticleRenderTest,
                                 public ::testing::WithParamInterface<MoveCase> {};

// The emitter starts at (20, 60) on screen, and both kinds of move bring it to (60, 60): the
// holder goes there, or the emitter shifts by 40 inside the holder. The particle is then drawn at
// x 20 or x 60, depending on which space it was kept in.
TEST_P(ParticlePositionTypeTest, ParticlesStayOrFollowAsTheirPositionTypeSays) {
  const MoveCase& m = GetParam();
  eng::Node* holder = eng::Node::create();
  holder->setPosition(20, 60);
  scene->addChild(holder);
  ParticleConfig c = oneStillParticle(10);
  c.positionType = m.type;
  ParticleSystem* ps = addAt(c, {0, 0}, holder);
  // A plain white texture gives the particle a solid body in place of the soft dot.
  ps->setTexture(solid(4, 4, kWhite));
  frame();
  // The birth has to happen before the move; otherwise the particle would be born at the new place
  // and the types could not be told apart.
  ASSERT_TRUE(near(at(20, 60), kWhite)) << "born where the emitter stands";

  if (m.moveParent)
    holder->setPosition(60, 60);
  else
    ps->setPosition(40, 0);
  frame();
  // The place where the particle must not be: 60 when 20 is expected, otherwise 20. Checking it
  // rules out a particle drawn at both.
  const float other = m.drawnX == 20 ? 60 : 20;
  EXPECT_TRUE(near(at(m.drawnX, 60), kWhite));
  EXPECT_TRUE(near(at(other, 60), kBlack));
}

// Free ignores both moves, Relative follows the parent alone, and Grouped follows both. The names
// become parts of test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Moves, ParticlePositionTypeTest,
    ::testing::Values(
        MoveCase{"FreeStaysWhenTheParentMoves", ParticlePositionType::Free, true, 20},
        MoveCase{"FreeStaysWhenTheEmitterMoves", ParticlePositionType::Free, false, 20},
        MoveCase{"RelativeFollowsTheParent", ParticlePositionType::Relative, true, 60},
        MoveCase{"RelativeStaysInTheParentWhenTheEmitterMoves", ParticlePositionType::Relative,
                 false, 20},
        MoveCase{"GroupedFollowsTheParent", ParticlePositionType::Grouped, true, 60},
        MoveCase{"GroupedFollowsTheEmitter", ParticlePositionType::Grouped, false, 60}),
    [](const auto& info) { return std::string(info.param.name); });

struct PictureCase {
  const char* name;
  // Runs inside the test rather than when the cases are listed, because it needs the test's own
  // folder to write into.
  std::function<void(ParticleConfig&, ParticleFiles&)> setUp;
  Color4B top, bottom;  // the upper and lower part of the drawn particle
};

class ParticlePictureTest : public ParticleRenderTest,
                            public ::testing::WithParamInterface<PictureCase> {};

// 8 × 8: blue rows on top, green below.
std::vector<test::Patch> blueOverGreen() {
  // Picture rows count from the top, while y on the screen grows upwards, so blue belongs at the
  // higher y.
  return {{0, 0, 8, 4, kBlue}, {0, 4, 8, 4, kGreen}};
}

// A particle 20 across at (48, 64) spans y 54..74 and its two colours meet at 64. The samples at
// 70 and 58 lie 6 units to either side of that edge.
TEST_P(ParticlePictureTest, ParticlesShowTheirPicture) {
  ParticleConfig c = oneStillParticle(20);
  GetParam().setUp(c, files);
  addAt(c, {48, 64});
  frame();
  EXPECT_TRUE(near(at(48, 70), GetParam().top));
  EXPECT_TRUE(near(at(48, 58), GetParam().bottom));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ParticlePictureTest,
    ::testing::Values(
        PictureCase{"FileByName",
                    [](ParticleConfig& c, ParticleFiles& f) {
                      ASSERT_TRUE(test::writePng(f.path("spark.png"), 8, 8, {{0, 0, 8, 8, kRed}}));
                      c.textureFileName = "spark.png";
                    },
                    kRed, kRed},
        PictureCase{"CarriedInTheFile",
                    [](ParticleConfig& c, ParticleFiles&) {
                      // There is no such file, so the colours can come only from the picture
                      // carried in the config.
                      c.textureFileName = "not-shipped.png";
                      c.textureImageData =
                          eng::encodeParticleTexture(test::pngBytes(8, 8, blueOverGreen()));
                    },
                    kBlue, kGreen},
        PictureCase{"CarriedUpsideDown",
                    [](ParticleConfig& c, ParticleFiles&) {
                      c.textureImageData =
                          eng::encodeParticleTexture(test::pngBytes(8, 8, blueOverGreen()));
                      // Turns the rows over: the same picture as in the case before now shows
                      // green above blue.
                      c.yCoordFlipped = true;
                    },
                    kGreen, kBlue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleRenderTest, PictureInTheFilesOwnFolderIsFound) {
  // Only the folder of the effect holds "ring.png"; the search path is its parent.
  ParticleConfig c = oneStillParticle(20);
  c.textureFileName = "ring.png";
  files.write("fx/ring.plist", c);
  ASSERT_TRUE(test::writePng(files.path("fx/ring.png"), 8, 8, {{0, 0, 8, 8, kBlue}}));
  ParticleSystem* ps = ParticleSystem::create("fx/ring.plist");
  // Set after loading, since `create` places the effect at the source position given in its file.
  ps->setPosition(48, 64);
  scene->addChild(ps);
  frame();
  EXPECT_TRUE(near(at(48, 64), kBlue));
}

TEST_F(ParticleRenderTest, MissingPictureDrawsASoftDotAndSaysWhichFile) {
  // Capturing starts before the effect is made, so that a warning given during creation is heard
  // as well.
  test::LogCapture log;
  ParticleConfig c = oneStillParticle(40);
  c.textureFileName = "nowhere.png";
  ParticleSystem* ps = addAt(c, {48, 64});
  frame();
  // Compares texture pointers: an effect whose picture is missing shares its dot with one that
  // never named a picture.
  EXPECT_EQ(ps->getTexture(),
            eng::ParticleSystem::createWithConfig(oneStillParticle(1))->getTexture())
      << "one dot for every effect without a picture";
  // At size 40 the dot has a radius of 20, so the points 16 and 21 to the right of the centre lie
  // just inside and just outside it.
  eng::Color4B centre = at(48, 64), rim = at(48 + 16, 64), outside = at(48 + 21, 64);
  EXPECT_TRUE(near(centre, kWhite, 8));
  EXPECT_GT(rim.r, 0);
  EXPECT_LT(rim.r, centre.r / 2) << "fades towards its edge";
  EXPECT_TRUE(near(outside, kBlack, 0));
  bool named = false;
  for (const auto& l : log.warnings()) named |= l.message.find("nowhere.png") != std::string::npos;
  EXPECT_TRUE(named);
}

struct BlendCase {
  const char* name;
  // In the expected colours the particle counts by its alpha. With 771 the ground counts by the
  // rest: 255 * 0.5 + 100 * 0.5 = 177.5, about 178. With 1 the ground stays whole: 127.5 + 100 =
  // 227.5, about 228, and a full red stops at 255.
  int blendDestination;
  float alpha;
  Color4B expected;  // a red particle over grey (100, 100, 100)
};

class ParticleBlendTest : public ParticleRenderTest,
                          public ::testing::WithParamInterface<BlendCase> {};

TEST_P(ParticleBlendTest, BlendFunctionChoosesNormalOrAdditive) {
  // Covers the whole canvas at z-order -1, beneath the particle, so there is a known colour to
  // blend with.
  eng::Sprite* ground = solidSprite(kW, kH, {100, 100, 100, 255}, {kW / 2.f, kH / 2.f});
  scene->addChild(ground, -1);
  ParticleConfig c = oneStillParticle(20);
  c.blendFuncSource = 770;
  c.blendFuncDestination = GetParam().blendDestination;
  c.startColor = c.finishColor = {1, 0, 0, GetParam().alpha};
  ParticleSystem* ps = addAt(c, {48, 64});
  // White leaves the configured colour unchanged, so the result depends on the blend function and
  // alpha alone.
  ps->setTexture(solid(4, 4, kWhite));
  frame();
  EXPECT_TRUE(near(at(48, 64), GetParam().expected, 4));
  // Well outside the particle, which covers x 38..58: the ground there keeps its colour.
  EXPECT_TRUE(near(at(10, 10), {100, 100, 100, 255}));
}

INSTANTIATE_TEST_SUITE_P(Blends, ParticleBlendTest,
                         ::testing::Values(BlendCase{"Normal", 771, 1, {255, 0, 0, 255}},
                                           BlendCase{"NormalHalf", 771, 0.5f, {178, 50, 50, 255}},
                                           BlendCase{"Additive", 1, 1, {255, 100, 100, 255}},
                                           BlendCase{
                                               "AdditiveHalf", 1, 0.5f, {228, 100, 100, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleRenderTest, EveryParticleOfAnEffectGoesOutInOneBatch) {
  // A frame of 1/60 s brings 1000 / 60 = 16.7 births, of which 16 are whole. The second frame
  // would pass 30 and is held at the maximum.
  ParticleConfig c = steadyEmitter(30, 1000, 10, -1);
  c.sourcePositionVariance = {40, 50};
  ParticleSystem* ps = addAt(c, {48, 64});
  frame();
  ASSERT_EQ(ps->getParticleCount(), 16) << "1000 a second: 16 in the first frame";
  frame();
  ASSERT_EQ(ps->getParticleCount(), 30);
  // The effect is alone in the scene, so the frame's totals are its own: one quad for a particle
  // and a single draw call for the lot.
  EXPECT_EQ(canvas->getRenderer().getLastFrameStats().quads, 30);
  EXPECT_EQ(canvas->getRenderer().getLastFrameStats().drawCalls, 1);
}

struct BadFile {
  const char* name;
  const char* file;
  const char* text;  // null: the file is not there
};

class BadParticleFileTest : public ParticleRenderTest,
                            public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadParticleFileTest, IsReportedByNameAndDrawsNothing) {
  const BadFile& bad = GetParam();
  if (bad.text) files.write(bad.file, bad.text);
  test::LogCapture log;
  ParticleSystem* ps = ParticleSystem::create(bad.file);
  // A bad file still yields an object, so callers can position it and add it without a null check.
  ASSERT_NE(ps, nullptr);
  ps->setPosition(48, 64);
  // Keeps the effect in the scene, which is what holds it alive for the raw pointer used below.
  ps->setAutoRemoveOnFinish(false);
  scene->addChild(ps);
  driver.step(30);
  EXPECT_FALSE(ps->isLoaded());
  EXPECT_FALSE(ps->isActive());
  EXPECT_EQ(ps->getParticleCount(), 0);
  EXPECT_TRUE(canvasIsBlack());
  bool named = false;
  // The capture holds more than one level; here only an error that names the file will do.
  for (const auto& l : log.warnings())
    named |= l.level == eng::LogLevel::Error && l.message.find(bad.file) != std::string::npos;
  EXPECT_TRUE(named);
  ps->resetSystem();  // still nothing to run
  driver.step();
  EXPECT_FALSE(ps->isActive());
}

// The cases fail at different depths: no file, text that breaks off inside a tag, a well-formed
// list without emitter values, a root that is not a dictionary, and bytes that are no list at all.
INSTANTIATE_TEST_SUITE_P(
    Files, BadParticleFileTest,
    ::testing::Values(BadFile{"Missing", "absent.plist", nullptr},
                      BadFile{"CutOff", "cut.plist", "<plist><dict><key>maxParticles</key><int"},
                      BadFile{"NoEmitter", "notes.plist",
                              "<plist><dict><key>title</key><string>hi</string></dict></plist>"},
                      BadFile{"NotADict", "list.plist",
                              "<plist><array><integer>3</integer></array></plist>"},
                      BadFile{"Binary", "noise.plist", "\x89PNG\r\n\x1a\n\x01\x02"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
