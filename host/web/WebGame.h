#pragma once
// Runs the game in the page's canvas: the browser calls back once per display frame and
// each frame runs the whole fixed game steps its time makes due.
//
// The page mounts the player's folder on the browser's storage before the game starts
// (page/storage.js) and packs the resources under kResourceRoot (one set, kResourceSet).
// Sound waits for the player's first touch, as browsers require.

#include <cstdint>
#include <optional>

namespace host {

inline constexpr const char* kProgressFolder = "/persist";
inline constexpr const char* kResourceRoot = "/res";
// Half-size art: what the game's own table gives most phones, at half the download of the
// full-size set.
inline constexpr const char* kResourceSet = "xhdpi";

struct WebLaunch {
  std::optional<uint64_t> seed;  // default: from the clock
};

// Sets the game up and hands its frames to the browser; returns at once.
void startWebGame(const WebLaunch& launch);

// The page's calls (see WebExports.cpp).
void unlockWebAudio();
// Whether the game has started and not ended.
bool isWebGameRunning();
// Whether the game found progress saved by an earlier visit when it started.
bool isReturningPlayer();

}  // namespace host
