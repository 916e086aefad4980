/*
 * Turns a level's header and actions into checksummed text lines and back again. On the way out,
 * journalHeaderLine and journalActionLine build a body of words that sealedJournalLine closes with
 * its CRC-32. On the way in, parseJournal splits the text, checks each seal, hands the bodies to
 * readHeader and readAction, and then checks the order of frames and purchases. Writer and reader
 * share the table of action words and toolWord, so a change there alters both directions and the
 * meaning of journals already on disk. Nothing is kept between calls.
 */
#include "game/data/LevelJournal.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "game/data/Crc32.h"

namespace game {
namespace {

constexpr const char* kMagic = "LUMARIDS";
constexpr const char* kKind = "JOURNAL";
constexpr const char* kSeal = " ~";

}  // namespace

// The checksum covers the body alone, without the seal mark or the line end; unsealed cuts the
// line at the same place before it compares.
std::string sealedJournalLine(const std::string& body) {
  char tail[16];
  std::snprintf(tail, sizeof tail, "%s%08" PRIx32 "\n", kSeal, crc32Of(body));
  return body + tail;
}

namespace {

// The line's body when its checksum holds.
std::optional<std::string> unsealed(const std::string& line) {
  // Searching from the end finds the last mark, so a body that holds " ~" itself would still be
  // cut correctly. After the mark, exactly 8 digits must follow.
  const size_t at = line.rfind(kSeal);
  if (at == std::string::npos || line.size() != at + 2 + 8) return std::nullopt;
  const std::string body = line.substr(0, at);
  char* end = nullptr;
  const std::string hex = line.substr(at + 2);
  const unsigned long crc = std::strtoul(hex.c_str(), &end, 16);
  // strtoul alone would also take signs, a "0x" prefix and capitals; the character check admits
  // just the lowercase digits that sealedJournalLine writes.
  if (*end != '\0' || hex.find_first_not_of("0123456789abcdef") != std::string::npos) {
    return std::nullopt;
  }
  if (crc != crc32Of(body)) return std::nullopt;
  return body;
}

std::vector<std::string> words(const std::string& body) {
  std::istringstream in(body);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool readInt(const std::string& text, int64_t lo, int64_t hi, int64_t& out) {
  // 20 characters are enough for the longest signed 64-bit number with its sign.
  if (text.empty() || text.size() > 20) return false;
  // strtoll reports overflow through errno and does not clear it on success, so an old error would
  // refuse a good number. On failure `out` keeps its value.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool readFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  // A number too large for a float becomes infinite and is refused here, as is "nan". Unlike
  // readInt, this has already written `out` when it fails.
  return *end == '\0' && std::isfinite(out);
}

bool readHex64(const std::string& text, uint64_t& out) {
  if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos) {
    return false;
  }
  out = std::strtoull(text.c_str(), nullptr, 16);
  return true;
}

std::optional<ToolType> toolOf(const std::string& word) {
  // ToolType::None is left out, so the word "none" that toolWord can give is refused when read.
  for (ToolType t : {ToolType::Color, ToolType::AimLine, ToolType::Fire, ToolType::Bomb}) {
    if (word == toolWord(t)) return t;
  }
  return std::nullopt;
}

struct KindWord {
  JournalAction::Kind kind;
  const char* word;
  size_t args;  // words after the kind
};
// journalActionLine takes the word from this table and readAction looks it up here. The count in
// `args` must match what both switches write and read, since readAction indexes its words on the
// strength of it.
constexpr KindWord kKinds[] = {
    {JournalAction::Kind::Shot, "shot", 2},
    {JournalAction::Kind::Swap, "swap", 0},
    {JournalAction::Kind::FreeBooster, "free", 0},
    {JournalAction::Kind::Load, "load", 1},
    {JournalAction::Kind::Buy, "buy", 3},
    {JournalAction::Kind::ContinueCoins, "continue-coins", 2},
    {JournalAction::Kind::ContinueVideo, "continue-video", 0},
    {JournalAction::Kind::Guide, "guide", 0},
};

const KindWord& wordOf(JournalAction::Kind kind) {
  for (const KindWord& k : kKinds) {
    if (k.kind == kind) return k;
  }
  return kKinds[0];
}

// The header's fields; a message when the line is not a header this game reads.
std::string readHeader(const std::string& body, JournalHeader& h) {
  const std::vector<std::string> w = words(body);
  if (w.size() < 3 || w[0] != kMagic || w[1] != kKind) return "is not a level journal";
  int64_t version = 0;
  if (!readInt(w[2], 1, INT32_MAX, version)) return "has no version";
  // Checked before the fields, so a journal of another version is reported as such and not as one
  // with missing keys.
  if (version != JournalHeader::kVersion) {
    return "has version " + w[2] + ", which this game does not know";
  }
  std::map<std::string, std::string> fields;
  for (size_t i = 3; i < w.size(); ++i) {
    const size_t eq = w[i].find('=');
    // emplace fails on a repeated key, which refuses the header instead of letting one value win
    // silently. The split is at the first "=", and keys not listed below are accepted and ignored.
    if (eq == std::string::npos || !fields.emplace(w[i].substr(0, eq), w[i].substr(eq + 1)).second)
      return "has a damaged header";
  }
  for (const char* key :
       {"level", "file", "random", "frame", "design", "visible", "scale", "fps"}) {
    if (!fields.count(key)) return std::string("has no \"") + key + "\" in its header";
  }
  int64_t v = 0;
  if (!readInt(fields["level"], 1, INT32_MAX, v)) return "has a bad \"level\"";
  h.level = static_cast<int32_t>(v);
  const std::string& file = fields["file"];
  if (file.size() != 8 || file.find_first_not_of("0123456789abcdef") != std::string::npos)
    return "has a bad \"file\"";
  h.levelChecksum = static_cast<uint32_t>(std::strtoul(file.c_str(), nullptr, 16));
  const std::string& random = fields["random"];
  const size_t colon = random.find(':');
  if (colon == std::string::npos || !readHex64(random.substr(0, colon), h.random.state) ||
      !readHex64(random.substr(colon + 1), h.random.inc)) {
    return "has a bad \"random\"";
  }
  if (!readInt(fields["fps"], 1, 1000, v)) return "has a bad \"fps\"";
  h.fps = static_cast<int32_t>(v);
  // The sizes and the scale stay as text: sameLayout compares the strings, so they must be
  // formatted the same way whenever a header is made.
  h.frame = fields["frame"];
  h.design = fields["design"];
  h.visible = fields["visible"];
  h.scale = fields["scale"];
  return {};
}

// The action of a line; a message when it is not one.
std::string readAction(const std::string& body, JournalAction& a) {
  const std::vector<std::string> w = words(body);
  int64_t v = 0;
  if (w.size() < 2 || !readInt(w[0], 0, INT64_MAX, v)) return "has a line without its frame";
  // Starting from a fresh action leaves the fields this kind does not use at their defaults, which
  // the memberwise operator== also compares.
  a = JournalAction{};
  a.frame = static_cast<uint64_t>(v);
  const KindWord* kind = nullptr;
  for (const KindWord& k : kKinds) {
    if (w[1] == k.word) kind = &k;
  }
  if (!kind) return "has an unknown action \"" + w[1] + "\"";
  // The frame and the kind are the two extra words: a shot has 2 arguments, so its line has 4
  // words. Past this check, the indexes used below are in range.
  if (w.size() != kind->args + 2) return "has a damaged \"" + w[1] + "\" line";
  a.kind = kind->kind;
  const std::string bad = "has a damaged \"" + w[1] + "\" line";
  switch (a.kind) {
    case JournalAction::Kind::Shot:
      if (!readFloat(w[2], a.dx) || !readFloat(w[3], a.dy)) return bad;
      break;
    case JournalAction::Kind::Load:
    case JournalAction::Kind::Buy: {
      const std::optional<ToolType> tool = toolOf(w[2]);
      if (!tool) return bad;
      a.tool = *tool;
      // Load ends after the booster's word; Buy goes on to the price and the purchase number.
      if (a.kind == JournalAction::Kind::Load) break;
      if (!readInt(w[3], 0, INT32_MAX, v)) return bad;
      a.price = static_cast<int32_t>(v);
      if (!readInt(w[4], 1, INT32_MAX, v)) return bad;
      a.purchase = static_cast<int32_t>(v);
      break;
    }
    case JournalAction::Kind::ContinueCoins:
      if (!readInt(w[2], 0, INT32_MAX, v)) return bad;
      a.price = static_cast<int32_t>(v);
      if (!readInt(w[3], 1, INT32_MAX, v)) return bad;
      a.purchase = static_cast<int32_t>(v);
      break;
    default:
      break;
  }
  return {};
}

std::string floatText(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));  // reads back exactly
  return buf;
}

}  // namespace

