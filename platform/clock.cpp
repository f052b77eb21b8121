/*
 * Routes waiting and time queries to the installed clock, or to a real thread sleep and the steady
 * clock when the slot is empty. The slot has its own mutex; each virtual clock guards its time and
 * its list of sleeps with another.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>
#include <utility>

namespace platform {
namespace {

std::mutex& ClockMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<Clock>& ClockSlot() {
  static std::shared_ptr<Clock> clock;
  return clock;
}

// The returned copy keeps the clock alive if another thread swaps it meanwhile. The lock is
// released before the clock is used, so a long sleep does not block SetClock.
std::shared_ptr<Clock> CurrentClock() {
  std::lock_guard<std::mutex> lock(ClockMutex());
  return ClockSlot();
}

}  // namespace

void VirtualClock::Sleep(int ms) {
  // A negative pause is still recorded, as 0.
  if (ms < 0) ms = 0;
  std::lock_guard<std::mutex> lock(mutex_);
  now_ += ms;
  sleeps_.push_back(ms);
}

int64_t VirtualClock::NowMs() {
  std::lock_guard<std::mutex> lock(mutex_);
  return now_;
}

void VirtualClock::Advance(int64_t ms) {
  if (ms < 0) ms = 0;
  std::lock_guard<std::mutex> lock(mutex_);
  now_ += ms;
}

std::vector<int> VirtualClock::Sleeps() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sleeps_;
}

void VirtualClock::ClearSleeps() {
  std::lock_guard<std::mutex> lock(mutex_);
  sleeps_.clear();
}

int64_t VirtualClock::SleptMs() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int64_t total = 0;
  for (int ms : sleeps_) total += ms;
  return total;
}

std::shared_ptr<Clock> SetClock(std::shared_ptr<Clock> clock) {
  std::lock_guard<std::mutex> lock(ClockMutex());
  // The old clock goes to the caller, so its destructor does not run under this lock.
  return std::exchange(ClockSlot(), std::move(clock));
}

void Sleep(int ms) {
  if (std::shared_ptr<Clock> clock = CurrentClock()) {
    clock->Sleep(ms);
    return;
  }
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int64_t NowMs() {
  if (std::shared_ptr<Clock> clock = CurrentClock()) return clock->NowMs();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace platform
