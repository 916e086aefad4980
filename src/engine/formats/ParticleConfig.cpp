/*
 * Turns a particle file into a ParticleConfig and back, by way of the Value tree that the plist
 * code reads and writes. Reading fails only when the plist does not parse, the top level is not a
 * map or maxParticles is missing; a bad single value gets a warning and a default or nearest
 * allowed value instead. One table ties each float key to its field and its range rule, and serves
 * reading, spotting unknown keys and writing. Keys the code does not know are kept in extra and
 * written out again.
 */
#include "engine/formats/ParticleConfig.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>

#include "engine/base/CharConv.h"
#include "engine/base/Log.h"
#include "engine/formats/Plist.h"

namespace eng {

namespace {

// How a float key is brought into range.
enum class Rule {
  Any,           // any finite value
  NonNegative,   // below zero reads as zero
  Unit,          // colour channel: 0..1
  Variance,      // a +/- spread: its sign means nothing, so the magnitude is kept
  UnitVariance,  // colour spread: magnitude, at most 1
  Duration,      // below zero (or infinite) means forever
  FinishSize,    // below zero means "keep the start size"
};

// No emitter setting needs more; larger values are file damage and would overflow floats.
constexpr double kMagnitudeLimit = 1e7;

using FloatField = float& (*)(ParticleConfig&);

// One row per float setting: the key in the file, a function giving the field to fill or read, and
// the rule applied on reading. Writing uses the key and the field but not the rule.
struct FloatKey {
  const char* key;
  FloatField field;
  Rule rule;
};

// A lambda without captures converts to the plain function pointer of FloatField. It also reaches
// members of members, such as startColor.r, which a simple pointer to member cannot.
#define LUM_FIELD(expr) [](ParticleConfig& c) -> float& { return c.expr; }

// A row added here is at once read, written and counted as known, with no other change in this
// code.
const FloatKey kFloatKeys[] = {
    {"duration", LUM_FIELD(duration), Rule::Duration},
    {"emissionRate", LUM_FIELD(emissionRate), Rule::NonNegative},
    {"sourcePositionx", LUM_FIELD(sourcePosition.x), Rule::Any},
    {"sourcePositiony", LUM_FIELD(sourcePosition.y), Rule::Any},
    {"sourcePositionVariancex", LUM_FIELD(sourcePositionVariance.x), Rule::Variance},
    {"sourcePositionVariancey", LUM_FIELD(sourcePositionVariance.y), Rule::Variance},
    {"angle", LUM_FIELD(angle), Rule::Any},
    {"angleVariance", LUM_FIELD(angleVariance), Rule::Variance},
    {"particleLifespan", LUM_FIELD(particleLifespan), Rule::NonNegative},
    {"particleLifespanVariance", LUM_FIELD(particleLifespanVariance), Rule::Variance},
    {"startParticleSize", LUM_FIELD(startParticleSize), Rule::NonNegative},
    {"startParticleSizeVariance", LUM_FIELD(startParticleSizeVariance), Rule::Variance},
    {"finishParticleSize", LUM_FIELD(finishParticleSize), Rule::FinishSize},
    {"finishParticleSizeVariance", LUM_FIELD(finishParticleSizeVariance), Rule::Variance},
    {"rotationStart", LUM_FIELD(rotationStart), Rule::Any},
    {"rotationStartVariance", LUM_FIELD(rotationStartVariance), Rule::Variance},
    {"rotationEnd", LUM_FIELD(rotationEnd), Rule::Any},
    {"rotationEndVariance", LUM_FIELD(rotationEndVariance), Rule::Variance},
    {"startColorRed", LUM_FIELD(startColor.r), Rule::Unit},
    {"startColorGreen", LUM_FIELD(startColor.g), Rule::Unit},
    {"startColorBlue", LUM_FIELD(startColor.b), Rule::Unit},
    {"startColorAlpha", LUM_FIELD(startColor.a), Rule::Unit},
    {"startColorVarianceRed", LUM_FIELD(startColorVariance.r), Rule::UnitVariance},
    {"startColorVarianceGreen", LUM_FIELD(startColorVariance.g), Rule::UnitVariance},
    {"startColorVarianceBlue", LUM_FIELD(startColorVariance.b), Rule::UnitVariance},
    {"startColorVarianceAlpha", LUM_FIELD(startColorVariance.a), Rule::UnitVariance},
    {"finishColorRed", LUM_FIELD(finishColor.r), Rule::Unit},
    {"finishColorGreen", LUM_FIELD(finishColor.g), Rule::Unit},
    {"finishColorBlue", LUM_FIELD(finishColor.b), Rule::Unit},
    {"finishColorAlpha", LUM_FIELD(finishColor.a), Rule::Unit},
    {"finishColorVarianceRed", LUM_FIELD(finishColorVariance.r), Rule::UnitVariance},
    {"finishColorVarianceGreen", LUM_FIELD(finishColorVariance.g), Rule::UnitVariance},
    {"finishColorVarianceBlue", LUM_FIELD(finishColorVariance.b), Rule::UnitVariance},
    {"finishColorVarianceAlpha", LUM_FIELD(finishColorVariance.a), Rule::UnitVariance},
    {"gravityx", LUM_FIELD(gravity.x), Rule::Any},
    {"gravityy", LUM_FIELD(gravity.y), Rule::Any},
    {"speed", LUM_FIELD(speed), Rule::Any},
    {"speedVariance", LUM_FIELD(speedVariance), Rule::Variance},
    {"radialAcceleration", LUM_FIELD(radialAcceleration), Rule::Any},
    {"radialAccelVariance", LUM_FIELD(radialAccelVariance), Rule::Variance},
    {"tangentialAcceleration", LUM_FIELD(tangentialAcceleration), Rule::Any},
    {"tangentialAccelVariance", LUM_FIELD(tangentialAccelVariance), Rule::Variance},
    {"maxRadius", LUM_FIELD(maxRadius), Rule::NonNegative},
    {"maxRadiusVariance", LUM_FIELD(maxRadiusVariance), Rule::Variance},
    {"minRadius", LUM_FIELD(minRadius), Rule::NonNegative},
    {"minRadiusVariance", LUM_FIELD(minRadiusVariance), Rule::Variance},
    {"rotatePerSecond", LUM_FIELD(rotatePerSecond), Rule::Any},
    {"rotatePerSecondVariance", LUM_FIELD(rotatePerSecondVariance), Rule::Variance},
};

#undef LUM_FIELD

// Keys that particleConfigFromValue reads one by one. A key handled there but missing from both
// lists would also land in extra, as if it were unknown.
const char* const kOtherKeys[] = {
    "maxParticles",  "emitterType",   "positionType", "blendFuncSource", "blendFuncDestination",
    "rotationIsDir", "yCoordFlipped", "configName",   "textureFileName", "textureImageData",
};

// Fetches single values from the root map and records what was wrong with them. It keeps
// references only, so the map and the warning list must outlive it.
class Reader {
 public:
  Reader(const Value& root, std::vector<std::string>& warnings)
      : root_(root), warnings_(warnings) {}

