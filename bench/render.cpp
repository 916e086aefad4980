// Drawing cost: N turned, tinted 104-unit sprites of one texture through the engine's
// whole path (walk the graph, transform, batch, draw) against a bare loop that hands the
// same quads to SDL in one call; and the engine's own work alone (everything but SDL).
// Software renderer by default; the accelerated renderer needs a display
// (scripts/bench-render.sh runs this under Xvfb).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/render/OffscreenCanvas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"

namespace {

constexpr int kFrameW = 540, kFrameH = 960;
const eng::Color3B kTints[] = {{235, 64, 52}, {250, 190, 40}, {60, 200, 90}, {50, 140, 240}};

enum Target { Software, Accelerated };

// A renderer of either kind with the view set up as the game's: 1536 × 2048 design units
// fitted with no border into a 9:16 frame.
struct Stage {
  // A software stage fills only canvas; an accelerated one fills window and windowRenderer and
  // leaves canvas empty.
  std::unique_ptr<eng::OffscreenCanvas> canvas;
  SDL_Window* window = nullptr;
  std::unique_ptr<eng::SdlRenderer> windowRenderer;
  // Borrowed from canvas or windowRenderer, never freed here. It stays null when the accelerated
  // set-up fails, so callers must test it before use.
  eng::SdlRenderer* renderer = nullptr;

