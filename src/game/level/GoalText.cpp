/*
 * Builds the goal sentence from a verb, singular, plural and ending picked by level type.
 */
#include "game/level/GoalText.h"

namespace game {
namespace {

struct Words {
  const char* verb;
  const char* one;
  const char* many;
  const char* tail;
};

Words wordsFor(GameType type) {
  switch (type) {
    case GameType::TopStars:
      return {"Clear", "star", "stars", " in the top row"};
    case GameType::Animals:
      return {"Free", "kitten", "kittens", ""};
    case GameType::Rescue:
      return {"Save", "trapped friend", "trapped friends", ""};
    case GameType::Witches:
      return {"Beat", "witch", "witches", ""};
    case GameType::Machines:
      return {"Break", "machine", "machines", ""};
  }
  // Catches a number from a level file that matches no case: 3 gives "Reach the 3 targets".
  return {"Reach", "target", "targets", ""};
}

}  // namespace

std::string goalSentence(GameType type, int count) {
  const Words w = wordsFor(type);
  // Only 1 drops the number; 0 takes the plural, as in "Free the 0 kittens".
  if (count == 1) return std::string(w.verb) + " the " + w.one + w.tail;
  return std::string(w.verb) + " the " + std::to_string(count) + " " + w.many + w.tail;
}

}  // namespace game
