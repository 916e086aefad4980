// The native entry points the host's Java side calls, from any of its threads. Each answer
// only joins the bridge's queue; the main thread handles it on a later frame.
#include <jni.h>

#include "game/bridge/HostCallbacks.h"
#include "game/bridge/jni/JniHelper.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_tarn_ad_common_JniAdAbout_nativePlayRewardResult(JNIEnv*, jobject,
                                                                                 jint result) {
  game::onHostRewardResult(static_cast<int32_t>(result));
}

JNIEXPORT void JNICALL Java_com_tarn_ad_common_JniAdAbout_nativeRateGameResult(JNIEnv*, jobject) {
  game::onHostRateResult();
}

// The host loads the game library ("lumarids": System.loadLibrary) and hands over its VM.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  game::JniHelper::setJavaVM(vm);
  return JNI_VERSION_1_6;
}

}  // extern "C"
