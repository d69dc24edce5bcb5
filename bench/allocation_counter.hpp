#pragma once

// Counts the allocations of a benchmark program (operator new is replaced in allocation_counter.cpp),
// so that a benchmark can report how many one iteration makes: the astronomy of a step should make none.

#include <atomic>

namespace jovian::bench {
extern std::atomic<long> allocations;
}  // namespace jovian::bench
