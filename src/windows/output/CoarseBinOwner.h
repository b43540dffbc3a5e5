#pragma once

namespace dunmor {

// What the cumulative-curve window needs of its caller: the coarse bin, read and moved.
class CoarseBinOwner {
public:
    // The coarse bin the caller shows.
    virtual float CoarseBin() const = 0;
    // Moves the caller's coarse bin by the spinner's step, as its own spinner would.
    virtual void MoveCoarseBin(int step) = 0;

protected:
    ~CoarseBinOwner() = default;
};

}  // namespace dunmor
