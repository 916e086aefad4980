// The generated resource tree against the inventory: sheets, atlases, names, and repeatability.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <unistd.h>

#include "core/Canvas.h"
#include "core/Inventory.h"
#include "engine/armature/ArmatureJson.h"
#include "engine/formats/PackedTexture.h"
#include "engine/formats/ParticleConfig.h"
#include "engine/formats/SpriteFrameList.h"
#include "engine/formats/TextureKeyDefault.h"
#include "out/Generator.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// A file that cannot be opened gives an empty string, so the failure shows up in whatever parses
// the result.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The environment variable, when set, points the tests at another tree than the one in the build
// folder.
fs::path resourceRoot() {
  if (const char* env = std::getenv("LUM_RESOURCES")) return env;
  return fs::path(LUM_BINARY_DIR) / "res";
}

// Replaces a leading "<set>", five characters long, with the name of the set:
// "<set>/packedTexture" becomes "xhdpi/packedTexture". A folder without it is shared by the sets
// and returned as it is.
std::string folderFor(const Entry& e, const char* set) {
  std::string f = e.folder;
  if (f.rfind("<set>", 0) == 0) f = std::string(set) + f.substr(5);
  return f;
}

// In whole pixels of the page; x + w and y + h are one past the last pixel.
struct FrameRect {
  int x, y, w, h;
};

// Reads a sprite-frame list with the game's reader: the page size and every frame by name.
bool readSheet(const fs::path& plist, int* pageW, int* pageH,
               std::map<std::string, FrameRect>* frames, std::string* texture, std::string* error) {
  eng::SpriteFrameList list;
  if (!eng::parseSpriteFrameList(readFile(plist), list, *error)) return false;
  // The reader can succeed and still list problems. The tests accept none and pass on the first as
  // the error.
  if (!list.problems.empty()) {
    *error = list.problems.front();
    return false;
  }
  *pageW = static_cast<int>(list.textureSize.width);
  *pageH = static_cast<int>(list.textureSize.height);
  *texture = list.textureFileName;
  // Frames are added to what the map already holds, so a caller that wants one sheet alone passes
  // an empty map.
  for (const auto& f : list.frames)
    (*frames)[f.name] = FrameRect{int(f.rect.origin.x), int(f.rect.origin.y),
                                  int(f.rect.size.width), int(f.rect.size.height)};
  return true;
}

// The pixel size of a page: a packed texture is opened with the game's key, a PNG read from its
// header.
bool pageSize(const fs::path& file, int* w, int* h, std::string* error) {
  // The extension chooses the way. A PNG's header is enough, while a packed page has to be decoded
  // in full before its size is known.
  if (file.extension() == ".png") return readPngSize(file.string(), w, h);
  std::string bytes = readFile(file);
  eng::RgbaImage image;
  if (!eng::decodePackedTexture(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                eng::defaultTextureKey(), image, *error))
    return false;
  // Recorded as a failure without stopping, so the caller still gets the size to compare.
  EXPECT_TRUE(image.premultiplied) << file;
  *w = image.width;
  *h = image.height;
  return true;
}

// Loads the inventory once for all the tests of the suite, which only read it. It is static
// because googletest makes a new fixture object for each test.
class AssetTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(loadInventory(std::string(LUM_ASSET_SOURCE_DIR) + "/inventory.json", &inv, &error))
        << error;
    // Without a built tree the tests would fail file by file; this says once what has to be built.
    ASSERT_TRUE(fs::exists(resourceRoot() / "xxhdpi"))
        << "no resource tree at " << resourceRoot() << " (build the 'assets' target)";
  }
  static Inventory inv;
};
Inventory AssetTree::inv;

