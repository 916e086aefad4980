#pragma once
// The test program's Java VM, made once from the tests' main thread with the test host's jar
// on its class path (and, for the programs that test the game's native library, the
// library's folder on its library path), and calls into the host's static helpers. A Java
// exception in a helper fails the running test. Nothing here needs the game.

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

namespace jnitest {

inline JavaVM* javaVM() {
  static JavaVM* vm = [] {
    std::string classPath = std::string("-Djava.class.path=") + LUM_TEST_HOST_JAR;
    std::string checks = "-Xcheck:jni";  // the VM itself reports misuse of JNI
    std::vector<std::string> texts = {classPath, checks};
#ifdef LUM_TEST_LIBRARY_DIR
    texts.push_back(std::string("-Djava.library.path=") + LUM_TEST_LIBRARY_DIR);
#endif
    std::vector<JavaVMOption> options(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      options[i].optionString = texts[i].data();
      options[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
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

inline void failOnException(JNIEnv* e, const char* what);

// UTF-8 text of a Java string (through Java's own encoder); empty for null.
inline std::string toUtf8(JNIEnv* e, jstring text) {
  if (!text) return {};
  jclass stringClass = e->FindClass("java/lang/String");
  jmethodID getBytes = e->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
  jstring charset = e->NewStringUTF("UTF-8");
  auto bytes = static_cast<jbyteArray>(e->CallObjectMethod(text, getBytes, charset));
  failOnException(e, "String.getBytes");
  std::string out;
  if (bytes) {
    out.resize(static_cast<size_t>(e->GetArrayLength(bytes)));
    e->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()),
                          reinterpret_cast<jbyte*>(out.data()));
    e->DeleteLocalRef(bytes);
  }
  e->DeleteLocalRef(charset);
  e->DeleteLocalRef(stringClass);
  return out;
}

// A Java String[] of ASCII texts.
inline jobjectArray toJavaStrings(JNIEnv* e, const std::vector<std::string>& texts) {
  jclass stringClass = e->FindClass("java/lang/String");
  jobjectArray array = e->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
  for (size_t i = 0; i < texts.size(); ++i) {
    jstring s = e->NewStringUTF(texts[i].c_str());
    e->SetObjectArrayElement(array, static_cast<jsize>(i), s);
    e->DeleteLocalRef(s);
  }
  e->DeleteLocalRef(stringClass);
  return array;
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
    result = toUtf8(e, s);
    if (s) e->DeleteLocalRef(s);
  }
  if (cls) e->DeleteLocalRef(cls);
  return result;
}

}  // namespace jnitest
