#pragma once
// The drawings behind every resource name. Each drawer paints one image into a box of w x h
// design units whose top-left corner is the origin; the caller scales it to the resource set.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace assetgen {

using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

class ArtRegistry {
 public:
  void add(const std::string& name, DrawFn fn) { fns_[name] = std::move(fn); }
  const DrawFn* find(const std::string& name) const {
    auto it = fns_.find(name);
    return it == fns_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, DrawFn> fns_;
};

// Armature parts are registered as "<armature>/<part>"; particle textures as "effect/<file>".
void registerBallArt(ArtRegistry& reg);
void registerSpecialArt(ArtRegistry& reg);
void registerEffectArt(ArtRegistry& reg);
void registerUiArt(ArtRegistry& reg);
void registerPlayArt(ArtRegistry& reg);
void registerMapArt(ArtRegistry& reg);
void registerPictureArt(ArtRegistry& reg);
void registerArmatureArt(ArtRegistry& reg);
void registerGuideArt(ArtRegistry& reg);
void registerNumberArt(ArtRegistry& reg);

inline void registerAllArt(ArtRegistry& reg) {
  registerBallArt(reg);
  registerSpecialArt(reg);
  registerEffectArt(reg);
  registerUiArt(reg);
  registerPlayArt(reg);
  registerMapArt(reg);
  registerPictureArt(reg);
  registerArmatureArt(reg);
  registerGuideArt(reg);
  registerNumberArt(reg);
}

// A per-drawing random stream seeded from a name, so every image comes out the same each run.
uint64_t seedOf(const std::string& name);

}  // namespace assetgen
