#pragma once

#include "Audio.h"

// The game's three music pieces, rendered as stereo.
namespace assetgen::sound::music {

// Calm loop for the level map: 8 bars at 80 bpm.
Audio mapLoop();

// Lively loop for playing a level: 16 bars at 126 bpm.
Audio playLoop();

// Short fanfare for a won level, played once.
Audio winFanfare();

}  // namespace assetgen::sound::music
