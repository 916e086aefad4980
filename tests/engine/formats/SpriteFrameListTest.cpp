/*
 * Checks that sprite-frame lists are read, rejected and written correctly, and that a frame can be
 * cut out of a sheet. Small plist documents are put together from string helpers and handed to the
 * parser, whose result is compared field by field. A bad frame costs just that frame and leaves an
 * entry in the list's problems, while an unusable document makes the parser return false with an
 * error. The last two tests go the other way: one writes lists and parses them back, the other
 * packs pixels, unpacks them and extracts a turned frame.
 */
#include <gtest/gtest.h>

#include "FormatsTestData.h"
#include "engine/formats/PackedTexture.h"
#include "engine/formats/SpriteFrameList.h"

namespace {

// The pointer leads into list.frames, so it holds only while the list lives and its vector is
// unchanged. An absent name gives null, which the tests use to show that a frame was left out.
const eng::SpriteFrameInfo* findFrame(const eng::SpriteFrameList& list, const std::string& name) {
  for (const auto& f : list.frames) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

// Both arguments are pasted in as raw XML, so callers pass complete key and value pairs. An empty
// string leaves an empty dict, not a missing one.
std::string sheetWith(const std::string& frames, const std::string& metadata) {
  return "<plist><dict><key>frames</key><dict>" + frames + "</dict><key>metadata</key><dict>" +
         metadata + "</dict></dict></plist>";
}

// The rectangles in the bad-frame cases are chosen against this 64 x 32 size, so changing it
// changes which of them fall outside.
const char* kMeta = "<key>format</key><integer>2</integer><key>size</key><string>{64,32}</string>";

std::string frame(const std::string& name, const std::string& body) {
  return "<key>" + name + "</key><dict>" + body + "</dict>";
}

}  // namespace

TEST(SpriteFrameList, ReadsTheSheetFixture) {
  test::LogCapture log;
  eng::SpriteFrameList list;
  std::string error;
  ASSERT_TRUE(eng::parseSpriteFrameList(readFormatsFixture("sheet.plist"), list, error)) << error;
  EXPECT_EQ(list.format, 2);
  EXPECT_EQ(list.textureFileName, "play.pvr.ccz");
  EXPECT_EQ(list.realTextureFileName, "play.pvr.ccz");
  EXPECT_EQ(list.textureSize, eng::Size(256, 128));
  ASSERT_EQ(list.frames.size(), 3u);

  const auto* ball = findFrame(list, "ball_red.png");
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->rect, eng::Rect(2, 2, 60, 60));
  EXPECT_FALSE(ball->rotated);

  // Rotated: upright 100 x 40, so it covers 40 x 100 pixels of the sheet.
  const auto* button = findFrame(list, "button_play.png");
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->rotated);
  // The rectangle keeps the upright size even for a turned frame. On the sheet it covers x 64 to
  // 104 and y 2 to 102, which fits into 256 x 128.
  EXPECT_EQ(button->rect, eng::Rect(64, 2, 100, 40));
  EXPECT_EQ(button->offset, eng::Vec2(1, -2));
  EXPECT_EQ(button->originalSize, eng::Size(104, 46));

  // XML writes an ampersand as an entity, so the name has to be held in its decoded form for this
  // lookup to succeed.
  const auto* star = findFrame(list, "star&glow.png");
  ASSERT_TRUE(star);
  EXPECT_EQ(star->offset, eng::Vec2(-1.5f, 0.5f));
  EXPECT_EQ(star->originalSize, eng::Size(34, 32));

  // The frame reaching past the 256-pixel edge is named and left out.
  EXPECT_FALSE(findFrame(list, "spilled.png"));
  ASSERT_EQ(list.problems.size(), 1u);
  EXPECT_NE(list.problems[0].find("'spilled.png'"), std::string::npos);
  EXPECT_NE(list.problems[0].find("outside the 256x128 texture"), std::string::npos);
  ASSERT_EQ(log.warnings().size(), 1u);
  // The same text goes to the log and to the problems, so a caller can show it without reading the
  // log.
  EXPECT_EQ(log.warnings()[0].message, list.problems[0]);
}

