#pragma once
// The test program's Java VM, made once from the tests' main thread with the test host's jar
// on its class path, and calls into the host's static helpers. A Java exception in a helper
// fails the running test.

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "game/bridge/jni/JniHelper.h"

namespace jnitest {

inline JavaVM* javaVM() {
  static JavaVM* vm = [] {
    std::string classPath = std::string("-Djava.class.path=") + LUM_TEST_HOST_JAR;
    std::string checks = "-Xcheck:jni";  // the VM itself reports misuse of JNI
    JavaVMOption options[2];
    options[0].optionString = classPath.data();
    options[0].extraInfo = nullptr;
    options[1].optionString = checks.data();
    options[1].extraInfo = nullptr;
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* made = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK) return made;
    return made;
  }();
  return vm;
}

// The env of the calling thread (the tests' main thread made the VM, so it is attached).
inline JNIEnv* env() {
  JNIEnv* e = nullptr;
  javaVM()->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8);
  return e;
}

inline void failOnException(JNIEnv* e, const char* what) {
  if (e->ExceptionCheck()) {
    e->ExceptionDescribe();
    e->ExceptionClear();
    ADD_FAILURE() << "Java exception in " << what;
  }
}

// A static method of a host class; null (and a failure) when missing.
inline jmethodID staticMethod(JNIEnv* e, jclass& cls, const char* path, const char* name,
                              const char* sig) {
  cls = e->FindClass(path);
  failOnException(e, path);
  if (!cls) return nullptr;
  jmethodID m = e->GetStaticMethodID(cls, name, sig);
  failOnException(e, name);
  return m;
}

template <typename... Args>
void callStaticVoid(const char* path, const char* name, const char* sig, Args... args) {
  JNIEnv* e = env();
  jclass cls = nullptr;
  if (jmethodID m = staticMethod(e, cls, path, name, sig)) e->CallStaticVoidMethod(cls, m, args...);
  failOnException(e, name);
  if (cls) e->DeleteLocalRef(cls);
}

template <typename... Args>
int callStaticInt(const char* path, const char* name, const char* sig, Args... args) {
  JNIEnv* e = env();
  jclass cls = nullptr;
  int result = 0;
  if (jmethodID m = staticMethod(e, cls, path, name, sig))
    result = e->CallStaticIntMethod(cls, m, args...);
  failOnException(e, name);
  if (cls) e->DeleteLocalRef(cls);
  return result;
}

inline std::string callStaticString(const char* path, const char* name, const char* sig) {
  JNIEnv* e = env();
  jclass cls = nullptr;
  std::string result;
  if (jmethodID m = staticMethod(e, cls, path, name, sig)) {
    auto s = static_cast<jstring>(e->CallStaticObjectMethod(cls, m));
    failOnException(e, name);
    result = game::JniHelper::toString(e, s);
    if (s) e->DeleteLocalRef(s);
  }
  if (cls) e->DeleteLocalRef(cls);
  return result;
}

}  // namespace jnitest
