#include "engine/base/MappedAllocator.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#endif

#include <cstdlib>

namespace eng::mapped {

#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
void* mapPages(std::size_t bytes) {
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

void unmapPages(void* p, std::size_t bytes) {
  munmap(p, bytes);
}
#else
// Where pages cannot be asked for on their own, the heap serves.
void* mapPages(std::size_t bytes) {
  return std::calloc(1, bytes);
}

void unmapPages(void* p, std::size_t) {
  std::free(p);
}
#endif

}  // namespace eng::mapped
