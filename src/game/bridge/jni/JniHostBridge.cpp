/*
 * Passes the game's requests on to Java singletons. Each override names a class, a method and its
 * signature and hands callHost a lambda; callHost gets the thread's env, looks everything up
 * afresh and runs the lambda only if all of it was found. A missing piece therefore means a
 * skipped request, and a query returns its default. The constructor binds the calling thread as
 * the engine's main thread, so it must run there.
 */
#include "game/bridge/jni/JniHostBridge.h"

#include "engine/base/Log.h"
#include "game/bridge/JniAdAbout.h"
#include "game/bridge/jni/JniHelper.h"

namespace game {
namespace {

constexpr const char* kTag = "JniHost";

// Where a singleton is found: the class path with slashes, as FindClass wants it, and the
// signature of the static getter that returns it.
struct HostClass {
  const char* path;
  const char* getterSignature;
};

constexpr HostClass kAdClass{JniAdAbout::kHostClass, JniAdAbout::kHostGetterSignature};
constexpr HostClass kAboutClass{"com/tarn/common/JniAbout", "()Lcom/tarn/common/JniAbout;"};
constexpr HostClass kPayClass{"com/tarn/pay/JavaJni", "()Lcom/tarn/pay/JavaJni;"};
constexpr HostClass kAnalyticsClass{"com/tarn/common/JniAnalytics",
                                    "()Lcom/tarn/common/JniAnalytics;"};

// A host method ready to be called on its class's singleton.
struct HostCall {
  JNIEnv* env;
  jobject instance;
  jmethodID method;
};

// Runs `call(HostCall)` when the class, its singleton and the method all exist. Local
// references die with the call and no exception stays pending. False when skipped.
template <typename Call>
bool callHost(const HostClass& cls, const char* method, const char* signature, Call&& call) {
  JNIEnv* env = JniHelper::getEnv();
  if (!env) return false;
  // Room for the class, the singleton and what the lambda makes, at most the three strings of
  // sendMail. Without the frame, references made on a thread that does not return to Java would
  // pile up.
  JniLocalFrame frame(env, 8);
  if (!frame.ok()) return false;
  jclass c = env->FindClass(cls.path);
  // Clearing comes first in each of these tests: a failed lookup leaves an exception pending, and
  // further lookups are not allowed until it is gone.
  if (JniHelper::clearException(env) || !c) {
    ENG_LOGD(kTag, "no host class %s", cls.path);
    return false;
  }
  jmethodID getter = env->GetStaticMethodID(c, "getIntance", cls.getterSignature);
  if (JniHelper::clearException(env) || !getter) {
    ENG_LOGD(kTag, "no getIntance%s on %s", cls.getterSignature, cls.path);
    return false;
  }
  jobject instance = env->CallStaticObjectMethod(c, getter);
  if (JniHelper::clearException(env) || !instance) {
    ENG_LOGD(kTag, "no singleton of %s", cls.path);
    return false;
  }
  jmethodID m = env->GetMethodID(c, method, signature);
  if (JniHelper::clearException(env) || !m) {
    ENG_LOGD(kTag, "no method %s%s on %s", method, signature, cls.path);
    return false;
  }
  // The instance is a local reference of the frame, so the lambda must not keep it.
  call(HostCall{env, instance, m});
  if (JniHelper::clearException(env)) ENG_LOGW(kTag, "%s.%s threw", cls.path, method);
  return true;
}

}  // namespace

JniHostBridge::JniHostBridge() {
  if (!JniHelper::bindMainThread()) ENG_LOGW(kTag, "no Java VM: the host does nothing");
}

bool JniHostBridge::getHasAD(AdType type) {
  bool has = false;
  callHost(kAdClass, "getHasAD", "(I)Z", [&](const HostCall& h) {
    has = h.env->CallBooleanMethod(h.instance, h.method, static_cast<jint>(type)) == JNI_TRUE;
    // The returned value means nothing after a throw. The exception is only looked at here, so
    // that callHost still finds it, clears it and logs it.
    if (h.env->ExceptionCheck()) has = false;
  });
  return has;
}

void JniHostBridge::showAD(AdType type) {
  callHost(kAdClass, "showAD", "(I)V", [&](const HostCall& h) {
    h.env->CallVoidMethod(h.instance, h.method, static_cast<jint>(type));
  });
}

void JniHostBridge::hideAD(AdType type) {
  callHost(kAdClass, "hideAD", "(I)V", [&](const HostCall& h) {
    h.env->CallVoidMethod(h.instance, h.method, static_cast<jint>(type));
  });
}

void JniHostBridge::setViewInfo(AdType type, int32_t x, int32_t y, int32_t width, int32_t height) {
  callHost(kAdClass, "setViewInfo", "(IIIII)V", [&](const HostCall& h) {
    h.env->CallVoidMethod(h.instance, h.method, static_cast<jint>(type), x, y, width, height);
  });
}

void JniHostBridge::openUrlWithWebView(const std::string& address) {
  callHost(kAdClass, "openUrlWithWebView", "(Ljava/lang/String;)V", [&](const HostCall& h) {
    jstring a = JniHelper::newString(h.env, address);
    // A string that could not be made drops the request rather than passing null to Java.
    if (a) h.env->CallVoidMethod(h.instance, h.method, a);
  });
}

void JniHostBridge::sendMail(const std::string& address, const std::string& subject,
                             const std::string& body) {
  callHost(kAdClass, "sendMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
           [&](const HostCall& h) {
             // newString clears its own exception, so the next one may still run after a failure;
             // one missing string drops the whole mail.
             jstring a = JniHelper::newString(h.env, address);
             jstring s = JniHelper::newString(h.env, subject);
             jstring b = JniHelper::newString(h.env, body);
             if (a && s && b) h.env->CallVoidMethod(h.instance, h.method, a, s, b);
           });
}

void JniHostBridge::showRateGame() {
  callHost(kAdClass, "showRateGame", "()V",
           [](const HostCall& h) { h.env->CallVoidMethod(h.instance, h.method); });
}

void JniHostBridge::gameExit() {
  callHost(kAboutClass, "gameExit", "()V",
           [](const HostCall& h) { h.env->CallVoidMethod(h.instance, h.method); });
}

std::string JniHostBridge::getCommonInfo() {
  std::string info;
  callHost(kPayClass, "getCommonInfo", "()Ljava/lang/String;", [&](const HostCall& h) {
    auto text = static_cast<jstring>(h.env->CallObjectMethod(h.instance, h.method));
    // Cleared here because toString makes JNI calls of its own, which a pending exception forbids;
    // `info` then stays empty, as it does for a null text.
    if (!JniHelper::clearException(h.env)) info = JniHelper::toString(h.env, text);
  });
  return info;
}

void JniHostBridge::reportLevel(LevelReport report, const std::string& level) {
  // A value that is neither Start nor Finish is reported as a failed level.
  const char* method = report == LevelReport::Start    ? "startLevel"
                       : report == LevelReport::Finish ? "finishLevel"
                                                       : "failLevel";
  callHost(kAnalyticsClass, method, "(Ljava/lang/String;)V", [&](const HostCall& h) {
    jstring text = JniHelper::newString(h.env, level);
    if (text) h.env->CallVoidMethod(h.instance, h.method, text);
  });
}

void JniHostBridge::reportPlayerLevel(int32_t level) {
  callHost(kAnalyticsClass, "setPlayerLevel", "(I)V", [&](const HostCall& h) {
    h.env->CallVoidMethod(h.instance, h.method, static_cast<jint>(level));
  });
}

}  // namespace game
