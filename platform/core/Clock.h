#pragma once
// The only way game code reads wall-clock time. Real-time waits, the puzzle's
// tweens and the board search's time limit all go through an IClock, so tests
// swap in a ManualClock and never sleep.
#include <atomic>
#include <cstdint>

namespace nadi {

class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since an arbitrary fixed origin; never goes backwards.
    virtual double NowSeconds() const = 0;
    std::int64_t NowMilliseconds() const { return std::int64_t(NowSeconds() * 1000.0); }
};

// std::chrono::steady_clock.
class SteadyClock final : public IClock {
public:
    double NowSeconds() const override;
};

// A clock that moves only when told to. Safe to read from a worker thread.
class ManualClock final : public IClock {
public:
    explicit ManualClock(double start = 0.0) : now(start) {}
    double NowSeconds() const override { return now.load(); }
    void Advance(double seconds) { now.store(now.load() + seconds); }
    void Set(double seconds) { now.store(seconds); }

private:
    std::atomic<double> now;
};

// The process-wide steady clock.
IClock& SystemClock();

}  // namespace nadi