TEST(SpriteFrameList, ReadsFormatThreeWithAliases) {
  test::LogCapture log;
  // The first frame claims "b.png" as an alias although a frame of that name follows. The real
  // frame has to win even though it comes later in the document, so aliases can't be settled while
  // only the earlier frames are known.
  std::string xml = sheetWith(
      frame("a.png",
            "<key>aliases</key><array><string>a_alias.png</string><string>b.png</string></array>"
            "<key>spriteOffset</key><string>{0,1}</string>"
            "<key>spriteSize</key><string>{10,20}</string>"
            "<key>spriteSourceSize</key><string>{10,22}</string>"
            "<key>textureRect</key><string>{{0,0},{10,20}}</string>"
            "<key>textureRotated</key><true/>") +
          frame("b.png", "<key>textureRect</key><string>{{30,0},{4,4}}</string>"),
      "<key>format</key><integer>3</integer><key>size</key><string>{64,32}</string>"
      "<key>textureFileName</key><string>t.pvr.ccz</string>");
  eng::SpriteFrameList list;
  std::string error;
  ASSERT_TRUE(eng::parseSpriteFrameList(xml, list, error)) << error;
  EXPECT_EQ(list.format, 3);
  ASSERT_EQ(list.frames.size(), 2u);
  const auto* a = findFrame(list, "a.png");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->rotated);
  EXPECT_EQ(a->rect, eng::Rect(0, 0, 10, 20));
  EXPECT_EQ(a->offset, eng::Vec2(0, 1));
  EXPECT_EQ(a->originalSize, eng::Size(10, 22));
  EXPECT_EQ(a->aliases, std::vector<std::string>{"a_alias.png"});
  // A frame without offset or source size is whole and centred.
  const auto* b = findFrame(list, "b.png");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->offset, eng::Vec2(0, 0));
  EXPECT_EQ(b->originalSize, eng::Size(4, 4));
  // Just the clashing alias is dropped and reported. Its owner keeps the other alias, and both
  // frames stay in the list.
  ASSERT_EQ(list.problems.size(), 1u);
  EXPECT_NE(list.problems[0].find("alias 'b.png'"), std::string::npos);
}

TEST(SpriteFrameList, BadFramesAreSkippedByName) {
  test::LogCapture log;
  // The body is the content of the bad frame's dict, and the message is a part of the problem text
  // expected for it.
  struct Case {
    std::string body;
    const char* message;
  };
  // The first three rows fail on a missing number, on trailing text and on a value that is not a
  // number. {0,10} has no width. {-1,0} crosses the left edge, and {60,0} the right one, since 60
  // + 10 = 70 is more than 64. The last three have a good rectangle, so just their other field can
  // be at fault.
  const Case cases[] = {
      {"<key>frame</key><string>{{0,0},{10}}</string>", "malformed frame rectangle"},
      {"<key>frame</key><string>{{0,0},{10,10}} x</string>", "malformed frame rectangle"},
      {"<key>frame</key><string>{{0,0},{nan,10}}</string>", "malformed frame rectangle"},
      {"<key>offset</key><string>{0,0}</string>", "has no frame rectangle"},
      {"<key>frame</key><string>{{0,0},{0,10}}</string>", "is empty"},
      {"<key>frame</key><string>{{-1,0},{10,10}}</string>", "outside the 64x32 texture"},
      {"<key>frame</key><string>{{60,0},{10,10}}</string>", "outside"},
      // Upright it would fit; turned it needs 40 rows of a 32-row texture.
      {"<key>frame</key><string>{{0,0},{40,10}}</string><key>rotated</key><true/>",
       "(rotated) lies outside"},
      {"<key>frame</key><string>{{0,0},{4,4}}</string><key>rotated</key><string>x</string>",
       "not true or false"},
      {"<key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>0,0</string>",
       "malformed offset"},
      {"<key>frame</key><string>{{0,0},{4,4}}</string><key>sourceSize</key><string>{4}</string>",
       "malformed source size"},
  };
  for (const auto& c : cases) {
    // A good frame stands before the bad one in the same sheet, which shows that the parser still
    // succeeds and keeps the neighbour.
    std::string xml =
        sheetWith(frame("good.png", "<key>frame</key><string>{{0,0},{4,4}}</string>") +
                      frame("bad.png", c.body),
                  kMeta);
    // A new list for each case keeps the counts below free of earlier problems.
    eng::SpriteFrameList list;
    std::string error;
    ASSERT_TRUE(eng::parseSpriteFrameList(xml, list, error)) << error;
    ASSERT_EQ(list.frames.size(), 1u) << c.body;
    EXPECT_EQ(list.frames[0].name, "good.png");
    ASSERT_EQ(list.problems.size(), 1u) << c.body;
    EXPECT_NE(list.problems[0].find("frame 'bad.png'"), std::string::npos);
    EXPECT_NE(list.problems[0].find(c.message), std::string::npos) << list.problems[0];
  }
}

