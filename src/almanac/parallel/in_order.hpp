#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace jovian::almanac {

// How many threads this process may run at once: the processors it is allowed on (so `taskset` limits
// it), at least one.
unsigned usableProcessors();

// Blocks, in the calling thread, every signal but those a fault raises in the thread itself (a bad
// address, a division by zero), so that a signal sent to the process (Ctrl+C, a kill) is taken by the
// thread that started the run, the one that holds such signals while it changes what their handlers read.
void leaveProcessSignalsToTheMainThread();

// Empties a result for the next piece, its memory kept when it can (a vector's or a string's room).
template <typename Result>
void emptyForReuse(Result& result) {
  if constexpr (requires { result.clear(); }) {
    result.clear();
  } else {
    result = Result{};
  }
}

// Works out `count` pieces on `threads` threads and hands each result to `consume`, on the calling
// thread, in the pieces' order, as soon as it and every earlier one are done; `consume` ends the run by
// giving false. At most `window` results exist at once, each reused from piece to piece: a worker is
// handed one emptied of what an earlier piece left (emptyForReuse, its memory kept), so that the memory
// stays flat however many pieces there are. Each thread gets its own worker from `makeWorker` (its own
// caches) and holds the process's signals (leaveProcessSignalsToTheMainThread); an exception thrown by a
// worker reaches the caller when its piece's turn comes. With one thread, or one piece, everything runs
// on the calling thread; when fewer threads can be started than asked for (a limit on the user's
// processes), the run goes on with those that could, down to the calling thread alone.
template <typename Result>
void runInOrder(long long count, unsigned threads, std::size_t window,
                const std::function<std::function<void(long long, Result&)>()>& makeWorker,
                const std::function<bool(Result&)>& consume) {
  const auto runAlone = [&] {
    const auto work = makeWorker();
    Result result{};
    for (long long piece = 0; piece < count; ++piece) {
      emptyForReuse(result);
      work(piece, result);
      if (!consume(result)) return;
    }
  };
  if (threads <= 1 || count <= 1) {
    runAlone();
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
  // The caller waits for a piece to be done, the workers for room in the window: each woken only by what
  // it waits for (one piece done, one slot freed), so that a short piece does not wake every thread.
  std::condition_variable pieceDone, roomMade;
  long long nextPiece = 0, consumed = 0;
  bool stopping = false;
  const auto runWorker = [&] {
    leaveProcessSignalsToTheMainThread();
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
        roomMade.wait(lock, [&] {
          return stopping || nextPiece >= count || nextPiece < consumed + static_cast<long long>(window);
        });
        if (stopping || nextPiece >= count) return;
        piece = nextPiece++;
      }
      Slot& slot = slots[static_cast<std::size_t>(piece) % window];
      std::exception_ptr failure = setUpFailure;
      if (!failure) {
        try {
          emptyForReuse(slot.result);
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
      pieceDone.notify_one();
    }
  };
  std::vector<std::thread> workers;
  const auto stopAndJoin = [&] {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    roomMade.notify_all();
    for (auto& worker : workers) worker.join();
    workers.clear();
  };
  try {
    for (unsigned t = 0; t < threads && static_cast<long long>(t) < count; ++t) {
      try {
        workers.emplace_back(runWorker);
      } catch (const std::system_error&) {
        break;  // no more threads for this process: the run goes on with those it has
      }
    }
    if (workers.empty()) {
      runAlone();
      return;
    }
    for (long long piece = 0; piece < count; ++piece) {
      Slot& slot = slots[static_cast<std::size_t>(piece) % window];
      {
        std::unique_lock lock(mutex);
        pieceDone.wait(lock, [&] { return slot.done == piece; });
        if (slot.failure) std::rethrow_exception(slot.failure);
      }
      const bool more = consume(slot.result);
      {
        std::lock_guard lock(mutex);
        consumed = piece + 1;
      }
      roomMade.notify_one();
      if (!more) break;
    }
  } catch (...) {
    stopAndJoin();
    throw;
  }
  stopAndJoin();
}

}  // namespace jovian::almanac
