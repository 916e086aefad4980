/*
 * Finds the armature test data and parses "ball" from it. A failed read or parse is recorded as a
 * test failure, and an empty armature is returned if parsing fails.
 */
#pragma once
// The small armature "ball" under tests/engine/armature/data, read once per test.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/armature/ArmatureJson.h"
#include "engine/io/FileUtils.h"

inline std::filesystem::path armatureDataDir() {
  return std::filesystem::path(LUM_TEST_DATA_DIR).parent_path() / "engine" / "armature" / "data";
}

inline eng::ArmatureData readBallFixture() {
  std::string text;
  // EXPECT and not ASSERT, which works only in functions returning void.
  EXPECT_TRUE(eng::FileUtils::readFile((armatureDataDir() / "ball.ExportJson").string(), text));
  std::string error;
  auto armature = eng::readArmatureJson(text, "ball.ExportJson", error);
  EXPECT_TRUE(armature.has_value()) << error;
  return armature.value_or(eng::ArmatureData{});
}
