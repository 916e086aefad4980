#pragma once
// The process-wide store of the game: the current level and its dictionary, the level's
// colour set, and the player's progress kept in the settings store.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "game/board/BallTypes.h"
#include "game/data/GameTypes.h"

namespace game {

class SoundOutput;

class DataManager {
 public:
  static constexpr int32_t kFirstLevel = 1;
  static constexpr int32_t kLastLevel = 1400;

  // Created and initialised on first use; never destroyed.
  static DataManager& getInstance();

  // Resets the in-memory values and reads the current level from "CurLevel".
  bool init();

  // --- Values handed from scene to scene (memory only) ---
  virtual const std::string& getPlayBgName() const { return playBgName_; }
  virtual void setPlayBgName(const std::string& name) { playBgName_ = name; }
  // Consecutive shots that cleared balls.
  virtual int32_t getContinueClearRound() const { return continueClearRound_; }
  virtual void setContinueClearRound(int32_t rounds) { continueClearRound_ = rounds; }
  // Whether the map music is the music that should play.
  virtual bool getIsInMap() const { return isInMap_; }
  virtual void setIsInMap(bool inMap) { isInMap_ = inMap; }
  virtual GameType getLevelMode() const { return levelMode_; }
  virtual void setLevelMode(GameType mode) { levelMode_ = mode; }

  int32_t getCurScore() const { return curScore_; }
  void setCurScore(int32_t score) { curScore_ = score; }

  // --- Coins ("COIN"); every change posts "MsgCoinChanged" ---
  int32_t getCurCoin();
  void setCurCoin(int32_t coins);
  void giveCurCoins(int32_t n);
  // Never leaves fewer than 0 coins; callers check the price first.
  void takeCurCoins(int32_t n);
  // Coins spent during a level kept in a journal: the coins and the number of the
  // journal's purchases paid so far ("JOURNAL_PAID_ID", "JOURNAL_PAID") go into the store in
  // one write, so a purchase is paid exactly once whenever the game is stopped.
  void takeCoinsForPurchase(int32_t n, uint32_t journalId, int32_t purchase);
  // How many purchases of the journal `journalId` the store has been paid for.
  int32_t getPaidPurchases(uint32_t journalId);

  // --- Progress ---
  // True exactly once per installation: the first call clears the stored flag.
  bool getIsFirstLaunched();
  int32_t getFarestLevel();
  void setFarestLevel(int32_t level);
  LevelState getLevelState(int32_t level);
  // Overwrites; callers keep the better result themselves.
  void setLevelState(int32_t level, LevelState state);
  // Stored as given, negative counts included.
  int32_t getToolCount(ToolType tool);
  void setToolCount(ToolType tool, int32_t count);

  // --- Sound and music ---
  bool getIsSoundOn();
  void setIsSoundOn(bool on);
  bool getIsMusicOn();
  // Switching music off stops it at once; switching it on plays nothing by itself.
  void setIsMusicOn(bool on);
  // Stops the current music, then starts `name` only while music is on.
  void playMusic(const std::string& name, bool loop);
  // Plays `name` once while sound is on.
  void playEffect(const std::string& name);
  // Where music and effects go; null restores the default output. Not owned.
  void setSoundOutput(SoundOutput* output);
  // The installed output; null for the default one.
  SoundOutput* getSoundOutput() const { return soundOutput_; }

  // Height of the host's banner advert in design units ("bHeight"); 0 without a host.
  float getBannerHeight();

  // --- Levels and the level dictionary ---
  int32_t getCurLevel() const { return curLevel_; }
  // Clamps to 1..1400, keeps it and writes it to "CurLevel".
  void setCurLevel(int32_t level);
  // The same for this run only: the stored current level stays as it was.
  void setCurLevelForNow(int32_t level);

  // The dictionary of the current level, read from its file on the first request and then
  // served from memory until another level is asked for. Null when the file is refused;
  // getLevelLoadError() then says why. Not owned by the caller; invalid after a level change.
  const eng::Value* getCurLevelConfig();
  // Why the last level file was refused, naming it; empty when it loaded.
  const std::string& getLevelLoadError() const { return levelLoadError_; }
  // The CRC-32 of the file the current dictionary was read from (0 when refused).
  uint32_t getCurLevelChecksum() const { return levelChecksum_; }
  // Forgets the cached dictionary, so the next request reads the file again.
  void releaseLevelConfig();
  // The "gamemode" of the last loaded level (0 when it was refused).
  GameType getGameType() const { return levelMode_; }

  // --- The level's colour set ---
  // Builds the colour map and the possible colours from "WitchColor" of the last loaded
  // level; reads no file.
  void randomChangeColorArray();
  std::vector<ColorType> getPossibleColors() const { return possibleColors_; }
  // 0 for 0, else entry k (1-based) of the colour map; 0 outside the map.
  ColorType changeNumberToColor(int32_t k) const;
  // The 1-based place of `color` in the colour map, or 0.
  int32_t changeColorToNumber(ColorType color) const;

 protected:
  DataManager() = default;
  virtual ~DataManager() = default;

 private:
  SoundOutput& sound();

  std::string playBgName_;
  int32_t continueClearRound_ = 0;
  bool isInMap_ = false;
  GameType levelMode_ = static_cast<GameType>(0);
  std::vector<ColorType> colorMap_;
  std::vector<ColorType> possibleColors_;
  int32_t curLevel_ = kFirstLevel;
  int32_t curCoin_ = -1;  // -1 until read from the settings store
  int32_t curScore_ = 0;

  std::unique_ptr<eng::Value> levelConfig_;
  bool hasLoadedLevel_ = false;
  int32_t loadedLevel_ = 0;  // the level whose file was read last (loaded or refused)
  std::string levelLoadError_;
  uint32_t levelChecksum_ = 0;

  SoundOutput* soundOutput_ = nullptr;
};

}  // namespace game
