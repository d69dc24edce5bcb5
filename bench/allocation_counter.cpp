#include "allocation_counter.hpp"

#include <cstdlib>
#include <new>

namespace jovian::bench {
std::atomic<long> allocations{0};
}  // namespace jovian::bench

void* operator new(std::size_t size) {
  jovian::bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