TEST(SpriteFrameList, UnusableFilesAreRefused) {
  struct Case {
    std::string xml;
    const char* message;
  };
  // The format 1 row has a valid size, so the format alone can be refused. The {0,4} row names no
  // format, yet the size must be what the error complains about, so a missing format may not be
  // refused ahead of it.
  const Case cases[] = {
      {"<plist><array/></plist>", "top level is not a dict"},
      {"<plist><dict><key>metadata</key><dict/></dict></plist>", "no \"frames\" dict"},
      {"<plist><dict><key>frames</key><dict/></dict></plist>", "no \"metadata\" dict"},
      {sheetWith("", "<key>format</key><integer>1</integer><key>size</key><string>{4,4}</string>"),
       "unsupported sprite-frame list format 1"},
      {sheetWith("", "<key>format</key><integer>2</integer>"), "no valid texture \"size\""},
      {sheetWith("", "<key>size</key><string>{0,4}</string>"), "no valid texture \"size\""},
      {"<plist><dict>", "line 1: the document ends inside <dict>"},
  };
  for (const auto& c : cases) {
    eng::SpriteFrameList list;
    std::string error;
    EXPECT_FALSE(eng::parseSpriteFrameList(c.xml, list, error)) << c.xml;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // A refused document must not leave half-read frames behind.
    EXPECT_TRUE(list.frames.empty());
  }
}

TEST(SpriteFrameList, WriterRoundTripsBothFormats) {
  eng::SpriteFrameList list;
  list.textureFileName = "balls.pvr.ccz";
  list.textureSize = {128, 64};
  // The values are name, rectangle, turned or not, offset, untrimmed size and aliases. The second
  // frame is turned, so its 50 x 20 covers 20 x 50 pixels and stays inside the 64 rows.
  list.frames.push_back({"ball_1.png", {0, 0, 30, 31}, false, {0.5f, -1}, {32, 34}, {}});
  list.frames.push_back({"ball_2.png", {32, 0, 50, 20}, true, {0, 0}, {50, 20}, {}});
  for (int format : {2, 3}) {
    list.format = format;
    // Aliases join in for the format 3 pass only, so the format 2 pass compares empty alias lists.
    // They stay in the list afterwards, and the format 2 write below has to succeed in spite of
    // them.
    if (format == 3) list.frames[1].aliases = {"ball_2_copy.png"};
    std::string xml, error;
    ASSERT_TRUE(eng::writeSpriteFrameList(list, xml, error)) << error;
    // The two formats spell this key differently, and neither spelling with its tags is contained
    // in the other, so a match proves which one was written.
    EXPECT_NE(xml.find(format == 2 ? "<key>rotated</key>" : "<key>textureRotated</key>"),
              std::string::npos);
    eng::SpriteFrameList back;
    ASSERT_TRUE(eng::parseSpriteFrameList(xml, back, error)) << error;
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.format, format);
    EXPECT_EQ(back.textureFileName, "balls.pvr.ccz");
    EXPECT_EQ(back.textureSize, list.textureSize);
    ASSERT_EQ(back.frames.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(back.frames[i].name, list.frames[i].name);
      EXPECT_EQ(back.frames[i].rect, list.frames[i].rect);
      EXPECT_EQ(back.frames[i].rotated, list.frames[i].rotated);
      EXPECT_EQ(back.frames[i].offset, list.frames[i].offset);
      EXPECT_EQ(back.frames[i].originalSize, list.frames[i].originalSize);
      EXPECT_EQ(back.frames[i].aliases, list.frames[i].aliases);
    }
  }
  // Format 2 also states where the trimmed sprite sits in the untrimmed picture.
  list.format = 2;
  std::string xml, error;
  ASSERT_TRUE(eng::writeSpriteFrameList(list, xml, error));
  // The margins are halved and shifted by the offset. Across: (32 - 30) / 2 + 0.5 = 1.5. Down: (34
  // - 31) / 2 + 1 = 2.5, because the offset's y of -1 points up-positive while this rectangle
  // counts from the top.
  EXPECT_NE(xml.find("<string>{{1.5,2.5},{30,31}}</string>"), std::string::npos) << xml;

  // Names are keys in the written dict, so a second frame of the same name is refused.
  list.frames.push_back(list.frames[0]);
  EXPECT_FALSE(eng::writeSpriteFrameList(list, xml, error));
  EXPECT_NE(error.find("two frames are named 'ball_1.png'"), std::string::npos);
  // Without the duplicate, the unknown format is the one thing left to fail on.
  list.frames.pop_back();
  list.format = 4;
  EXPECT_FALSE(eng::writeSpriteFrameList(list, xml, error));
}

