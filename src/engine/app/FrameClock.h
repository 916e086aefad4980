#pragma once
// How many whole game frames the wall clock asks for. The game always steps frames of one
// interval (1/60 s), so a game follows from its inputs alone; the clock keeps the time not
// yet stepped and hands out the frames that have become due, however often the display
// draws.

namespace eng {

class FrameClock {
 public:
  // A stall longer than this is dropped rather than caught up in a burst of frames.
  static constexpr double kMaxBacklog = 0.25;
  // Elapsed times this close to a whole number of intervals count as exactly that many:
  // a display synced near the frame rate then steps one frame per picture, not zero or two.
  static constexpr double kSnap = 0.0005;

  // Adds `elapsed` seconds of wall time and returns the frames of `interval` now due.
  int advance(double elapsed, double interval);
  // Seconds until the next frame is due.
  double untilNextStep(double interval) const { return interval - backlog_; }
  double getBacklog() const { return backlog_; }
  void reset() { backlog_ = 0; }

 private:
  double backlog_ = 0;
};

}  // namespace eng
