#pragma once

// Where the random choices of pictures and letters come from.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Seed anew from the clock.
    virtual void randomize() = 0;
    // A draw r in [0, 1).
    virtual double draw() = 0;
    // Int(r * n): an index below n.
    int below(int n) { return int(draw() * n); }
};
