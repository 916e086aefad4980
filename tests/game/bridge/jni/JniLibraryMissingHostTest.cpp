// The built liblumarids.so with a host that lacks our classes (the advert class has none of
// the methods, the exit class no singleton, the others are missing): the game still runs,
// and the way out still ends it.
#include <gtest/gtest.h>

#include "GameRunSupport.h"

namespace jnitest {
namespace {

using JniLibraryMissingHost = GameRunTest;

TEST_F(JniLibraryMissingHost, TheGameRunsAndLeavesWithoutTheHostsClasses) {
  EXPECT_EQ(runGame({tap(3, kMapVideoButton), tap(4, kMapExitButton), tap(5.5, kLeaveYes)}, 120),
            0);
  EXPECT_FALSE(env()->ExceptionCheck());
  EXPECT_EQ(callStaticInt("com/tarn/ad/common/JniAdAbout", "liveness", "()I"), 42);
}

}  // namespace
}  // namespace jnitest
