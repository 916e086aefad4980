#pragma once
// The phone's host: the Java classes of the host application, called through JNI. Every
// call first fetches the class's singleton through its static "getIntance"; when the class,
// the getter, the singleton or the method is missing, the call does nothing and a query
// answers false. Java exceptions never stay pending.
//
// Analytics reports go to the host class "com/tarn/common/JniAnalytics" (startLevel,
// finishLevel and failLevel with the level text, setPlayerLevel with an int), which hands
// them to the analytics service of the host's choosing.

#include "game/bridge/HostBridge.h"

namespace game {

class JniHostBridge : public HostBridge {
 public:
  // Made on the engine's main thread once the Java VM is known (JniHelper::setJavaVM):
  // keeps that thread's env.
  JniHostBridge();

  bool getHasAD(AdType type) override;
  void showAD(AdType type) override;
  void hideAD(AdType type) override;
  void setViewInfo(AdType type, int32_t x, int32_t y, int32_t width, int32_t height) override;
  void openUrlWithWebView(const std::string& address) override;
  void sendMail(const std::string& address, const std::string& subject,
                const std::string& body) override;
  void showRateGame() override;
  void gameExit() override;
  std::string getCommonInfo() override;
  void reportLevel(LevelReport report, const std::string& level) override;
  void reportPlayerLevel(int32_t level) override;
};

}  // namespace game
