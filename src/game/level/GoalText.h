#pragma once
// A level's target in words, as the goal card and the "GOAL!" banner state it.

#include <string>

#include "game/data/GameTypes.h"

namespace game {

// "Clear the 7 stars in the top row", "Free the 3 kittens", "Beat the witch", "Save the 2
// trapped friends", "Break the 2 machines": the target of a level of `type` with `count`
// objects still to free (one reads in the singular, without the number).
std::string goalSentence(GameType type, int count);

}  // namespace game