TEST(SpriteFrameList, RotatedFrameComesOutUprightFromAPackedSheet) {
  // A 3 x 2 sprite with distinct pixels, stored turned clockwise at (1, 1) of a 6 x 5 sheet.
  const int w = 3, h = 2;
  eng::RgbaImage sprite;
  sprite.width = w;
  sprite.height = h;
  // The red values run row by row: 10 11 12 on top, 13 14 15 below. No two are alike, so a
  // mirrored or wrongly turned result can't pass.
  for (int i = 0; i < w * h; ++i)
    sprite.rgba.insert(sprite.rgba.end(), {uint8_t(10 + i), 0, 0, 255});
  eng::RgbaImage sheet;
  sheet.width = 6;
  sheet.height = 5;
  sheet.rgba.assign(sheet.byteSize(), 0);
  // Turned clockwise: upright (u, v) goes to column h-1-v, row u. The top row (10 11 12) ends up
  // as the right column read downwards.
  for (int v = 0; v < h; ++v) {
    for (int u = 0; u < w; ++u) {
      // With h = 2, upright (0, 0) lands at column 2, row 1, and (2, 0) at column 2, row 3. The
      // lower row's first pixel, 13, lands at column 1, row 1.
      int sx = 1 + (h - 1 - v), sy = 1 + u;
      // Red and alpha are enough, since green and blue are zero in both images.
      sheet.rgba[(sy * 6 + sx) * 4] = sprite.rgba[(v * w + u) * 4];
      sheet.rgba[(sy * 6 + sx) * 4 + 3] = 255;
    }
  }
  EXPECT_EQ(sheet.rgba[(1 * 6 + 2) * 4], 10);  // upright top-left: top-right of the turned area
  EXPECT_EQ(sheet.rgba[(3 * 6 + 2) * 4], 12);

  const eng::TextureKey key{{1, 2, 3, 4}};
  // Encoding and decoding use the same key, and the frame is cut from the decoded copy, so the
  // pixel comparison covers the packing as well.
  auto file = eng::encodePackedTexture(sheet, key);
  eng::RgbaImage decoded;
  std::string error;
  ASSERT_TRUE(eng::decodePackedTexture(file.data(), file.size(), key, decoded, error)) << error;

  // The rectangle is given upright, 3 x 2, although the area read is 2 across and 3 down.
  eng::SpriteFrameInfo f{"turned.png", {1, 1, float(w), float(h)}, true, {}, {3, 2}, {}};
  eng::RgbaImage out;
  ASSERT_TRUE(eng::extractFrame(decoded, f, out));
  EXPECT_EQ(out.width, w);
  EXPECT_EQ(out.height, h);
  EXPECT_EQ(out.rgba, sprite.rgba);

  // An edge check with the upright width would refuse this, as 4 + 3 = 7. Being accepted shows
  // that the turned width counts: 4 + 2 = 6.
  f.rect.origin = {4, 1};  // the turned area (2 across) would end at column 6 of 6
  EXPECT_TRUE(eng::extractFrame(decoded, f, out));
  // One column further, 5 + 2 = 7 passes the edge.
  f.rect.origin = {5, 1};
  EXPECT_FALSE(eng::extractFrame(decoded, f, out));
  // A frame must start on a whole pixel, so a fractional origin is refused even though the area
  // would fit.
  f.rect.origin = {1.5f, 1};
  EXPECT_FALSE(eng::extractFrame(decoded, f, out));
}