// Compares three sources for each sheet of each set: the frame list, the page it belongs to, and
// the inventory. The list's page size must match the real page, and each frame must have the
// inventory's size at the set's scale.
TEST_F(AssetTree, EverySheetFrameLiesInsideItsPageWithoutOverlap) {
  for (const auto& set : kResourceSets) {
    for (const auto& sheet : inv.sheets) {
      SCOPED_TRACE(std::string(set.name) + " " + sheet);
      fs::path dir = resourceRoot() / set.name / "packedTexture";
      int pw = 0, ph = 0, iw = 0, ih = 0;
      std::map<std::string, FrameRect> frames;
      std::string texture, error;
      ASSERT_TRUE(readSheet(dir / (sheet + ".plist"), &pw, &ph, &frames, &texture, &error))
          << error;
      EXPECT_EQ(texture, sheet + ".pvr.ccz");
      ASSERT_TRUE(pageSize(dir / texture, &iw, &ih, &error)) << texture << ": " << error;
      EXPECT_EQ(iw, pw);
      EXPECT_EQ(ih, ph);
      // Frames already checked. Each new frame is compared with these alone, so every pair is
      // tested once.
      std::vector<FrameRect> rects;
      for (const Entry* e : inv.framesOf(sheet)) {
        auto it = frames.find(e->name);
        ASSERT_NE(it, frames.end()) << e->name << " missing from " << sheet;
        const FrameRect& r = it->second;
        EXPECT_GE(r.x, 0) << e->name;
        EXPECT_GE(r.y, 0) << e->name;
        EXPECT_LE(r.x + r.w, pw) << e->name;
        EXPECT_LE(r.y + r.h, ph) << e->name;
        // Halves round up and nothing shrinks to zero: at scale 0.5 a width of 35 gives 18, and a
        // width of 1 still gives 1. The 1L matches the long that lround returns, as std::max needs
        // both arguments to be of one type.
        EXPECT_EQ(r.w, std::max(1L, std::lround(e->w * set.scale))) << e->name;
        EXPECT_EQ(r.h, std::max(1L, std::lround(e->h * set.scale))) << e->name;
        for (const FrameRect& o : rects) {
          // Two rectangles are apart when one ends before the other begins in either direction.
          // Frames that touch pass: one covering columns 0 to 9 ends at 10, where the next may
          // start.
          bool apart = r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y;
          EXPECT_TRUE(apart) << e->name << " overlaps another frame";
        }
        rects.push_back(r);
      }
      // Each inventory name was found above, so equal counts mean that the sheet holds no frame
      // beyond them.
      EXPECT_EQ(frames.size(), inv.framesOf(sheet).size()) << "frames the inventory does not name";
    }
  }
}

// Alpha of an ARGB32 image at (x, y).
int alphaAt(cairo_surface_t* img, int x, int y) {
  // Rows are reached through cairo's stride, which may be larger than four bytes per pixel times
  // the width.
  const unsigned char* row = cairo_image_surface_get_data(img) +
                             static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(img);
  // ARGB32 pixels are 32-bit numbers in the machine's own byte order, so reading one whole and
  // shifting finds the alpha on any machine. memcpy does this without casting the byte pointer.
  uint32_t px;
  std::memcpy(&px, row + static_cast<ptrdiff_t>(x) * 4, 4);
  return static_cast<int>(px >> 24);
}

