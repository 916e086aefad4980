#pragma once
// The host-information bridge: asks the host for its information record at start-up.

namespace tarn {

class JniAbout {
 public:
  // Asks the host for its information text, logs it and, when it is not empty, reads it
  // into CommonInfo::shared(). Main thread; called once at start-up.
  static void init();
};

}  // namespace tarn
