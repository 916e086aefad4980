/*
 * Runs start-up against the recording host and checks that host information is read before the
 * banner is placed.
 */
#include "game/bridge/BridgeStartup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeTestSupport.h"
#include "game/bridge/CommonInfo.h"

namespace game {
namespace {

using bridgetest::BridgeTest;

TEST_F(BridgeTest, StartUpReadsTheHostInformationThenStartsTheAdsBridge) {
  host_->commonInfo = R"({"userid":"first"})";
  tarn::CommonInfo::shared() = {};
  eng::Director::getInstance().getView().setFrameSize(768, 1024);
  initHostBridges();
  // The banner spans the frame's 768 width, and its top at 949 plus its height of 75 reaches the
  // bottom at 1024.
  EXPECT_EQ(host_->take(),
            (std::vector<std::string>{"getCommonInfo", "setViewInfo 1 0 949 768 75"}));
  EXPECT_EQ(tarn::CommonInfo::shared().userId, "first");

  bridge().showAd(AdType::Banner);
  driver_.step();
  EXPECT_EQ(host_->take(), std::vector<std::string>{"showAD 1"});
}

}  // namespace
}  // namespace game