  void warn(const std::string& key, const std::string& message) {
    warnings_.push_back("'" + key + "' " + message);
  }

  // The number under `key`; nothing when absent, or (with a warning) when it is no number.
  std::optional<double> number(const char* key) {
    if (!root_.has(key)) return std::nullopt;
    const Value& v = root_[key];
    switch (v.getType()) {
      // These types convert directly; a boolean counts as 1 or 0.
      case Value::Type::Int:
      case Value::Type::Double:
      case Value::Type::Bool:
        return v.asDouble();
      case Value::Type::String: {
        std::string s = v.asString();
        size_t b = s.find_first_not_of(" \t\n\r"), e = s.find_last_not_of(" \t\n\r");
        if (b != std::string::npos) {
          // Surrounding blanks are cut off and one leading plus is stepped over, so \" +5 \" reads
          // as 5. A text of blanks alone never gets here and ends in the warning below.
          const char* first = s.data() + b + (s[b] == '+' ? 1 : 0);
          const char* last = s.data() + e + 1;
          double d = 0;
          auto [end, ec] = eng::fromChars(first, last, d);
          // The whole trimmed text must be used up: \"12px\" stops at the p and is refused, not
          // read as 12.
          if (ec == std::errc() && end == last) return d;
        }
        break;
      }
      default:
        break;
    }
    warn(key, "is not a number; the default is used");
    return std::nullopt;
  }

