// A large buffer's pages go back to the system when it is freed, whatever was allocated
// around it; small ones come from the heap as usual.
#include "engine/base/MappedAllocator.h"

#include <gtest/gtest.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <fstream>
#include <memory>
#include <vector>

namespace {

// Resident bytes of this process.
long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

TEST(MappedAllocator, LargeBuffersHandTheirPagesBackWhenFreed) {
  if (residentBytes() == 0) GTEST_SKIP() << "no /proc/self/statm here";
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 6 << 20);  // as the game runs: buffers under 6 MB from the heap
#endif
  constexpr size_t kBytes = size_t{5} << 20;
  // A small allocation made after the buffer, still live when it goes: from the heap, it
  // would pin everything below it.
  auto buffer = std::make_unique<eng::MappedBytes>(kBytes, uint8_t{7});
  std::vector<int> after(1000, 1);
  const long held = residentBytes();
  EXPECT_EQ((*buffer)[kBytes - 1], 7);
  buffer.reset();
  const long freed = residentBytes();
  EXPECT_LT(freed, held - static_cast<long>(kBytes) / 2);
  EXPECT_EQ(after.back(), 1);
}

TEST(MappedAllocator, CopiesAndGrowsAcrossTheThreshold) {
  eng::MappedBytes bytes(16, 3);
  bytes.resize(eng::mapped::kMappedBytes * 2, 5);  // from the heap to pages of its own
  eng::MappedBytes copy = bytes;
  EXPECT_EQ(copy, bytes);
  EXPECT_EQ(copy.front(), 3);
  EXPECT_EQ(copy.back(), 5);
  copy.resize(8);
  copy.shrink_to_fit();  // and back
  EXPECT_EQ(copy, eng::MappedBytes(8, 3));
}

}  // namespace
