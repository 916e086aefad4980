// Where a frame may draw differently from the last: the operations outside a run the two
// frames share, gathered into a few rectangles that hold every pixel they touch.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ChangedRegion.h"
#include "engine/render/DrawList.h"

namespace {

// The output's size in pixels, 329,160 in all; y grows downwards.
constexpr int kW = 390, kH = 844;

struct Box {
  float x0, y0, x1, y1;
};

// A list of textured quads, one for each box, after the clear every frame starts with.
eng::DrawList listOf(const std::vector<Box>& boxes, SDL_Color clear = {0, 0, 0, 255}) {
  eng::DrawList list;
  eng::DrawOp c;
  c.kind = eng::DrawOp::Kind::Clear;
  c.color = clear;
  list.add(c);
  for (const Box& b : boxes) {
    eng::DrawOp op;
    // A made-up handle, not a real texture: the lists are compared, not drawn. Every box has the
    // same one, so quads differ only by their corners.
    op.texture = reinterpret_cast<SDL_Texture*>(0x10);
    op.textureId = 1;
    op.blend = SDL_BLENDMODE_BLEND;
    const SDL_Color w{255, 255, 255, 255};
    const SDL_Vertex v[4] = {{{b.x0, b.y1}, w, {0, 1}},
                             {{b.x1, b.y1}, w, {1, 1}},
                             {{b.x0, b.y0}, w, {0, 0}},
                             {{b.x1, b.y0}, w, {1, 0}}};
    list.addQuad(op, v);
  }
  return list;
}

// What one comparison found. An empty result asks for no rectangles and leaves the share at 0; a
// whole one still has a rectangle, covering the output.
struct Found {
  bool whole = false, empty = false;
  std::vector<SDL_Rect> rects;
  double share = 0;
};

// Builds the region afresh for each pair of lists, with no offset between the frames, and asks for
// at most `maxRects` rectangles.
Found changes(const eng::DrawList& now, const eng::DrawList& last, size_t maxRects = 6) {
  eng::ChangedRegion region;
  region.reset(kW, kH);
  now.addChanges(last, {0, 0}, region);
  Found f;
  f.whole = region.isWhole();
  f.empty = region.isEmpty();
  if (!f.empty) f.rects = region.rects(maxRects, &f.share);
  return f;
}

// The right and bottom edges are outside: a rectangle at x 10, 5 wide, holds 10 to 14.
bool holds(const std::vector<SDL_Rect>& rects, int x, int y) {
  for (const SDL_Rect& r : rects)
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  return false;
}

// Every pixel the box touches, and the one around it, lies in a rectangle.
::testing::AssertionResult holdsBox(const std::vector<SDL_Rect>& rects, const Box& b) {
  // For kBall this walks x 99 to 141 and y 199 to 241. The margin leaves room for edges that
  // smoothing or rounding spreads. Pixels off the output are passed over, since no rectangle can
  // hold them.
  for (int y = static_cast<int>(b.y0) - 1; y <= static_cast<int>(b.y1) + 1; ++y)
    for (int x = static_cast<int>(b.x0) - 1; x <= static_cast<int>(b.x1) + 1; ++x)
      if (x >= 0 && y >= 0 && x < kW && y < kH && !holds(rects, x, y))
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " left out";
  return ::testing::AssertionSuccess();
}

const Box kBoard{0, 100, 390, 700}, kBar{0, 0, 390, 60}, kBall{100, 200, 140, 240};

TEST(ChangedRegion, TheSameFrameChangesNothing) {
  const eng::DrawList a = listOf({kBoard, kBall, kBar}), b = listOf({kBoard, kBall, kBar});
  EXPECT_TRUE(changes(a, b).empty);
}

TEST(ChangedRegion, WhatMovedIsRedrawnWhereItWasAndWhereItIs) {
  const Box moved{300, 600, 340, 640};
  // The old place must be redrawn too, or the ball would stay there as a ghost.
  const Found f = changes(listOf({kBoard, moved, kBar}), listOf({kBoard, kBall, kBar}));
  ASSERT_FALSE(f.empty || f.whole);
  EXPECT_TRUE(holdsBox(f.rects, kBall));
  EXPECT_TRUE(holdsBox(f.rects, moved));
  EXPECT_FALSE(holds(f.rects, 20, 800)) << "far from both";
  // The two boxes are 3,200 pixels, about 1%. One rectangle round both, 240 × 440, would be 32%,
  // so they must stay apart.
  EXPECT_LT(f.share, 0.05);
}

TEST(ChangedRegion, WhatComesAndGoesShiftsNothingElse) {
  const Box spark{200, 400, 210, 410}, other{50, 500, 60, 510};
  struct Case {
    const char* what;
    std::vector<Box> now, last;
    std::vector<Box> changed;
  };
  // In the last case the shared run is at another index in each list: the board is first after the
  // clear in one and second in the other. Comparing quads index by index would find all of them
  // changed.
  const Case cases[] = {
      {"a spark appears under the bar",
       {kBoard, kBall, spark, kBar},
       {kBoard, kBall, kBar},
       {spark}},
      {"it goes", {kBoard, kBall, kBar}, {kBoard, kBall, spark, kBar}, {spark}},
      {"one appears at the front as another goes at the back",
       {spark, kBoard, kBall, kBar},
       {kBoard, kBall, kBar, other},
       {spark, other}},
  };
  for (const Case& c : cases) {
    const Found f = changes(listOf(c.now), listOf(c.last));
    ASSERT_FALSE(f.empty || f.whole) << c.what;
    for (const Box& b : c.changed) EXPECT_TRUE(holdsBox(f.rects, b)) << c.what;
    // The board, the ball and the bar, shifted in the list, are not redrawn.
    EXPECT_FALSE(holds(f.rects, 120, 220)) << c.what;
    EXPECT_FALSE(holds(f.rects, 300, 30)) << c.what;
    // The board alone is 71% of the output, so this fails if it is redrawn.
    EXPECT_LT(f.share, 0.02) << c.what;
  }
}

TEST(ChangedRegion, AClearOfAnotherColourChangesEverything) {
  const Found f = changes(listOf({kBall}, {9, 9, 9, 255}), listOf({kBall}));
  // The clear reaches every pixel, so the quad both frames share saves nothing.
  EXPECT_TRUE(f.whole);
  ASSERT_EQ(f.rects.size(), 1u);
  EXPECT_EQ(f.rects[0].w * f.rects[0].h, kW * kH);
}

TEST(ChangedRegion, ScatteredChangesFitInAFewRectanglesInsideTheOutput) {
  std::vector<Box> last{kBoard}, now{kBoard};
  for (int i = 0; i < 12; ++i) {
    // The remainders scatter the boxes but keep them inside: x stays below 360 and y below 820, so
    // even the moved box ends before 390 and 844.
    const float x = static_cast<float>((i * 97) % 360), y = static_cast<float>((i * 151) % 820);
    last.push_back({x, y, x + 20, y + 20});
    now.push_back({x + 3, y + 2, x + 23, y + 22});
  }
  // One reaches past the output.
  last.push_back({370, 830, 420, 900});
  now.push_back({372, 832, 422, 902});
  // Thirteen boxes moved, which makes 26 old and new places to fit into four rectangles.
  const Found f = changes(listOf(now), listOf(last), 4);
  ASSERT_FALSE(f.empty || f.whole);
  EXPECT_LE(f.rects.size(), 4u);
  // Starts at 1 because the board at index 0 is the same in both frames.
  for (size_t i = 1; i < now.size(); ++i) {
    EXPECT_TRUE(holdsBox(f.rects, last[i])) << i;
    EXPECT_TRUE(holdsBox(f.rects, now[i])) << i;
  }
  // The last pair runs to x 422 and y 902, so its rectangle has to be cut to the output.
  for (const SDL_Rect& r : f.rects) {
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, kW);
    EXPECT_LE(r.y + r.h, kH);
  }
}

}  // namespace
