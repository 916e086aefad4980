#pragma once
// An allocator for large buffers that live briefly (decoded pictures, the words of a sheet
// being unpacked): each buffer of kMappedBytes or more gets pages of its own, handed back
// to the system the moment it is freed. Freed in the common heap instead, such buffers leave
// holes that the next picture, of another size, cannot reuse, and the process keeps them.

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace eng {

namespace mapped {
inline constexpr std::size_t kMappedBytes = std::size_t{256} << 10;
// Pages of `bytes` (zeroed) or null; and their release.
void* mapPages(std::size_t bytes);
void unmapPages(void* p, std::size_t bytes);
}  // namespace mapped

template <typename T>
struct MappedAllocator {
  using value_type = T;
  MappedAllocator() = default;
  template <typename U>
  MappedAllocator(const MappedAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < mapped::kMappedBytes) return static_cast<T*>(::operator new(bytes));
    void* p = mapped::mapPages(bytes);
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < mapped::kMappedBytes)
      ::operator delete(p);
    else
      mapped::unmapPages(p, bytes);
  }
  template <typename U>
  bool operator==(const MappedAllocator<U>&) const noexcept {
    return true;
  }
};

// Bytes of a large short-lived buffer.
using MappedBytes = std::vector<uint8_t, MappedAllocator<uint8_t>>;

}  // namespace eng