  explicit Stage(Target t) {
    auto& view = eng::Director::getInstance().getView();
    // Both kinds need the view before any scene or quad is built, since positions come from its
    // visible rectangle. The larger of 540/1536 and 960/2048 wins, 0.46875, so 1152 × 2048 design
    // units are visible.
    view.setFrameSize(kFrameW, kFrameH);
    view.setDesignResolutionSize(1536, 2048, eng::ResolutionPolicy::NoBorder);
    if (t == Software) {
      canvas = eng::OffscreenCanvas::create(kFrameW, kFrameH);
      renderer = &canvas->getRenderer();
      return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("bench", 0, 0, kFrameW, kFrameH, SDL_WINDOW_HIDDEN);
    if (!window) return;
    windowRenderer = eng::SdlRenderer::createForWindow(window, false);
    // A window renderer that turns out to be software is refused; otherwise its times would be
    // reported as accelerated ones.
    if (windowRenderer && !windowRenderer->isSoftware()) renderer = windowRenderer.get();
  }
  ~Stage() {
    // The renderer draws into the window, so it has to go first; window is a raw pointer and needs
    // the explicit destroy.
    windowRenderer.reset();
    if (window) SDL_DestroyWindow(window);
    canvas.reset();
  }
  // Waits until the renderer has really drawn (an accelerated one queues its work).
  void finish() {
    Uint32 px;
    SDL_Rect one{0, 0, 1, 1};
    // Reading a pixel back forces the queued commands to be carried out first. One pixel keeps the
    // copy small; the pitch of 4 is one row of one ARGB pixel.
    SDL_RenderReadPixels(renderer->getSdlRenderer(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  }
};

eng::Texture* ballTexture() {
  std::vector<uint8_t> px(104 * 104 * 4);
  for (int y = 0; y < 104; ++y)
    for (int x = 0; x < 104; ++x) {
      float dx = x - 51.5f, dy = y - 51.5f;
      // Distances run from the centre at 51.5. The middle of the left edge, (0, 51), gives 2652.5
      // < 2704 and is opaque; the corner (0, 0) gives 5304.5 and is clear.
      bool in = dx * dx + dy * dy < 52 * 52;
      uint8_t* p = &px[(y * 104 + x) * 4];
      // A grey ramp from left to right; the last column gives 128 + 103 = 231, which still fits a
      // byte.
      p[0] = p[1] = p[2] = static_cast<uint8_t>(128 + x);
      p[3] = in ? 255 : 0;
    }
  return eng::Texture::createWithRGBA(px.data(), 104, 104, false);
}

eng::Scene* buildScene(eng::Texture* tex, int n) {
  // bareFrame uses the same seed and also takes two numbers for the position and then one for the
  // angle. Change one and the other must follow, or the two no longer draw the same quads.
  eng::Random rnd(7);
  eng::Scene* scene = eng::Scene::create();
  eng::Rect vis = eng::Director::getInstance().getView().getVisibleRect();
  for (int i = 0; i < n; ++i) {
    eng::Sprite* s = eng::Sprite::createWithTexture(tex);
    s->setPosition(vis.getMinX() + static_cast<float>(rnd.fraction()) * vis.size.width,
                   vis.getMinY() + static_cast<float>(rnd.fraction()) * vis.size.height);
    s->setRotation(static_cast<float>(rnd.fraction() * 360));
    s->setColor(kTints[i % 4]);
    scene->addChild(s);
  }
  return scene;
}

void engineFrame(benchmark::State& state, Target target, bool dryRun) {
  Stage stage(target);
  if (!stage.renderer) {
    state.SkipWithError("no accelerated renderer (run under a display)");
    return;
  }
  eng::RefPtr<eng::Texture> tex = ballTexture();
  eng::RefPtr<eng::Scene> scene = buildScene(tex.get(), static_cast<int>(state.range(0)));
  // Empties the pool before timing starts; the RefPtrs above keep the texture and the scene alive
  // through it.
  eng::AutoreleasePool::getInstance().drain();
  stage.renderer->setDryRun(dryRun);
  for (auto _ : state) {
    stage.renderer->renderScene(scene.get());
    // A dry run draws nothing to wait for, and the read-back would add SDL's time to a figure
    // meant to leave it out.
    if (!dryRun) stage.finish();
  }
  // Both counters describe the last frame only; every frame draws the same unchanged scene.
  state.counters["quads"] = stage.renderer->getLastFrameStats().quads;
  state.counters["draw_calls"] = stage.renderer->getLastFrameStats().drawCalls;
}

// The same quads, built once, sent with one SDL_RenderGeometry call per frame.
void bareFrame(benchmark::State& state, Target target) {
  Stage stage(target);
  if (!stage.renderer) {
    state.SkipWithError("no accelerated renderer (run under a display)");
    return;
  }
  SDL_Renderer* r = stage.renderer->getSdlRenderer();
  eng::RefPtr<eng::Texture> tex = ballTexture();
  bool pm = stage.renderer->isPremultipliedBlend();
  SDL_Texture* t = tex->getSdlTexture(r, pm);
  // With premultiplied texels the colour already carries its alpha, so the source factor is one;
  // SDL's plain blend would multiply by alpha a second time and darken soft edges.
  SDL_BlendMode mode =
      pm ? SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)
         : SDL_BLENDMODE_BLEND;
  SDL_SetTextureBlendMode(t, mode);
  int n = static_cast<int>(state.range(0));
  eng::Random rnd(7);
  const auto& view = eng::Director::getInstance().getView();
  eng::Rect vis = view.getVisibleRect();
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  for (int i = 0; i < n; ++i) {
    eng::Vec2 pos(vis.getMinX() + static_cast<float>(rnd.fraction()) * vis.size.width,
                  vis.getMinY() + static_cast<float>(rnd.fraction()) * vis.size.height);
    // The formula below turns counter-clockwise with y up, so the angle is negated to turn
    // clockwise. At 90 degrees c = 0 and s = -1, and the corner (52, -52) moves to (-52, -52).
    float a = -eng::degreesToRadians(static_cast<float>(rnd.fraction() * 360));
    float c = std::cos(a), s = std::sin(a);
    SDL_Color col{kTints[i % 4].r, kTints[i % 4].g, kTints[i % 4].b, 255};
    const float corner[4][2] = {{-52, -52}, {52, -52}, {-52, 52}, {52, 52}};
    // Texture rows run downwards while design y runs up, so the lower corners take v = 1.
    const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    int base = static_cast<int>(verts.size());
    for (int k = 0; k < 4; ++k) {
      eng::Vec2 d(pos.x + c * corner[k][0] - s * corner[k][1],
                  pos.y + s * corner[k][0] + c * corner[k][1]);
      // SDL takes frame pixels, so the view's fit is applied here, outside the timed loop.
      eng::Vec2 px = view.designToFrame(d);
      verts.push_back({{px.x, px.y}, col, {uv[k][0], uv[k][1]}});
    }
    // Two triangles share the diagonal between corners 1 and 2. The second quad has base 4 and
    // adds 4, 5, 6 and 6, 5, 7.
    idx.insert(idx.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderGeometry(r, t, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
    stage.finish();
  }
}

void BM_EngineSoftware(benchmark::State& s) {
  engineFrame(s, Software, false);
}
void BM_BareSoftware(benchmark::State& s) {
  bareFrame(s, Software);
}
void BM_EngineOwnWork(benchmark::State& s) {
  engineFrame(s, Software, true);
}
void BM_EngineAccelerated(benchmark::State& s) {
  engineFrame(s, Accelerated, false);
}
void BM_BareAccelerated(benchmark::State& s) {
  bareFrame(s, Accelerated);
}

#define SPRITES Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_EngineSoftware)->SPRITES;
BENCHMARK(BM_BareSoftware)->SPRITES;
BENCHMARK(BM_EngineOwnWork)->SPRITES;
// Work done by the graphics driver or device may not show in this thread's CPU time, so the
// accelerated pair is measured by the wall clock.
BENCHMARK(BM_EngineAccelerated)->SPRITES->UseRealTime();
BENCHMARK(BM_BareAccelerated)->SPRITES->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
