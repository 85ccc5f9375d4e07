// Tick dividers: derive slower rhythms (game step, music replay) from the 100 ms heartbeat.
#pragma once

namespace tavimo {

// Counts heartbeat ticks and fires every (period + 1)-th tick: it fires only
// once the count exceeds the period, so Init(0.2) fires every 3rd tick.
class usertime {
public:
    virtual ~usertime() = default;

    int count = 0;  // ticks since the last firing or Init
    int period = 0; // in ticks

    // period = seconds * 10 rounded to nearest, ties to even; count = 0.
    void Init(double seconds);
    // One heartbeat tick.
    void Tick();

protected:
    virtual void Fire() = 0;
};

// Fires one game step.
class downtimer final : public usertime {
protected:
    void Fire() override;
};

// Replays the background music (only sounds when music is switched on).
class mptimer final : public usertime {
protected:
    void Fire() override;
};

}  // namespace tavimo
