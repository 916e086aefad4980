#pragma once
// What the desktop shows while a fake rewarded video "plays" (--fake-ads): a dimmed screen
// over the running scene saying "Video playing…" with the seconds left, so a tester sees why
// the game waits. Gone as soon as the video ends.

namespace eng {
class Node;
}

namespace game {

class DesktopHostBridge;

struct FakeVideoOverlay {
  static constexpr const char* kName = "FakeVideo";
  static constexpr int kZOrder = 100;  // above every pop-up

  // Shows, updates or removes the overlay on the running scene; called once a frame.
  static void follow(DesktopHostBridge& host);
  // The overlay on the running scene, or null.
  static eng::Node* find();
};

}  // namespace game
