// The gallery: every screen of the game (the map and its pop-ups, a level in play and its
// pop-ups) drawn headless at each frame shape players have, one PNG each, for review.
//
//   lumarids-gallery OUT_DIR [RESOURCES_DIR]
//
// A landscape window shows its 3:4 picture in the middle of the window's quiet surround, as
// the desktop game does. Nothing of the player's own progress is read or written.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/armature/ArmatureDataStore.h"
#include "engine/io/FileUtils.h"
#include "engine/render/OffscreenCanvas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/AppDelegate.h"
#include "game/app/DisplaySetup.h"
#include "game/app/SceneFlow.h"
#include "game/app/ScreenTour.h"
#include "game/app/SplashScene.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/JniAdAbout.h"
#include "game/data/DataManager.h"
#include "game/ui/ArmatureHelper.h"

namespace {

namespace fs = std::filesystem;

struct Shape {
  const char* name;
  int width, height;  // the window, in pixels
};
constexpr Shape kShapes[] = {
    {"9x16", 540, 960},
    {"9x19.5", 540, 1170},
    {"3x4", 768, 1024},
    {"16x9", 1280, 720},
};
// A level past the first ones, without a tutorial clip, with stars won before it.
constexpr int kLevel = 12;

// `picture` in the middle of a window of `width` × `height` filled with the surround colour.
SDL_Surface* inWindow(SDL_Surface* picture, int width, int height) {
  SDL_Surface* window =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!window) return nullptr;
  const eng::Color3B c = game::kSurroundColor;
  SDL_FillRect(window, nullptr, SDL_MapRGBA(window->format, c.r, c.g, c.b, 255));
  SDL_Rect at{(width - picture->w) / 2, (height - picture->h) / 2, picture->w, picture->h};
  SDL_BlitSurface(picture, nullptr, window, &at);
  return window;
}

bool drawShape(const Shape& shape, const fs::path& out, const std::string& settingsDir) {
  auto& director = eng::Director::getInstance();
  director.reset();
  // The picture the desktop window would show for a window of this shape.
  const SDL_Rect frame = [&] {
    const double aspect = game::pictureAspectFor(static_cast<double>(shape.width) / shape.height);
    int h = shape.height, w = static_cast<int>(h * aspect + 0.5);
    if (w > shape.width) {
      w = shape.width;
      h = static_cast<int>(w / aspect + 0.5);
    }
    return SDL_Rect{0, 0, w, h};
  }();
  director.getView().setFrameSize(static_cast<float>(frame.w), static_cast<float>(frame.h));
  const game::DisplayPlan plan = game::applyDisplaySetup();
  (void)plan;

  auto canvas = eng::OffscreenCanvas::create(frame.w, frame.h);
  if (!canvas) return false;
  director.setRenderer(&canvas->getRenderer());

  auto& frames = eng::SpriteFrameCache::getInstance();
  frames.removeSpriteFrames();
  eng::TextureCache::getInstance().removeAllTextures();
  eng::ArmatureDataStore::getInstance().clear();
  for (const char* sheet : game::kSplashSheets) {
    const std::string name = sheet;
    frames.addSpriteFramesWithFile(name + ".plist", name + ".pvr.ccz");
  }
  game::ArmatureHelper::preAddFile(game::AppDelegate::kPreloadedArmature);

  // A fresh player each time, in a folder of the gallery's own.
  auto& settings = eng::SettingsStore::getInstance();
  settings.reset();
  settings.setDirectory(settingsDir + "/" + shape.name);
  auto& data = game::DataManager::getInstance();
  data.init();
  data.releaseLevelConfig();
  data.setCurCoin(200);
  for (int level = 1; level < kLevel; ++level)
    data.setLevelState(level,
                       level % 3 == 0 ? game::LevelState::ThreeStars : game::LevelState::TwoStars);

  eng::HeadlessDriver driver(60);
  int written = 0;
  bool ok = true;
  game::tourScreens(kLevel, {[&](double seconds) { driver.stepSeconds(seconds); },
                             [&](const char* name, eng::Node*, eng::Node*) {
                               SDL_Surface* picture = canvas->getRenderer().capture();
                               if (!picture) {
                                 ok = false;
                                 return;
                               }
                               SDL_Surface* shot = picture;
                               if (frame.w != shape.width || frame.h != shape.height)
                                 shot = inWindow(picture, shape.width, shape.height);
                               const fs::path file =
                                   out / (std::string(shape.name) + "-" + name + ".png");
                               if (!shot || IMG_SavePNG(shot, file.string().c_str()) != 0) {
                                 std::fprintf(stderr, "cannot write %s\n", file.c_str());
                                 ok = false;
                               } else {
                                 ++written;
                               }
                               if (shot != picture) SDL_FreeSurface(shot);
                               SDL_FreeSurface(picture);
                             }});
  director.reset();
  director.setRenderer(nullptr);
  std::printf("%s: %d screens\n", shape.name, written);
  return ok && written > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUT_DIR [RESOURCES_DIR]\n", argc > 0 ? argv[0] : "gallery");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path out = argv[1];
  std::error_code ec;
  fs::create_directories(out, ec);
  const fs::path resources =
      argc == 3 ? fs::path(argv[2])
                : fs::canonical(fs::path(argv[0])).parent_path().parent_path() / "res";
  eng::FileUtils::getInstance().setResourceRoot(resources.string());

  SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  TTF_Init();
  game::setHostBridge(std::make_unique<game::HostBridge>());
  game::JniAdAbout::getIntance().init();
  game::registerSceneMakers();

  const fs::path settingsDir =
      fs::temp_directory_path() / ("lumarids-gallery-" + std::to_string(getpid()));
  bool ok = true;
  for (const Shape& shape : kShapes) ok = drawShape(shape, out, settingsDir.string()) && ok;
  fs::remove_all(settingsDir, ec);

  game::setHostBridge(nullptr);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  std::printf("gallery written to %s\n", out.c_str());
  return ok ? 0 : 1;
}
