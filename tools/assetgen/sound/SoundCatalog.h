#pragma once

#include <span>
#include <string>
#include <string_view>

#include "Audio.h"

// Every sound the game plays, under the name the game asks for, with its role.
namespace assetgen::sound {

enum class SoundKind {
  Effect,     // one-shot effect, mono
  MusicLoop,  // background music that loops seamlessly
  Jingle,     // music played once
};

struct SoundEntry {
  std::string_view gameName;  // e.g. "click.mp3"
  std::string_view role;
  SoundKind kind;
  Audio (*render)();
};

std::span<const SoundEntry> catalog();

// The file written for a game name: its stem with ".wav" ("click.mp3" -> "click.wav").
std::string wavFileName(std::string_view gameName);

// Peak level every sound of a kind is brought to.
double targetPeakDbfs(SoundKind kind);

// Renders a sound ready to write: levelled, and for one-shots faded in and out.
Audio renderFinished(const SoundEntry& entry);

}  // namespace assetgen::sound
