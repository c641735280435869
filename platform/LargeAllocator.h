#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <memory>
#include <new>

namespace platform {

// An allocator for large arrays that are filled at once: blocks of 16 MiB and more come straight
// from the system and ask for huge pages, which spares a page fault for every 4 KiB filled.
template <typename T>
class LargeAllocator {
 public:
  using value_type = T;
  static constexpr std::size_t kLargeBlock = std::size_t{16} << 20;

  LargeAllocator() = default;
  template <typename U>
  LargeAllocator(const LargeAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kLargeBlock) return std::allocator<T>().allocate(n);
    void* block =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    ::madvise(block, bytes, MADV_HUGEPAGE);
    return static_cast<T*>(block);
  }

  void deallocate(T* p, std::size_t n) noexcept {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kLargeBlock)
      std::allocator<T>().deallocate(p, n);
    else
      ::munmap(p, bytes);
  }

  template <typename U>
  bool operator==(const LargeAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace platform
