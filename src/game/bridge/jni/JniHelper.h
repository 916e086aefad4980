#pragma once
// The game's JNI helper: the host's Java VM, the kept env of the engine's main thread, and
// the env of any other native thread, which is attached on first use and detached when the
// thread ends. Also Java string conversion and a scope for local references.

#include <jni.h>

#include <string>

namespace game {

class JniHelper {
 public:
  // The VM the game runs in (from JNI_OnLoad, or the VM a desktop program created).
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();

  // Makes the calling thread the engine's main thread and keeps its env for every later
  // call from it (attaching the thread first when it is not). False without a VM.
  static bool bindMainThread();
  // The env of the calling thread, or null without a VM.
  static JNIEnv* getEnv();

  // Clears a pending Java exception; true when there was one.
  static bool clearException(JNIEnv* env);

  // A Java string from UTF-8 text (any bytes: bad ones become U+FFFD); null on failure.
  static jstring newString(JNIEnv* env, const std::string& utf8);
  // UTF-8 text of a Java string; empty for null.
  static std::string toString(JNIEnv* env, jstring text);
};

// Local references made while it lives are freed when it goes.
class JniLocalFrame {
 public:
  JniLocalFrame(JNIEnv* env, jint capacity) : env_(env), ok_(env->PushLocalFrame(capacity) == 0) {
    if (!ok_) JniHelper::clearException(env_);
  }
  ~JniLocalFrame() {
    if (ok_) env_->PopLocalFrame(nullptr);
  }
  JniLocalFrame(const JniLocalFrame&) = delete;
  JniLocalFrame& operator=(const JniLocalFrame&) = delete;
  bool ok() const { return ok_; }

 private:
  JNIEnv* env_;
  bool ok_;
};

}  // namespace game
