/*
 * Keeps the journal of the level in play on disk while it is played. All calls work on one static
 * Recorder: begin or resume puts the whole opening text in the file, record appends a line for an
 * action, and pay ties a purchase to its line. end deletes the file, while detach stops recording
 * and leaves it for a later read. If an append fails, recording stops and the file is removed, and
 * play goes on without a journal.
 */
#include "game/data/PlayJournal.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "game/data/DataManager.h"

namespace game {
namespace {

constexpr const char* kTag = "PlayJournal";

// `id` and `purchases` name the next payment, and `originFrame` is the director's frame that
// counts as frame 0. `owner` is compared by address and never dereferenced.
struct Recorder {
  bool recording = false;
  std::string path;
  uint32_t id = 0;
  unsigned long originFrame = 0;
  int32_t purchases = 0;
  const void* owner = nullptr;
};

Recorder& recorder() {
  static Recorder r;
  return r;
}

bool syncWrites() {
  return eng::SettingsStore::getInstance().isSyncWrites();
}

std::string sizeText(const eng::Size& s) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9gx%.9g", static_cast<double>(s.width),
                static_cast<double>(s.height));
  return buf;
}

// Recording stops for the rest of the level; a journal that misses an action would
// replay another game, so it goes.
void giveUp(const std::string& problem) {
  Recorder& r = recorder();
  ENG_LOGE(kTag, "the level is no longer kept in a journal: %s", problem.c_str());
  r.recording = false;
  std::string ignored;
  eng::atomic_file::remove(r.path, ignored, syncWrites());
}

void startRecording(const std::string& text, uint32_t id, unsigned long originFrame,
                    int32_t purchases, const void* owner) {
  Recorder& r = recorder();
  // Switched off first, so that if there is no directory or the write fails, nothing is appended
  // under the previous level's values.
  r.recording = false;
  r.owner = owner;
  r.path = PlayJournal::path();
  if (r.path.empty()) return;
  std::string error;
  std::string there;
  // A resumed journal is usually on disk as it would be written.
  const bool same = eng::FileUtils::readFile(r.path, there) && there == text;
  if (!same && !eng::atomic_file::write(r.path, text, error, syncWrites())) {
    ENG_LOGE(kTag, "the level is not kept in a journal: %s", error.c_str());
    return;
  }
  r.recording = true;
  r.id = id;
  r.originFrame = originFrame;
  r.purchases = purchases;
}

}  // namespace

std::string PlayJournal::path() {
  const std::string dir = eng::SettingsStore::getInstance().getDirectory();
  return dir.empty() ? std::string() : dir + "/" + kFileName;
}

JournalHeader PlayJournal::headerForCurrentLevel() {
  DataManager& data = DataManager::getInstance();
  const eng::Director& director = eng::Director::getInstance();
  JournalHeader h;
  h.level = data.getCurLevel();
  h.levelChecksum = data.getCurLevelChecksum();
  h.random = eng::Random::global().getState();
  h.frame = sizeText(director.getView().getFrameSize());
  h.design = sizeText(director.getView().getDesignResolutionSize());
  h.visible = sizeText(director.getVisibleSize());
  char scale[32];
  std::snprintf(scale, sizeof scale, "%.9g", static_cast<double>(director.getContentScaleFactor()));
  h.scale = scale;
  const double interval = director.getAnimationInterval();
  // Adding one half rounds to the nearest whole rate: an interval of 1/60 gives about 60.5, cut to
  // 60, even if the division falls slightly short.
  h.fps = static_cast<int32_t>(interval > 0 ? 1.0 / interval + 0.5 : 60);
  return h;
}

void PlayJournal::begin(const JournalHeader& header, const void* owner) {
  startRecording(journalHeaderLine(header), journalId(header),
                 eng::Director::getInstance().getTotalFrames(), 0, owner);
}

// The origin must lie far enough back for currentFrame to continue the journal: if its last action
// is on frame 412, a new one below that would make parseJournal refuse the file.
void PlayJournal::resume(const LevelJournal& journal, unsigned long originFrame,
                         const void* owner) {
  std::string text = journalHeaderLine(journal.header);
  int32_t purchases = 0;
  for (const JournalAction& a : journal.actions) {
    text += journalActionLine(a);
    if (a.isPurchase()) purchases = a.purchase;
  }
  startRecording(text, journal.id, originFrame, purchases, owner);
}

void PlayJournal::record(JournalAction action) {
  Recorder& r = recorder();
  if (!r.recording) return;
  // The frame is set here, so whatever the caller put in it is overwritten.
  action.frame = currentFrame();
  std::string error;
  if (!eng::atomic_file::append(r.path, journalActionLine(action), error, syncWrites())) {
    giveUp(error);
  }
}

void PlayJournal::pay(JournalAction purchase) {
  Recorder& r = recorder();
  DataManager& data = DataManager::getInstance();
  if (r.recording) {
    purchase.purchase = r.purchases + 1;
    // The purchase goes into the journal before the coins are taken.
    record(purchase);
  }
  // Tested again because record gives up when the append fails. The coins are then taken without
  // an id or a number, as when nothing was being recorded.
  if (!r.recording) {
    data.takeCurCoins(purchase.price);
    return;
  }
  // Counted only once its line is written, which keeps the numbers 1, 2, 3 without the gaps
  // parseJournal refuses.
  r.purchases = purchase.purchase;
  data.takeCoinsForPurchase(purchase.price, r.id, purchase.purchase);
}

void PlayJournal::end() {
  Recorder& r = recorder();
  r.recording = false;
  r.owner = nullptr;
  // Asks for the path afresh instead of using the recorder's, so a journal left from an earlier
  // run is removed even if nothing was recorded in this one.
  const std::string file = path();
  if (file.empty()) return;
  std::string error;
  if (!eng::atomic_file::remove(file, error, syncWrites())) ENG_LOGE(kTag, "%s", error.c_str());
}

void PlayJournal::detach(const void* owner) {
  Recorder& r = recorder();
  // A late call from an earlier owner does nothing once another has begun recording.
  if (r.owner != owner) return;
  r.recording = false;
  r.owner = nullptr;
}

bool PlayJournal::isRecording() {
  return recorder().recording;
}

uint64_t PlayJournal::currentFrame() {
  return eng::Director::getInstance().getTotalFrames() - recorder().originFrame;
}

bool PlayJournal::exists() {
  const std::string file = path();
  struct stat st;
  return !file.empty() && ::stat(file.c_str(), &st) == 0;
}

JournalRead PlayJournal::read() {
  JournalRead out;
  const std::string file = path();
  // With no file, both the journal and the error stay empty, which tells "nothing to resume" from
  // a journal that was refused.
  if (!exists()) return out;
  std::string text;
  if (!eng::FileUtils::readFile(file, text)) {
    out.error = file + " cannot be read";
    return out;
  }
  return parseJournal(text, kFileName);
}

}  // namespace game