  void readFloat(const FloatKey& k, ParticleConfig& c) {
    std::optional<double> read = number(k.key);
    // Absent or unreadable, the field keeps the default it was built with.
    if (!read) return;
    float& field = k.field(c);
    double v = *read;
    // NaN has to go first: it compares false with everything, so it would slip through the clamps
    // below.
    if (std::isnan(v)) {
      warn(k.key, "is not a number (NaN); the default is used");
      return;
    }
    // The value to compare with at the end: if the rule or the limit changed v, a warning names
    // both numbers. The variance rules adjust it so that dropping a minus sign alone is not
    // reported.
    double original = v;
    switch (k.rule) {
      case Rule::Any:
        break;
      case Rule::NonNegative:
        v = std::max(v, 0.0);
        break;
      case Rule::Unit:
        v = std::clamp(v, 0.0, 1.0);
        break;
      case Rule::Variance:
        v = std::fabs(v);
        original = v;  // the sign of a spread changes nothing: no warning for it
        break;
      case Rule::UnitVariance:
        v = std::min(std::fabs(v), 1.0);
        // So -0.5 becomes 0.5 silently, while -3 becomes 1 with a warning that 3 is out of range.
        original = std::fabs(original);
        break;
      case Rule::Duration:
        // Every negative or infinite duration means forever; -1 is how files spell it.
        if (v < 0 || std::isinf(v)) v = kParticleForever;
        break;
      case Rule::FinishSize:
        if (v < 0) v = kParticleSizeOfStart;
        break;
    }
    // Applies after each rule, so a rate of 5e8 comes out as 1e7. For a colour channel, already
    // within 0..1, it changes nothing.
    v = std::clamp(v, -kMagnitudeLimit, kMagnitudeLimit);
    if (v != original) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "%g is out of range; %g is used", original, v);
      warn(k.key, buf);
    }
    field = static_cast<float>(v);
  }

  // An integer key, truncated towards zero. Out of lo..hi it is clamped (a count) or, for a
  // choice among codes, left at the default.
  void readInt(const char* key, int lo, int hi, bool clamp, int& field) {
    std::optional<double> read = number(key);
    if (!read) return;
    double v = *read;
    // The range is tested on the double, because converting one that does not fit an int is
    // undefined. It is also tested before truncation: with 0..1, 0.7 reads as 0 but 1.5 is
    // refused.
    if (std::isnan(v) || v < lo || v > hi) {
      // With clamp, a value above hi gives hi and anything else gives lo, NaN included. Without
      // it, the field's present value is kept, since the nearest code would be an unrelated
      // choice.
      int used = clamp ? (v > hi ? hi : lo) : field;
      char buf[96];
      std::snprintf(buf, sizeof buf, "%g is out of range %d..%d; %d is used", v, lo, hi, used);
      warn(key, buf);
      field = used;
      return;
    }
    field = static_cast<int>(v);
  }

  void readBlend(const char* key, int fallback, int& field) {
    std::optional<double> read = number(key);
    if (!read) return;
    double v = *read;
    // Zero, one, the source/destination colour and alpha factors and the constant factors.
    bool known = v == 0 || v == 1 || (v >= 0x300 && v <= 0x308 && v == std::floor(v)) ||
                 (v >= 0x8001 && v <= 0x8004 && v == std::floor(v));
    if (!known) {
      warn(key, "is not a known blend factor; " + std::to_string(fallback) + " is used");
      field = fallback;
      return;
    }
    field = static_cast<int>(v);
  }

  std::string text(const char* key) {
    const Value& v = root_[key];
    // A missing key looks up as the shared null value, so it gives an empty text without a
    // warning; a value of another type does warn.
    if (v.isNull()) return {};
    if (!v.isString()) {
      warn(key, "is not a text; left empty");
      return {};
    }
    return v.asString();
  }

 private:
  const Value& root_;
  std::vector<std::string>& warnings_;
};

// The double whose shortest text is the float's own shortest text, so 0.1f is written as 0.1.
double floatForText(float f) {
  char buf[32];
  // Widening 0.1f directly would give 0.10000000149011612, and the file would show all those
  // digits. Going through the shortest text avoids that, and the result still converts back to the
  // same float.
  auto res = eng::toChars(buf, buf + sizeof buf, f);
  double d = 0;
  eng::fromChars(buf, res.ptr, d);
  return d;
}

}  // namespace

