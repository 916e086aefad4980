/*
 * Gives each thread its JNIEnv and converts strings by way of UTF-16. setJavaVM must come first;
 * getEnv then returns the thread's kept env, asks the VM for one, or attaches the thread, in that
 * order. The thread_local ThreadEnv detaches a thread that was attached here when it ends.
 */
#include "game/bridge/jni/JniHelper.h"

#include <atomic>
#include <cstdint>

#include "engine/base/Log.h"
#include "game/bridge/Utf16.h"

namespace game {
namespace {

constexpr const char* kTag = "JniHelper";

std::atomic<JavaVM*> javaVM{nullptr};

// The env this thread keeps: the main thread's, or one a thread attached itself.
struct ThreadEnv {
  JNIEnv* env = nullptr;
  JavaVM* attachedTo = nullptr;  // detach from it when the thread ends
  ~ThreadEnv() {
    if (attachedTo) attachedTo->DetachCurrentThread();
  }
};
thread_local ThreadEnv threadEnv;

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
  javaVM.store(vm);
}

JavaVM* JniHelper::getJavaVM() {
  return javaVM.load();
}

bool JniHelper::bindMainThread() {
  // This may itself attach the thread and mark it for detaching, which is why the mark is removed
  // below.
  JNIEnv* env = getEnv();
  if (!env) return false;
  threadEnv.env = env;
  // The main thread stays attached until the process ends.
  threadEnv.attachedTo = nullptr;
  return true;
}

JNIEnv* JniHelper::getEnv() {
  if (threadEnv.env) return threadEnv.env;
  JavaVM* vm = getJavaVM();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  const jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  // Not kept, because whoever attached the thread may detach it and leave a stored env stale.
  if (rc == JNI_OK) return env;  // a Java thread, or one someone else attached
  if (rc != JNI_EDETACHED) {
    ENG_LOGE(kTag, "GetEnv failed: %d", static_cast<int>(rc));
    return nullptr;
  }
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
    ENG_LOGE(kTag, "cannot attach a native thread to the Java VM");
    return nullptr;
  }
  threadEnv.env = env;
  threadEnv.attachedTo = vm;
  return env;
}

bool JniHelper::clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

jstring JniHelper::newString(JNIEnv* env, const std::string& utf8) {
  // NewStringUTF would want modified UTF-8, which writes zero and code points above U+FFFF
  // differently; NewString takes UTF-16 as it is.
  const std::u16string text = utf8ToUtf16(utf8);
  // jsize is a signed 32-bit count, so a longer text would not fit the cast below.
  if (text.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  static_assert(sizeof(jchar) == sizeof(char16_t));
  jstring s =
      env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
  if (clearException(env)) return nullptr;
  return s;
}

std::string JniHelper::toString(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) {
    clearException(env);
    return {};
  }
  std::string out =
      utf16ToUtf8(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
  // The characters are borrowed from the VM and must be given back once copied.
  env->ReleaseStringChars(text, chars);
  return out;
}

}  // namespace game
