#pragma once
// A fresh director with an empty running scene for each test, driven headless.

#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& d = eng::Director::getInstance();
    d.reset();
    d.getView().setFrameSize(1536, 2048);
    d.getView().setDesignResolutionSize(1536, 2048, eng::ResolutionPolicy::NoBorder);
    scene = eng::Scene::create();
    d.runWithScene(scene);
  }
  void TearDown() override { eng::Director::getInstance().reset(); }

  eng::Scene* scene = nullptr;
  eng::HeadlessDriver driver{60};
};