// The game cuts each glyph as its design size times the set's scale, so every set holds every
// atlas with glyphs of exactly that many pixels, in the same cells as the full-size copy.
TEST_F(AssetTree, EveryAtlasIsInBothSetsWithGlyphsOfTheSetsScale) {
  // Glyph count and first character of each atlas. In ASCII "/" comes just before "0", so the
  // eleven glyphs of number_play_target.png run from "/" to "9".
  const std::map<std::string, std::pair<int, std::string>> expected = {
      {"number_score.png", {10, "0"}},
      {"number_shooter.png", {10, "0"}},
      {"number_vortex_bomb.png", {10, "0"}},
      {"number_play_target.png", {11, "/"}}};
  auto atlases = inv.ofKind("atlas");
  // With equal counts and each name looked up below, the inventory can neither lack an atlas nor
  // have one too many.
  EXPECT_EQ(atlases.size(), expected.size());
  for (const Entry* e : atlases) {
    SCOPED_TRACE(e->name);
    auto want = expected.find(e->name);
    ASSERT_NE(want, expected.end());
    EXPECT_EQ(e->glyphCount, want->second.first);
    EXPECT_EQ(e->firstChar, want->second.second);
    // An atlas is a single row of glyphs of equal width, which is what lets the loops below find
    // glyph g at g * gw.
    EXPECT_EQ(e->w, e->glyphW * e->glyphCount);
    EXPECT_EQ(e->h, e->glyphH);
    // No shared copy is left where the game would still find it.
    EXPECT_FALSE(fs::exists(resourceRoot() / "numbers" / e->name));

    // Both sets' images stay open until the glyphs have been compared, then are released together.
    std::map<std::string, cairo_surface_t*> images;
    for (const auto& set : kResourceSets) {
      SCOPED_TRACE(set.name);
      const fs::path file = resourceRoot() / folderFor(*e, set.name) / e->name;
      EXPECT_EQ(folderFor(*e, set.name), set.name);
      int w = 0, h = 0;
      ASSERT_TRUE(readPngSize(file.string(), &w, &h)) << file;
      // The cast drops any fraction and the checks below compare with the uncut product, so a
      // glyph width of 35 at half scale, 17 against 17.5, would fail.
      const int gw = static_cast<int>(e->glyphW * set.scale);
      const int gh = static_cast<int>(e->glyphH * set.scale);
      EXPECT_EQ(gw, e->glyphW * set.scale) << "glyph is whole pixels";
      EXPECT_EQ(gh, e->glyphH * set.scale) << "glyph is whole pixels";
      EXPECT_EQ(w, gw * e->glyphCount);
      EXPECT_EQ(h, gh);
      cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
      images[set.name] = img;
      ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS) << file;
      ASSERT_EQ(cairo_image_surface_get_format(img), CAIRO_FORMAT_ARGB32) << file;
    }
    // Each half-size glyph is the full-size one at half scale: it differs little from the
    // 2 × 2 pixel averages of the full-size copy, cell by cell.
    cairo_surface_t* half = images["xhdpi"];
    cairo_surface_t* full = images["xxhdpi"];
    // The size of a glyph in the half-size copy. Pixel (x, y) there covers the four pixels from
    // (2x, 2y) in the full-size one.
    const int gw = e->glyphW / 2, gh = e->glyphH / 2;
    for (int g = 0; g < e->glyphCount; ++g) {
      SCOPED_TRACE("glyph " + std::to_string(g));
      // diff adds up how far each pixel is from its average and ink how much is drawn, so the
      // tolerance grows with the glyph.
      long diff = 0, ink = 0;
      for (int y = 0; y < gh; ++y)
        for (int x = g * gw; x < (g + 1) * gw; ++x) {
          int box = (alphaAt(full, 2 * x, 2 * y) + alphaAt(full, 2 * x + 1, 2 * y) +
                     alphaAt(full, 2 * x, 2 * y + 1) + alphaAt(full, 2 * x + 1, 2 * y + 1)) /
                    4;
          int a = alphaAt(half, x, y);
          diff += std::abs(a - box);
          ink += a;
        }
      // The glyph must average more than one eighth of full alpha: a 17 x 22 glyph needs an ink
      // above 255 * 374 / 8 = 11921. This catches blank cells.
      EXPECT_GT(ink, 255L * gw * gh / 8) << "the glyph is drawn";
      // Together the differences must stay under a fifth of the ink. That leaves room for another
      // way of scaling, but a wrong or shifted glyph adds up to much more.
      EXPECT_LT(diff, ink / 5) << "the glyph matches the full-size one";
    }
    for (auto& [name, img] : images) cairo_surface_destroy(img);
  }
}

