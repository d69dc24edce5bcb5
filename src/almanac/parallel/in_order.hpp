#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace jovian::almanac {

// How many threads this process may run at once: the processors it is allowed on (so `taskset` limits
// it), at least one.
unsigned usableProcessors();

// Works out `count` pieces on `threads` threads and hands each result to `consume`, on the calling
// thread, in the pieces' order, as soon as it and every earlier one are done; `consume` ends the run by
// giving false. At most `window` results exist at once, each reused from piece to piece (a worker is
// handed one that holds what an earlier piece left, to overwrite, its memory kept), so that the memory
// stays flat however many pieces there are. Each thread gets its own worker from `makeWorker` (its own
// caches); an exception thrown by a worker reaches the caller when its piece's turn comes. With one
// thread, or one piece, everything runs on the calling thread.
template <typename Result>
void runInOrder(long long count, unsigned threads, std::size_t window,
                const std::function<std::function<void(long long, Result&)>()>& makeWorker,
                const std::function<bool(Result&)>& consume) {
  if (threads <= 1 || count <= 1) {
    const auto work = makeWorker();
    Result result{};
    for (long long piece = 0; piece < count; ++piece) {
      work(piece, result);
      if (!consume(result)) return;
    }
    return;
  }
  // A slot holds the result of piece `done` once it is done; it is written only by the worker of the
  // piece it is handed for, and read only by the caller after that.
  struct Slot {
    long long done = -1;
    Result result{};
    std::exception_ptr failure;
  };
  std::vector<Slot> slots(window);
  std::mutex mutex;
  std::condition_variable changed;
  long long nextPiece = 0, consumed = 0;
  bool stopping = false;
  const auto runWorker = [&] {
    std::function<void(long long, Result&)> work;
    std::exception_ptr setUpFailure;
    try {
      work = makeWorker();
    } catch (...) {
      setUpFailure = std::current_exception();
    }
    for (;;) {
      long long piece = 0;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] {
          return stopping || nextPiece >= count || nextPiece < consumed + static_cast<long long>(window);
        });
        if (stopping || nextPiece >= count) return;
        piece = nextPiece++;
      }
      Slot& slot = slots[static_cast<std::size_t>(piece) % window];
      std::exception_ptr failure = setUpFailure;
      if (!failure) {
        try {
          work(piece, slot.result);
        } catch (...) {
          failure = std::current_exception();
        }
      }
      {
        std::lock_guard lock(mutex);
        slot.failure = failure;
        slot.done = piece;
      }
      changed.notify_all();
    }
  };
  std::vector<std::thread> workers;
  const auto stopAndJoin = [&] {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    changed.notify_all();
    for (auto& worker : workers) worker.join();
    workers.clear();
  };
  try {
    for (unsigned t = 0; t < threads && static_cast<long long>(t) < count; ++t)
      workers.emplace_back(runWorker);
    for (long long piece = 0; piece < count; ++piece) {
      Slot& slot = slots[static_cast<std::size_t>(piece) % window];
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return slot.done == piece; });
        if (slot.failure) std::rethrow_exception(slot.failure);
      }
      const bool more = consume(slot.result);
      {
        std::lock_guard lock(mutex);
        consumed = piece + 1;
      }
      changed.notify_all();
      if (!more) break;
    }
  } catch (...) {
    stopAndJoin();
    throw;
  }
  stopAndJoin();
}

}  // namespace jovian::almanac