const char* toolWord(ToolType tool) {
  switch (tool) {
    case ToolType::Color:
      return "color";
    case ToolType::AimLine:
      return "aimline";
    case ToolType::Fire:
      return "fire";
    case ToolType::Bomb:
      return "bomb";
    default:
      return "none";
  }
}

// Keys and digit widths follow what readHeader demands: 8 hex digits for the file and 16 for each
// half of the random state, hence the zero padding.
std::string journalHeaderLine(const JournalHeader& h) {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "%s %s %d level=%" PRId32 " file=%08" PRIx32 " random=%016" PRIx64 ":%016" PRIx64
                " frame=%s design=%s visible=%s scale=%s fps=%" PRId32,
                kMagic, kKind, JournalHeader::kVersion, h.level, h.levelChecksum, h.random.state,
                h.random.inc, h.frame.c_str(), h.design.c_str(), h.visible.c_str(), h.scale.c_str(),
                h.fps);
  return sealedJournalLine(buf);
}

// The CRC runs over the finished line, with its seal and line end. Recording and parsing both get
// the id here, so a journal read back keeps the id it was recorded under.
uint32_t journalId(const JournalHeader& header) {
  return crc32Of(journalHeaderLine(header));
}

// The order of the words is the order in which readAction indexes them, so the two switches must
// change together.
std::string journalActionLine(const JournalAction& a) {
  std::string body = std::to_string(a.frame) + " " + wordOf(a.kind).word;
  switch (a.kind) {
    case JournalAction::Kind::Shot:
      body += " " + floatText(a.dx) + " " + floatText(a.dy);
      break;
    case JournalAction::Kind::Load:
      body += std::string(" ") + toolWord(a.tool);
      break;
    case JournalAction::Kind::Buy:
      body += std::string(" ") + toolWord(a.tool) + " " + std::to_string(a.price) + " " +
              std::to_string(a.purchase);
      break;
    case JournalAction::Kind::ContinueCoins:
      body += " " + std::to_string(a.price) + " " + std::to_string(a.purchase);
      break;
    default:
      break;
  }
  return sealedJournalLine(body);
}

