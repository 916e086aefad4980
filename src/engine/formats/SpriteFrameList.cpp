/*
 * Converts sprite-frame lists between property-list trees and structs, and cuts single frames out
 * of a decoded sheet. Reading checks the metadata first, because the texture size found there
 * bounds every frame; a fault at that level fails the whole list, while a bad frame or alias is
 * only dropped and reported. Writing is stricter: the first empty or repeated name refuses the
 * whole list. Both directions share the brace notation for points, sizes and rectangles, read by
 * BraceReader and written by vecText and rectText.
 */
#include "engine/formats/SpriteFrameList.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/base/CharConv.h"
#include "engine/base/Log.h"
#include "engine/formats/Plist.h"

namespace eng {

namespace {

// Reads the brace texts of the layout: "{a,b}" into two numbers and "{{a,b},{c,d}}" into four.
class BraceReader {
 public:
  // Only a view is kept, so the text must outlive the reader; readVec and readRect hold it in a
  // local string for that reason.
  explicit BraceReader(std::string_view s) : s_(s) {}

  // Stops at the first mismatch, so `a` may already be overwritten when this returns false.
  bool pair(float& a, float& b) { return open() && number(a) && comma() && number(b) && close(); }
  // Callers finish with this so that trailing text, as in "{1,2}x", is refused.
  bool end() {
    spaces();
    return i_ == s_.size();
  }
  bool open() { return expect('{'); }
  bool close() { return expect('}'); }
  bool comma() { return expect(','); }

 private:
  void spaces() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  bool expect(char c) {
    spaces();
    if (i_ >= s_.size() || s_[i_] != c) return false;
    ++i_;
    return true;
  }
  bool number(float& out) {
    spaces();
    if (i_ < s_.size() && s_[i_] == '+') ++i_;
    double v = 0;
    auto [end, ec] = eng::fromChars(s_.data() + i_, s_.data() + s_.size(), v);
    // Infinities, NaN and magnitudes above 1e9 count as malformed, which keeps later sums and
    // integer conversions within bounds.
    if (ec != std::errc() || !std::isfinite(v) || std::fabs(v) > 1e9) return false;
    i_ = static_cast<size_t>(end - s_.data());
    out = static_cast<float>(v);
    return true;
  }

