// What the page calls: the picture's shape, the first touch lifts the hold on sound, two
// read-only looks at the running game and a check of its drawing, for the page's own checks
// and the browser test.
#include <SDL.h>
#include <emscripten.h>
#include <json/value.h>
#include <json/writer.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "WebGame.h"
#include "engine/audio/AudioEngine.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/Window.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/DisplaySetup.h"
#include "game/app/PlayScene.h"
#include "game/data/DataManager.h"
#include "game/level/LevelGoalLayer.h"
#include "game/shooter/Shooter.h"
#include "game/ui/GuideLayer.h"
#include "game/ui/MapScene.h"

namespace {

std::string compact(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, value);
}

template <typename T>
T* findNode(eng::Node* node) {
  if (!node) return nullptr;
  if (auto* found = dynamic_cast<T*>(node)) return found;
  for (eng::Node* child : node->getChildren()) {
    if (T* found = findNode<T>(child)) return found;
  }
  return nullptr;
}

// A design point in the canvas's CSS pixels (origin top left).
Json::Value canvasPoint(const eng::Vec2& design) {
  eng::Window* window = eng::Window::getCurrent();
  if (!window) return Json::nullValue;
  const eng::FrameMapping& m = window->getInput().getMapping();
  const eng::Vec2 frame = eng::Director::getInstance().getView().designToFrame(design);
  Json::Value point(Json::objectValue);
  point["x"] = (frame.x + m.frame.origin.x) * m.window.width / m.output.width;
  point["y"] = (frame.y + m.frame.origin.y) * m.window.height / m.output.height;
  return point;
}

Json::Value nodeCentre(eng::Node* node) {
  if (!node) return Json::nullValue;
  const eng::Size& size = node->getContentSize();
  return canvasPoint(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

std::string reply;  // the last answer, kept alive for the caller to read

}  // namespace

extern "C" {

// The width ÷ height of the picture the game shows in a window of `windowAspect`: the page
// sizes its canvas by it.
EMSCRIPTEN_KEEPALIVE double lum_web_picture_aspect(double windowAspect) {
  return game::pictureAspectFor(windowAspect);
}

EMSCRIPTEN_KEEPALIVE void lum_web_unlock_audio() {
  host::unlockWebAudio();
}

// Checks the drawing with the browser's GL: the picture the canvas holds (frames redrawn
// where they changed, over the last), the scene drawn whole, and drawn without leaving out
// what a picture covering the frame hides. {"keptSame", "hiddenSame", "keepsPixels",
// "hidden"}: whether the first and third match the second pixel for pixel, whether the canvas
// keeps its pixels, and how many quads were left out. For the browser test.
EMSCRIPTEN_KEEPALIVE const char* lum_web_drawing_check() {
  eng::Window* window = eng::Window::getCurrent();
  if (!host::isWebGameRunning() || !window) return "null";
  eng::SdlRenderer& renderer = window->getRenderer();
  // Nothing has stepped since the last frame: nothing is drawn, the canvas is read.
  SDL_Surface* kept = renderer.capture();
  renderer.forgetLastFrame();
  SDL_Surface* whole = renderer.capture();
  const int hidden = renderer.getLastFrameStats().hiddenQuads;
  renderer.setDropHidden(false);
  SDL_Surface* everything = renderer.capture();
  renderer.setDropHidden(true);
  auto same = [](const SDL_Surface* a, const SDL_Surface* b) {
    return a && b && a->h == b->h && a->pitch == b->pitch &&
           std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h) == 0;
  };
  Json::Value result(Json::objectValue);
  result["keptSame"] = same(kept, whole);
  result["hiddenSame"] = same(everything, whole);
  result["keepsPixels"] = renderer.outputKeepsPixels();
  result["hidden"] = hidden;
  SDL_FreeSurface(kept);
  SDL_FreeSurface(whole);
  SDL_FreeSurface(everything);
  reply = compact(result);
  return reply.c_str();
}

// null until the game has started, then {"scene", "frames", "returning", "level", "farest",
// "coins", "balls"}: the running scene's name, whether this visit found saved progress, the
// player's progress as the game holds it, and in play the balls left to shoot.
EMSCRIPTEN_KEEPALIVE const char* lum_web_state() {
  // Before the start-up nothing may be read: the progress store is not mounted yet.
  if (!host::isWebGameRunning()) return "null";
  eng::Director& director = eng::Director::getInstance();
  Json::Value state(Json::objectValue);
  eng::Scene* scene = director.getRunningScene();
  state["scene"] = scene ? scene->getName() : "";
  state["frames"] = static_cast<Json::UInt64>(director.getTotalFrames());
  game::DataManager& data = game::DataManager::getInstance();
  state["level"] = data.getCurLevel();
  state["farest"] = data.getFarestLevel();
  state["coins"] = data.getCurCoin();
  state["returning"] = host::isReturningPlayer();
  state["soundHeld"] = eng::AudioEngine::getInstance().isDeviceHeld();
  if (eng::Window* window = eng::Window::getCurrent()) {
    // Where the game's picture stands on the canvas, in CSS pixels.
    const eng::FrameMapping& m = window->getInput().getMapping();
    const float sx = m.window.width / m.output.width, sy = m.window.height / m.output.height;
    Json::Value picture(Json::objectValue);
    picture["x"] = m.frame.origin.x * sx;
    picture["y"] = m.frame.origin.y * sy;
    picture["width"] = m.frame.size.width * sx;
    picture["height"] = m.frame.size.height * sy;
    state["picture"] = picture;
  }
  if (auto* play = findNode<game::PlayScene>(scene)) {
    if (game::Shooter* shooter = play->getShooter()) state["balls"] = shooter->getBallRealCount();
  }
  reply = compact(state);
  return reply.c_str();
}

// Where something is on the canvas, in CSS pixels: "level N" (the map's button of level N),
// "play" (the goal card's play button), "guide close" (the close button of the tutorial's
// guide) or "design X Y" (a design point). "null" when it is
// not on screen.
EMSCRIPTEN_KEEPALIVE const char* lum_web_locate(const char* what) {
  if (!host::isWebGameRunning()) return "null";
  eng::Scene* scene = eng::Director::getInstance().getRunningScene();
  const std::string query = what ? what : "";
  Json::Value found = Json::nullValue;
  int level = 0;
  float x = 0, y = 0;
  if (std::sscanf(query.c_str(), "level %d", &level) == 1) {
    if (auto* map = findNode<game::MapScene>(scene)) found = nodeCentre(map->getLevelButton(level));
  } else if (query == "play") {
    if (auto* card = findNode<game::LevelGoalLayer>(scene)) found = nodeCentre(card->getPlayItem());
  } else if (query == "guide close") {
    if (auto* guide = findNode<game::GuideLayer>(scene)) found = nodeCentre(guide->getCloseItem());
  } else if (std::sscanf(query.c_str(), "design %f %f", &x, &y) == 2) {
    found = canvasPoint({x, y});
  }
  reply = compact(found);
  return reply.c_str();
}

}  // extern "C"