// Entries split by kind. Sounds, fonts and particles exist once for the whole tree and are
// finished before the loop over the sets; the other kinds are looked for in each set.
TEST_F(AssetTree, EveryInventoryNameExistsInTheTree) {
#if __has_include("../../tools/assetgen/sound/SoundGen.h")
  const bool soundsMade = true;
#else
  const bool soundsMade = false;  // the sound half is not part of this build yet
#endif
  std::vector<std::string> pending;
  for (const Entry& e : inv.entries) {
    SCOPED_TRACE(e.name);
    // A pending entry must still have its files. Only the check of an armature's description,
    // further down, is left out for it.
    if (!e.pending.empty()) pending.push_back(e.name + " (" + e.pending + ")");
    if (e.kind == "sound" || e.kind == "music") {
      if (soundsMade) {
        // The game plays a name as given or, when only that exists, its stem as ".ogg" or ".wav".
        fs::path named = resourceRoot() / e.folder / e.name;
        // replace_extension changes the path it is called on, so each try works on a copy.
        bool found = fs::exists(named) || fs::exists(fs::path(named).replace_extension(".ogg")) ||
                     fs::exists(fs::path(named).replace_extension(".wav"));
        EXPECT_TRUE(found) << named;
      }
      continue;
    }
    if (e.kind == "font" || e.kind == "particle") {
      // Fonts lie at the root of the tree, whatever folder their entry gives.
      fs::path p = resourceRoot() / (e.kind == "font" ? "" : e.folder) / e.name;
      ASSERT_TRUE(fs::exists(p)) << p;
      EXPECT_GT(fs::file_size(p), 0u);
      if (e.kind == "particle") {
        eng::ParticleConfig config;
        std::string error;
        ASSERT_TRUE(eng::parseParticleConfig(readFile(p), config, error)) << error;
        // The streamed message is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(config.warnings.empty()) << config.warnings.front();
        EXPECT_GT(config.maxParticles, 0);
        // A particle's texture is given twice, as a file beside the configuration and as data
        // embedded in it; both must be usable.
        EXPECT_TRUE(fs::exists(resourceRoot() / e.folder / config.textureFileName))
            << config.textureFileName;
        std::vector<uint8_t> png;
        EXPECT_TRUE(eng::decodeParticleTexture(config.textureImageData, png, error)) << error;
      }
      continue;
    }
    for (const auto& set : kResourceSets) {
      fs::path dir = resourceRoot() / folderFor(e, set.name);
      // A kind without a branch here, such as "frame", passes through unchecked; frames are looked
      // up on their sheets by the sheet test.
      if (e.kind == "picture" || e.kind == "atlas" || e.kind == "sheet-frames") {
        EXPECT_TRUE(fs::exists(dir / e.name)) << dir / e.name;
      } else if (e.kind == "sheet-texture") {
        EXPECT_TRUE(fs::exists(dir / e.name)) << dir / e.name;
      } else if (e.kind == "armature") {
        // The three files in fixed order: the first atlas's texture, its frame list, and the
        // description of the armature.
        ASSERT_EQ(e.files.size(), 3u);
        int pw = 0, ph = 0;
        std::map<std::string, FrameRect> frames;
        std::string texture, error;
        ASSERT_TRUE(readSheet(dir / e.files[1], &pw, &ph, &frames, &texture, &error)) << error;
        EXPECT_EQ(texture, e.files[0]);
        EXPECT_TRUE(fs::exists(dir / e.files[0]));
        // Each part lies in the atlas it names, and only there.
        std::map<std::string, std::map<std::string, FrameRect>> atlases{{e.name + "0", frames}};
        std::vector<std::string> further;  // in the order of the parts
        for (const auto& part : e.parts) {
          const std::string stem = atlasStem(e.name, part);
          // Several parts may share an atlas. Each list is read once, and further names each extra
          // atlas once.
          if (atlases.count(stem)) continue;
          further.push_back(stem);
          std::string atlasTexture;
          ASSERT_TRUE(
              readSheet(dir / (stem + ".plist"), &pw, &ph, &atlases[stem], &atlasTexture, &error))
              << error;
          EXPECT_EQ(atlasTexture, stem + ".png");
          EXPECT_TRUE(fs::exists(dir / atlasTexture));
        }
        // Every part is looked up in every atlas, so a part drawn into a second atlas as well
        // fails just as a missing one does.
        for (const auto& part : e.parts)
          for (const auto& [stem, atlasFrames] : atlases)
            EXPECT_EQ(atlasFrames.count(e.name + "/" + part.name + ".png"),
                      stem == atlasStem(e.name, part) ? 1u : 0u)
                << part.name << " in " << stem;
        // A bone may show a part from any of the armature's atlases, so their frames are merged
        // before the displays are looked up.
        for (const auto& [stem, atlasFrames] : atlases)
          frames.insert(atlasFrames.begin(), atlasFrames.end());
        if (e.pending.empty()) {
          // The description reads back with the engine's reader, plays every index the game
          // asks for, and shows only frames of its own sheet.
          std::string why;
          auto rig = eng::readArmatureJson(readFile(dir / e.files[2]), e.files[2], why);
          ASSERT_TRUE(rig.has_value()) << why;
          EXPECT_EQ(rig->animations.size(), e.animations.size());
          // The order counts too: the description must list the further atlases as the parts first
          // name them.
          EXPECT_EQ(rig->atlases, further) << "the description names the further atlases";
          for (const auto& bone : rig->bones)
            for (const auto& shown : bone.displays)
              EXPECT_TRUE(frames.count(shown)) << bone.name << " shows " << shown;
        }
      }
    }
  }
  // The pending list is part of the record, so what is still missing stays visible.
  for (const auto& p : pending) RecordProperty("pending", p);
}