bool particleConfigFromValue(const Value& root, ParticleConfig& out, std::string& error) {
  // Reset first and filled only at the end from c, so a failed read leaves defaults and no
  // half-read settings.
  out = ParticleConfig{};
  if (!root.isMap()) {
    error = "not a particle file: the top level is not a dict";
    return false;
  }
  // The one key a particle file must have; it tells such a file from any other plist with a map at
  // the top.
  if (!root.has("maxParticles")) {
    error = "not a particle file: no \"maxParticles\"";
    return false;
  }
  ParticleConfig c;
  // The reader writes straight into c.warnings, so the messages travel with the config when it is
  // moved out.
  Reader r(root, c.warnings);
  for (const auto& k : kFloatKeys) r.readFloat(k, c);
  r.readInt("maxParticles", 0, kParticleMaxCount, true, c.maxParticles);
  // readInt needs an int to write to, so the enum passes through one. It starts as the default,
  // which a refused code leaves in place, so the cast back sees the default or 0..1.
  int type = static_cast<int>(c.emitterType);
  r.readInt("emitterType", 0, 1, false, type);
  c.emitterType = static_cast<ParticleEmitterType>(type);
  int position = static_cast<int>(c.positionType);
  r.readInt("positionType", 0, 2, false, position);
  c.positionType = static_cast<ParticlePositionType>(position);
  // A fresh ParticleConfig supplies the default factor, both for the field and for the text of the
  // warning.
  r.readBlend("blendFuncSource", ParticleConfig{}.blendFuncSource, c.blendFuncSource);
  r.readBlend("blendFuncDestination", ParticleConfig{}.blendFuncDestination,
              c.blendFuncDestination);
  if (auto v = r.number("rotationIsDir")) c.rotationIsDir = *v != 0;
  // Only exactly 1 sets this flag, so -1 and 2 read as false, while for rotationIsDir any number
  // but zero counts as true.
  if (auto v = r.number("yCoordFlipped")) c.yCoordFlipped = *v == 1;
  // Has to follow the reads above, as it uses their results: 250 particles living 5 seconds give
  // 50 per second, which keeps the count full. A lifespan of 0 gives rate 0 instead of a division
  // by zero. A key that is present but unreadable keeps the default rate.
  if (!root.has("emissionRate")) {
    c.emissionRate = c.particleLifespan > 0 ? c.maxParticles / c.particleLifespan : 0;
  }
  c.configName = r.text("configName");
  c.textureFileName = r.text("textureFileName");
  c.textureImageData = r.text("textureImageData");

  // Both key lists together make up the known names; whatever else is in the map is copied to
  // extra with its value untouched, so saving the file does not lose it.
  std::set<std::string> known(std::begin(kOtherKeys), std::end(kOtherKeys));
  for (const auto& k : kFloatKeys) known.insert(k.key);
  for (const auto& [key, v] : root.asMap()) {
    if (!known.count(key)) c.extra[key] = v;
  }
  // Each warning goes to the log here and also stays in the config for the caller.
  for (const auto& w : c.warnings) ENG_LOGW("particles", "%s", w.c_str());
  out = std::move(c);
  return true;
}

bool parseParticleConfig(std::string_view xml, ParticleConfig& out, std::string& error) {
  out = ParticleConfig{};
  Value root;
  // On a parse error out holds defaults and error carries the plist reader's message.
  if (!parsePlist(xml, root, error)) return false;
  return particleConfigFromValue(root, out, error);
}

Value particleConfigToValue(const ParticleConfig& config) {
  // The unknown keys go in first, so if extra holds a name that is also a known key, the lines
  // below overwrite it with the field's value.
  ValueMap m = config.extra;
  auto& c = const_cast<ParticleConfig&>(config);  // the field table only reads here
  // Every float is written, including those the file had left out. An emissionRate worked out
  // while reading therefore becomes an explicit key and is no longer derived on the next read.
  for (const auto& k : kFloatKeys) m[k.key] = floatForText(k.field(c));
  m["maxParticles"] = config.maxParticles;
  m["emitterType"] = static_cast<int>(config.emitterType);
  m["positionType"] = static_cast<int>(config.positionType);
  m["blendFuncSource"] = config.blendFuncSource;
  m["blendFuncDestination"] = config.blendFuncDestination;
  m["rotationIsDir"] = config.rotationIsDir;
  // Written as the number 1 or 0, matching the test for exactly 1 on reading.
  m["yCoordFlipped"] = config.yCoordFlipped ? 1 : 0;
  m["configName"] = config.configName;
  m["textureFileName"] = config.textureFileName;
  // Left out when empty, which reads back the same, since a missing text key gives an empty text.
  // The two names above are written even when empty.
  if (!config.textureImageData.empty()) m["textureImageData"] = config.textureImageData;
  return Value(std::move(m));
}

bool writeParticleConfig(const ParticleConfig& config, std::string& out, std::string& error) {
  // The config's warnings are not part of the written file.
  return writePlist(particleConfigToValue(config), out, error);
}

}  // namespace eng
