#pragma once
// The sequence of sets the settings kill test's writer makes, shared by the writer and the
// test that checks what a killed writer left behind.

#include <cstdlib>
#include <string>

namespace settings_kill {

// Long enough that a write takes a while, so kills land inside one.
inline std::string textFor(int round) {
  std::string text = "round " + std::to_string(round) + ":";
  while (text.size() < 16 * 1024) text += std::to_string(round * 7919) + ",";
  return text;
}

inline int roundOf(const std::string& text) {
  return text.size() > 6 ? std::atoi(text.c_str() + 6) : 0;
}

// The number of sets that a file holding `a`, `text` and `b` has seen: the state after set n
// is unique. -1 for a state that no sequence of whole sets leaves.
inline int setsCompleted(int a, const std::string& text, int b) {
  const int t = roundOf(text);
  if (!text.empty() && text != textFor(t)) return -1;
  if (a == b && t == a) return 3 * a;
  if (a == b + 1 && t == b) return 3 * b + 1;
  if (a == b + 1 && t == a) return 3 * b + 2;
  return -1;
}

}  // namespace settings_kill