// The journal is handed over only after the last line has passed; on an error `out.journal` stays
// empty, though tornTail may already be set.
JournalRead parseJournal(const std::string& text, const std::string& name) {
  JournalRead out;
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t nl = text.find('\n', start);
    if (nl == std::string::npos) {
      out.tornTail = true;  // the last write was cut short
      break;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  // A last line whose checksum fails was cut short too: its end made it to the disk, not
  // all of what came before.
  if (lines.size() > 1 && !unsealed(lines.back())) {
    lines.pop_back();
    out.tornTail = true;
  }
  if (lines.empty()) {
    out.error = name + " is empty";
    return out;
  }
  const std::optional<std::string> head = unsealed(lines[0]);
  LevelJournal journal;
  if (!head) {
    out.error = name + " has a damaged header";
    return out;
  }
  if (std::string problem = readHeader(*head, journal.header); !problem.empty()) {
    out.error = name + " " + problem;
    return out;
  }
  journal.id = journalId(journal.header);
  int32_t purchases = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::optional<std::string> body = unsealed(lines[i]);
    const std::string where = " (line " + std::to_string(i + 1) + ")";
    if (!body) {
      out.error = name + " has a damaged line" + where;
      return out;
    }
    JournalAction a;
    if (std::string problem = readAction(*body, a); !problem.empty()) {
      out.error = name + " " + problem + where;
      return out;
    }
    // Equal frames are allowed: several actions on one frame keep the order of their lines.
    if (!journal.actions.empty() && a.frame < journal.actions.back().frame) {
      out.error = name + " goes back in time" + where;
      return out;
    }
    // The counter moves only for purchases. Buy 1, swap, continue-coins 2 passes; a second
    // purchase numbered 1 or 3 is refused.
    if (a.isPurchase() && a.purchase != ++purchases) {
      out.error = name + " has purchase " + std::to_string(a.purchase) + " out of turn" + where;
      return out;
    }
    journal.actions.push_back(a);
  }
  out.journal = std::move(journal);
  return out;
}

}  // namespace game
