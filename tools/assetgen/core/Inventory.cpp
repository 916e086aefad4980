/*
 * Turns the JSON inventory into typed entries and refuses the whole file at the first rule that is
 * broken. loadInventory fills and checks one entry at a time in a local Inventory and moves it to
 * the caller once the last entry has passed, so a failed load leaves the caller's object as it
 * was. ofKind and framesOf then hand out pointers into the loaded entries, so the Inventory must
 * stay alive and its entries unchanged while those pointers are in use.
 */
#include "core/Inventory.h"

#include <json/json.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

std::vector<const Entry*> Inventory::ofKind(const std::string& kind) const {
  std::vector<const Entry*> out;
  for (const auto& e : entries)
    if (e.kind == kind) out.push_back(&e);
  return out;
}

std::vector<const Entry*> Inventory::framesOf(const std::string& sheet) const {
  std::vector<const Entry*> out;
  for (const auto& e : entries)
    if (e.kind == "frame" && e.sheet == sheet) out.push_back(&e);
  return out;
}

namespace {

// What is wrong with an atlas entry, or "" when its glyphs tile its image in every set: the game
// cuts glyphs of (glyph size × content scale factor) pixels, so a glyph must scale to whole
// pixels in each set for the cells to line up with the drawing.
std::string atlasProblem(const Entry& e) {
  // Zero glyph sizes are ruled out first, because the remainders and divisions below divide by
  // them.
  if (e.glyphW <= 0 || e.glyphH <= 0 || e.glyphCount <= 0)
    return "needs a glyph size and a glyph count";
  // The cast drops a fraction, so comparing back finds it: a width of 12.5 becomes 12 and is
  // refused.
  const auto w = static_cast<long>(e.w), h = static_cast<long>(e.h);
  if (e.w != static_cast<double>(w) || e.h != static_cast<double>(h) || w <= 0 || h <= 0 ||
      w % e.glyphW != 0 || h % e.glyphH != 0)
    return "has a size that is not a whole number of glyphs";
  // Spare cells are allowed, missing ones are not: a 120 x 40 image with 12 x 20 glyphs has 10 x 2
  // = 20 cells, enough for 20 glyphs but not for 21.
  if ((w / e.glyphW) * (h / e.glyphH) < e.glyphCount) return "is too small for its glyph count";
  for (const auto& set : kResourceSets) {
    // A glyph 13 units wide gives 6.5 pixels at scale 0.5 and is refused; 14 gives 7 and passes.
    const double gw = e.glyphW * set.scale, gh = e.glyphH * set.scale;
    if (gw != std::floor(gw) || gh != std::floor(gh))
      return "has a glyph that is not whole pixels in the " + std::string(set.name) + " set";
  }
  return "";
}

}  // namespace

std::string atlasStem(const std::string& armature, const ArmaturePart& part) {
  return part.atlas.empty() ? armature + "0" : part.atlas;
}

bool loadInventory(const std::string& path, Inventory* out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read inventory " + path;
    return false;
  }
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::string errs;
  if (!Json::parseFromStream(builder, in, &root, &errs)) {
    *error = "inventory " + path + " is not valid JSON: " + errs;
    return false;
  }
  if (!root.isObject() || !root["entries"].isArray() || !root["sheets"].isArray()) {
    *error = "inventory " + path + " lacks \"sheets\" or \"entries\"";
    return false;
  }
  Inventory inv;
  for (const auto& s : root["sheets"]) inv.sheets.push_back(s.asString());
  std::set<std::string> seen;
  for (const auto& j : root["entries"]) {
    Entry e;
    e.name = j["name"].asString();
    e.kind = j["kind"].asString();
    if (e.name.empty() || e.kind.empty()) {
      *error = "inventory entry without a name or kind";
      return false;
    }
    // One set serves all kinds, so a picture and a particle may not share a name either.
    if (!seen.insert(e.name).second) {
      *error = "inventory names \"" + e.name + "\" twice";
      return false;
    }
    e.sheet = j.get("sheet", "").asString();
    e.folder = j.get("folder", "").asString();
    e.role = j.get("role", "").asString();
    e.pending = j.get("pending", "").asString();
    // A missing or malformed size leaves 0 x 0 here; the checks further down refuse that for
    // frames, pictures and atlases, while other kinds may go without.
    if (j["size"].isArray() && j["size"].size() == 2) {
      e.w = j["size"][0].asDouble();
      e.h = j["size"][1].asDouble();
    }
    if (j["glyph"].isArray() && j["glyph"].size() == 2) {
      e.glyphW = j["glyph"][0].asInt();
      e.glyphH = j["glyph"][1].asInt();
      e.glyphCount = j.get("glyphCount", 0).asInt();
      e.firstChar = j.get("firstChar", "0").asString();
    }
    // A missing list reads as null, which JsonCpp iterates zero times, so files, parts and
    // animations are optional.
    for (const auto& f : j["files"]) e.files.push_back(f.asString());
    for (const auto& p : j["parts"]) {
      ArmaturePart part;
      part.name = p["name"].asString();
      part.w = p["size"][0].asDouble();
      part.h = p["size"][1].asDouble();
      part.atlas = p.get("atlas", "").asString();
      if (part.atlas.find('/') != std::string::npos) {
        *error = "inventory entry \"" + e.name + "\": part \"" + part.name +
                 "\" names its atlas with a folder (\"" + part.atlas + "\"); give a bare stem";
        return false;
      }
      e.parts.push_back(part);
    }
    for (const auto& a : j["animations"]) e.animations.push_back(a["shows"].asString());
    if ((e.kind == "frame" || e.kind == "picture") && (e.w <= 0 || e.h <= 0)) {
      *error = "inventory entry \"" + e.name + "\" has no size";
      return false;
    }
    if (e.kind == "frame" && e.sheet.empty()) {
      *error = "frame \"" + e.name + "\" names no sheet";
      return false;
    }
    if (e.kind == "atlas") {
      if (std::string why = atlasProblem(e); !why.empty()) {
        *error = "atlas \"" + e.name + "\" " + why;
        return false;
      }
    }
    inv.entries.push_back(std::move(e));
  }
  *out = std::move(inv);
  return true;
}

}  // namespace assetgen