  std::string_view s_;
  size_t i_ = 0;
};

bool readVec(const Value& v, Vec2& out) {
  if (!v.isString()) return false;
  std::string s = v.asString();
  BraceReader r(s);
  return r.pair(out.x, out.y) && r.end();
}

bool readSize(const Value& v, Size& out) {
  Vec2 p;
  if (!readVec(v, p)) return false;
  out = {p.x, p.y};
  return true;
}

bool readRect(const Value& v, Rect& out) {
  if (!v.isString()) return false;
  std::string s = v.asString();
  BraceReader r(s);
  // For "{{2,3},{10,20}}" the outer braces are matched here and each inner pair by pair().
  return r.open() && r.pair(out.origin.x, out.origin.y) && r.comma() &&
         r.pair(out.size.width, out.size.height) && r.close() && r.end();
}

std::string num(float v) {
  char buf[32];
  auto res = eng::toChars(buf, buf + sizeof buf, v);
  std::string s(buf, res.ptr);
  // Negative zero compares equal to zero but prints differently, so it is written as plain 0.
  return s == "-0" ? "0" : s;
}
std::string vecText(float a, float b) {
  return "{" + num(a) + "," + num(b) + "}";
}
std::string rectText(float x, float y, float w, float h) {
  return "{" + vecText(x, y) + "," + vecText(w, h) + "}";
}

// The value under the first of two key spellings that is present.
const Value& either(const Value& dict, const char* a, const char* b) {
  // Presence decides, not content: a first key that is there wins even if its value is unusable.
  // With neither present, callers test the result with isNull.
  return dict.has(a) ? dict[a] : dict[b];
}

// Reads one frame; on failure `why` says what is wrong with it.
bool readFrame(const std::string& name, const Value& d, const Size& texture, SpriteFrameInfo& f,
               std::string& why) {
  f = SpriteFrameInfo{};
  f.name = name;
  if (!d.isMap()) {
    why = "is not a dict";
    return false;
  }
  // Each field is tried under its format 2 key, then its format 3 key, whatever format the
  // metadata declares.
  const Value& rect = either(d, "frame", "textureRect");
  if (rect.isNull()) {
    why = "has no frame rectangle";
    return false;
  }
  if (!readRect(rect, f.rect)) {
    why = "has a malformed frame rectangle '" + rect.asString() + "'";
    return false;
  }
  const Value& rotated = either(d, "rotated", "textureRotated");
  if (!rotated.isNull() && rotated.getType() != Value::Type::Bool) {
    why = "has a 'rotated' entry that is not true or false";
    return false;
  }
  f.rotated = rotated.asBool();
  const Value& offset = either(d, "offset", "spriteOffset");
  if (!offset.isNull() && !readVec(offset, f.offset)) {
    why = "has a malformed offset '" + offset.asString() + "'";
    return false;
  }
  const Value& source = either(d, "sourceSize", "spriteSourceSize");
  if (source.isNull()) {
    // Without a source size the sprite counts as untrimmed.
    f.originalSize = f.rect.size;
  } else if (!readSize(source, f.originalSize) || f.originalSize.width < 0 ||
             f.originalSize.height < 0) {
    why = "has a malformed source size '" + source.asString() + "'";
    return false;
  }
  if (f.rect.size.width <= 0 || f.rect.size.height <= 0) {
    why = "is empty (" + rect.asString() + ")";
    return false;
  }
  // The rectangle holds the upright size, so a rotated frame swaps its sides before the bounds
  // check. A 10 × 20 frame at x = 90 fits a texture 100 wide when upright, but rotated it would
  // reach 110 and is refused.
  float across = f.rotated ? f.rect.size.height : f.rect.size.width;
  float down = f.rotated ? f.rect.size.width : f.rect.size.height;
  if (f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.origin.x + across > texture.width ||
      f.rect.origin.y + down > texture.height) {
    why = "at " + rect.asString() + (f.rotated ? " (rotated)" : "") + " lies outside the " +
          num(texture.width) + "x" + num(texture.height) + " texture";
    return false;
  }
  const Value& aliases = d["aliases"];
  for (const Value& a : aliases.asVector()) {
    // Entries that are empty or not strings are passed over without a message in `problems`.
    if (a.isString() && !a.asString().empty()) f.aliases.push_back(a.asString());
  }
  return true;
}

}  // namespace

bool spriteFrameListFromValue(const Value& root, SpriteFrameList& out, std::string& error) {
  out = SpriteFrameList{};
  if (!root.isMap()) {
    error = "not a sprite-frame list: the top level is not a dict";
    return false;
  }
  const Value& frames = root["frames"];
  if (!frames.isMap()) {
    error = "not a sprite-frame list: no \"frames\" dict";
    return false;
  }
  const Value& meta = root["metadata"];
  if (!meta.isMap()) {
    error = "the sprite-frame list has no \"metadata\" dict";
    return false;
  }
  // Filled separately and moved to `out` at the end, so a failure leaves `out` empty rather than
  // half read.
  SpriteFrameList list;
  if (meta.has("format")) {
    const Value& fv = meta["format"];
    // The type is checked too: a format given as a string is refused even if it reads "3".
    if (fv.getType() != Value::Type::Int || (fv.asInt() != 2 && fv.asInt() != 3)) {
      error = "unsupported sprite-frame list format " + fv.asString() + " (2 and 3 are read)";
      return false;
    }
    list.format = fv.asInt();
  } else {
    // With no format given, the first frame's keys decide: "textureRect" means 3, anything else,
    // or no frames at all, means 2.
    list.format =
        frames.asMap().empty() || !frames.asMap().begin()->second.has("textureRect") ? 2 : 3;
  }
  if (!readSize(meta["size"], list.textureSize) || list.textureSize.width <= 0 ||
      list.textureSize.height <= 0) {
    error = "the sprite-frame list metadata has no valid texture \"size\" (found '" +
            meta["size"].asString() + "')";
    return false;
  }
  list.textureFileName = meta["textureFileName"].asString();
  list.realTextureFileName = meta["realTextureFileName"].asString();

  std::set<std::string> names;
  // All frame names go in before any alias is looked at, so a frame's own name beats an alias
  // wherever the two stand in the map. If frame "a" has alias "b" and a frame "b" exists, the
  // alias is dropped, even when "b" itself turns out to be bad.
  for (const auto& [name, v] : frames.asMap()) names.insert(name);
  for (const auto& [name, v] : frames.asMap()) {
    SpriteFrameInfo f;
    std::string why;
    if (!readFrame(name, v, list.textureSize, f, why)) {
      list.problems.push_back("frame '" + name + "' " + why + "; skipped");
      continue;
    }
    std::vector<std::string> kept;
    for (auto& alias : f.aliases) {
      // The insert also catches an alias given twice, within one frame or across two; the first
      // one met is kept.
      if (!names.insert(alias).second) {
        list.problems.push_back("alias '" + alias + "' of frame '" + name +
                                "' repeats another name; skipped");
      } else {
        kept.push_back(std::move(alias));
      }
    }
    f.aliases = std::move(kept);
    list.frames.push_back(std::move(f));
  }
  for (const auto& p : list.problems) ENG_LOGW("frames", "%s", p.c_str());
  out = std::move(list);
  return true;
}

bool parseSpriteFrameList(std::string_view xml, SpriteFrameList& out, std::string& error) {
  // Cleared here as well, because a parse failure returns before spriteFrameListFromValue can do
  // it.
  out = SpriteFrameList{};
  Value root;
  if (!parsePlist(xml, root, error)) return false;
  return spriteFrameListFromValue(root, out, error);
}

bool spriteFrameListToValue(const SpriteFrameList& list, Value& out, std::string& error) {
  if (list.format != 2 && list.format != 3) {
    error = "cannot write sprite-frame list format " + std::to_string(list.format) +
            " (2 and 3 are written)";
    return false;
  }
  bool v3 = list.format == 3;
  ValueMap frames;
  // Frame names and aliases share one set, since both are names for looking up a frame; a clash
  // that reading would skip makes writing fail.
  std::set<std::string> names;
  for (const auto& f : list.frames) {
    if (f.name.empty()) {
      error = "a frame has no name";
      return false;
    }
    if (!names.insert(f.name).second) {
      error = "two frames are named '" + f.name + "'";
      return false;
    }
    for (const auto& a : f.aliases) {
      if (!names.insert(a).second) {
        error = "alias '" + a + "' of frame '" + f.name + "' repeats another name";
        return false;
      }
    }
    const Rect& r = f.rect;
    ValueMap d;
    if (v3) {
      ValueVector aliases(f.aliases.begin(), f.aliases.end());
      d["aliases"] = Value(std::move(aliases));
      d["spriteOffset"] = vecText(f.offset.x, f.offset.y);
      // Written for other readers of the layout: readFrame takes the size from "textureRect" and
      // ignores this entry, as it does "sourceColorRect" in format 2.
      d["spriteSize"] = vecText(r.size.width, r.size.height);
      d["spriteSourceSize"] = vecText(f.originalSize.width, f.originalSize.height);
      d["textureRect"] = rectText(r.origin.x, r.origin.y, r.size.width, r.size.height);
      d["textureRotated"] = f.rotated;
    } else {
      // Aliases have no key in this branch, so a list written as format 2 loses them, though they
      // were still checked for repeats above.
      d["frame"] = rectText(r.origin.x, r.origin.y, r.size.width, r.size.height);
      d["offset"] = vecText(f.offset.x, f.offset.y);
      d["rotated"] = f.rotated;
      // Where the trimmed sprite sits in the untrimmed picture, from its top-left corner.
      float cx = (f.originalSize.width - r.size.width) / 2 + f.offset.x;
      // The offset's y points up while this corner is measured downwards, hence the minus. A 60 ×
      // 40 sprite from a 100 × 80 picture with offset (5,10) starts at (25,10).
      float cy = (f.originalSize.height - r.size.height) / 2 - f.offset.y;
      d["sourceColorRect"] = rectText(cx, cy, r.size.width, r.size.height);
      d["sourceSize"] = vecText(f.originalSize.width, f.originalSize.height);
    }
    frames[f.name] = Value(std::move(d));
  }
  ValueMap meta;
  meta["format"] = list.format;
  // An empty real name falls back to the plain texture name, so reading the list back can give a
  // filled field where there was none.
  meta["realTextureFileName"] =
      list.realTextureFileName.empty() ? list.textureFileName : list.realTextureFileName;
  meta["size"] = vecText(list.textureSize.width, list.textureSize.height);
  meta["textureFileName"] = list.textureFileName;
  ValueMap root;
  root["frames"] = Value(std::move(frames));
  root["metadata"] = Value(std::move(meta));
  out = Value(std::move(root));
  return true;
}

bool writeSpriteFrameList(const SpriteFrameList& list, std::string& out, std::string& error) {
  Value v;
  // The text is produced only once the tree has passed its checks; either step may set `error`.
  return spriteFrameListToValue(list, v, error) && writePlist(v, out, error);
}

bool extractFrame(const RgbaImage& sheet, const SpriteFrameInfo& frame, RgbaImage& out) {
  out = RgbaImage{};
  const Rect& r = frame.rect;
  auto whole = [](float v) { return v == std::floor(v); };
  // Pixels are copied one for one, so fractional positions are refused. The buffer must also match
  // the sheet's stated size, because the indexing below relies on width and height alone.
  if (!whole(r.origin.x) || !whole(r.origin.y) || !whole(r.size.width) || !whole(r.size.height) ||
      r.size.width <= 0 || r.size.height <= 0 || sheet.rgba.size() != sheet.byteSize()) {
    return false;
  }
  long x0 = static_cast<long>(r.origin.x), y0 = static_cast<long>(r.origin.y);
  long w = static_cast<long>(r.size.width), h = static_cast<long>(r.size.height);
  long across = frame.rotated ? h : w, down = frame.rotated ? w : h;
  // With this check passed, every source pixel computed in the loop lies inside the sheet.
  if (x0 < 0 || y0 < 0 || x0 + across > sheet.width || y0 + down > sheet.height) return false;
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  // Bytes are copied unchanged, so the sheet's alpha form carries over.
  out.premultiplied = sheet.premultiplied;
  out.rgba.resize(out.byteSize());
  // Walks the upright output and looks up each source pixel. A rotated 3 × 2 sprite at (10,5)
  // covers 2 columns and 3 rows: its upright (0,0) comes from (11,5) and its (2,1) from (10,7).
  for (long v = 0; v < h; ++v) {
    for (long u = 0; u < w; ++u) {
      // Turned clockwise in the sheet: upright (u, v) sits at column h-1-v, row u of the area.
      long sx = frame.rotated ? x0 + (h - 1 - v) : x0 + u;
      long sy = frame.rotated ? y0 + u : y0 + v;
      const uint8_t* src = &sheet.rgba[(static_cast<size_t>(sy) * sheet.width + sx) * 4];
      std::memcpy(&out.rgba[(static_cast<size_t>(v) * w + u) * 4], src, 4);
    }
  }
  return true;
}

}  // namespace eng
