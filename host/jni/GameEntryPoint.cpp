// The entry a Java host calls to run the game: com.tarn.common.JniGame.nativeRunGame. The
// calling thread becomes the game's main thread: the window opens there, every frame runs
// there and every call into the host's Java classes is made from it (docs/host.md).
#include <jni.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "DesktopGame.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/bridge/jni/JniHelper.h"
#include "game/bridge/jni/JniHostBridge.h"
#include "game/ui/LeaveGameLayer.h"

namespace {

constexpr const char* kTag = "JniGame";

// The Java classes serve the game. Leaving asks the player first, in the game's own card;
// on Yes the host's way out runs, then the game's loop ends and the entry returns.
class JavaHost : public game::JniHostBridge {
 public:
  void gameExit() override {
    game::askToLeaveGame([this] {
      JniHostBridge::gameExit();
      eng::Director::getInstance().end();
    });
  }
};

// The game has one engine: a second run while one goes on is refused.
std::atomic<bool> gameRunning{false};

std::vector<std::string> toStrings(JNIEnv* env, jobjectArray array) {
  std::vector<std::string> out;
  const jsize count = array ? env->GetArrayLength(array) : 0;
  for (jsize i = 0; i < count; ++i) {
    auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    if (game::JniHelper::clearException(env)) break;
    out.push_back(game::JniHelper::toString(env, text));
    if (text) env->DeleteLocalRef(text);
  }
  return out;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL Java_com_tarn_common_JniGame_nativeRunGame(JNIEnv* env, jclass,
                                                                             jobjectArray args) {
  if (gameRunning.exchange(true)) {
    ENG_LOGE(kTag, "the game is already running");
    return 1;
  }
  JavaVM* vm = nullptr;
  if (!game::JniHelper::getJavaVM() && env->GetJavaVM(&vm) == JNI_OK) {
    game::JniHelper::setJavaVM(vm);
  }
  const int code = host::runDesktopCommand(
      "lumarids", toStrings(env, args),
      [](const game::LaunchOptions&) { return std::make_unique<JavaHost>(); });
  gameRunning = false;
  return code;
}
