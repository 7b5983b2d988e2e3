// The periods of problem "pattern": the text's own period, under which its rotations repeat,
// and the short period of the doubled text's stretches, along which groups of rotations move
// as one.
//
// Invariant: `root_period` is the smallest p > 0 whose rotation spells the text (n when none
// shorter does); between a position c and `Stretches::next_break(c)` the doubled text D has
// D[y] == D[y + p] for the period p taken, and a text whose stretches would break at many
// places takes none.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pattern {

inline bool has_period(std::string_view text, uint32_t p) {
    return text.substr(0, text.size() - p) == text.substr(p);
}

// The smallest p > 0 such that the text equals its rotation by p. The periods that divide n
// are the multiples of that p among the divisors of n, so it is reached from n by dividing
// by prime factors of n for as long as the quotient stays a period.
inline uint32_t root_period(std::string_view text) {
    uint32_t period = static_cast<uint32_t>(text.size());
    uint32_t rest = period;
    for (uint32_t f = 2; rest > 1; ++f) {
        if (uint64_t{f} * f > rest) f = rest;  // what is left is a prime
        if (rest % f != 0) continue;
        while (rest % f == 0) rest /= f;
        while (period % f == 0 && has_period(text, period / f)) period /= f;
    }
    return period;
}

// The stretches of the doubled text D that have a short period p: `breaks_` lists, in order,
// the positions x where D[x] != D[x + p], and 2n - p last. On such a stretch the placements
// of cursors that differ by a multiple of p differ by the same amount, which lets a run of
// groups move as one. No period is taken (period() == 0) unless one up to `max_period`
// breaks at few places, so that a text without one costs a short scan.
class Stretches {
  public:
    Stretches(std::string_view doubled, uint32_t n) {
        if (doubled.size() < 2 * std::size_t{n}) return;  // not asked for
        const auto* d = reinterpret_cast<const unsigned char*>(doubled.data());
        const uint32_t most = n / 256 + 16;
        for (uint32_t p = 1; p <= max_period && p < n && period_ == 0; ++p) {
            uint32_t breaks = 0;
            for (uint32_t x = 0; x < n && breaks <= most; ++x) breaks += d[x] != d[x + p];
            if (breaks <= most) period_ = p;
        }
        if (period_ == 0) return;
        const uint32_t last = 2 * n - period_;
        for (uint32_t x = 0; x < last; ++x)
            if (d[x] != d[x + period_]) breaks_.push_back(x);
        breaks_.push_back(last);
    }

    uint32_t period() const { return period_; }

    // The first x >= c with D[x] != D[x + p] (or 2n - p, or c past it): D[y] == D[y + p]
    // for every y in [c, x).
    uint32_t next_break(uint32_t c) const {
        if (c > breaks_.back()) return c;
        return *std::lower_bound(breaks_.begin(), breaks_.end(), c);
    }

  private:
    static constexpr uint32_t max_period = 256;
    uint32_t period_ = 0;
    std::vector<uint32_t> breaks_;
};

}  // namespace pattern