// Runs the generator for a few parts into a fresh folder and returns every file's bytes.
std::map<std::string, std::string> generateSample(const fs::path& dir, int threads) {
  // Files left from an earlier run would otherwise be collected as if this one had written them.
  fs::remove_all(dir);
  GenOptions opt;
  opt.outDir = dir.string();
  opt.assetDir = LUM_ASSET_SOURCE_DIR;
  opt.threads = threads;
  // A small choice covering different kinds of output, to keep the two runs short.
  opt.only = {"ui2",           "ballEffect", "number_score.png", "BucketEffect.plist", "guide",
              "game_bg_0.jpg", "font"};
  std::string error;
  EXPECT_TRUE(generate(opt, &error)) << error;
  std::map<std::string, std::string> files;
  // Keyed by the path below dir, so that runs into different folders can be compared name by name.
  for (const auto& f : fs::recursive_directory_iterator(dir))
    if (f.is_regular_file()) files[fs::relative(f.path(), dir).string()] = readFile(f.path());
  return files;
}

// One run uses four threads and the other a single one, so the order in which the work finishes
// may not show in the files. The process id in the folder name keeps test programs running side by
// side apart.
TEST(AssetGenerator, SameInputsGiveTheSameBytes) {
  fs::path base = fs::temp_directory_path() / ("assetgen_det_" + std::to_string(::getpid()));
  auto a = generateSample(base / "a", 4);
  auto b = generateSample(base / "b", 1);
  // The bytes are already in memory, so the folders can go before any check ends the test.
  fs::remove_all(base);
  // Two runs that wrote nothing would also be equal; this rules that out.
  ASSERT_GE(a.size(), 12u);  // pages and lists of both sets, a picture, an atlas, a particle file
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, bytes] : a) {
    auto it = b.find(name);
    ASSERT_NE(it, b.end()) << name;
    // Compared inside EXPECT_TRUE, so that a difference prints the file name and not the binary
    // contents.
    EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
  }
}

TEST(AssetGenerator, BadInventoryFailsWithAClearMessage) {
  // A title for the trace, the faulty inventory, and a piece of the message it must produce.
  struct Case {
    const char* what;
    const char* json;
    const char* message;
  };
  // Each inventory goes wrong in one way. Of the atlas cases, a glyph 35 wide would be 17.5 pixels
  // at half size, ten glyphs of 34 make 340 and not the 341 given, and the last gives a total size
  // without a glyph size.
  const Case cases[] = {
      {"not JSON", "{ \"sheets\": [", "not valid JSON"},
      {"no entries", "{ \"sheets\": [] }", "lacks"},
      {"frame without a drawing",
       R"({"sheets":["ui"],"entries":[{"name":"nothing_here.png","kind":"frame","sheet":"ui","size":[10,10]}]})",
       "nothing_here.png"},
      {"frame without a size",
       R"({"sheets":["ui"],"entries":[{"name":"a.png","kind":"frame","sheet":"ui"}]})",
       "has no size"},
      {"name twice",
       R"({"sheets":["ui"],"entries":[{"name":"pop_gold.png","kind":"frame","sheet":"ui","size":[64,64]},)"
       R"({"name":"pop_gold.png","kind":"frame","sheet":"ui","size":[64,64]}]})",
       "twice"},
      {"atlas glyph that is not whole pixels at half size",
       R"({"sheets":[],"entries":[{"name":"n.png","kind":"atlas","folder":"<set>",)"
       R"("glyph":[35,44],"glyphCount":10,"size":[350,44]}]})",
       "not whole pixels in the xhdpi set"},
      {"atlas not a whole number of glyphs",
       R"({"sheets":[],"entries":[{"name":"n.png","kind":"atlas","folder":"<set>",)"
       R"("glyph":[34,44],"glyphCount":10,"size":[341,44]}]})",
       "not a whole number of glyphs"},
      {"atlas without its glyph",
       R"({"sheets":[],"entries":[{"name":"n.png","kind":"atlas","folder":"<set>","size":[340,44]}]})",
       "needs a glyph size"},
  };
  fs::path base = fs::temp_directory_path() / ("assetgen_bad_" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(base);
    fs::create_directories(base / "assets" / "fonts");
    // The font the generator expects is put in place, so that the inventory is what makes the run
    // fail.
    fs::copy_file(fs::path(LUM_ASSET_SOURCE_DIR) / "fonts" / kFontSourceName,
                  base / "assets" / "fonts" / kFontSourceName);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // generate reads it.
    std::ofstream(base / "assets" / "inventory.json") << c.json;
    GenOptions opt;
    opt.outDir = (base / "out").string();
    opt.assetDir = (base / "assets").string();
    std::string error;
    EXPECT_FALSE(generate(opt, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // The inventory must be checked in full before the output folder is made, so a failed run
    // cannot leave part of a tree behind.
    EXPECT_FALSE(fs::exists(base / "out")) << "nothing is written from a bad inventory";
  }
  fs::remove_all(base);
}

}  // namespace
