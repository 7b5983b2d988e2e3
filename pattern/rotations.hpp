// The grouping engine of problem "pattern": `Rotations`, the rotations still considered and
// their cursors, moved one segment at a time, in groups, implied groups and runs.
//
// Invariant: every rotation kept has the cursor that placing the same segments greedily on it
// alone gives (a run's groups store theirs less the run's shift), and a rotation whose window
// cannot hold what its segments still need is dropped, at once or, inside a run, when the run
// breaks or ends, and always by finish(). The groups hold increasing rotations with
// non-decreasing cursors.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pattern/period.hpp"
#include "pattern/searcher.hpp"

namespace pattern {

// Rotations whose cursors coincide: the rotations rotation[first, last) all have `cursor`.
struct Group {
    uint32_t cursor;
    uint32_t first;
    uint32_t last;
};

// The rotations still considered, in groups. Greedy placement is monotone in the cursor, and
// the placement of a segment depends on the cursor alone (the window only decides whether
// it fits): rotations whose cursors meet stay together for every later segment, so they form
// one group, placed by one search. After a leading star every rotation r starts alone with
// the cursor r: those groups are implied, not stored, until a segment is placed or a map
// applied (one pass that stores only the groups it makes), and the list of rotations is not
// stored either, since its i-th rotation is i. On a text with a short period broken at few
// places (`Stretches`), groups are held in runs that a segment moves by one shift (see Run);
// neighbouring runs whose cursors come to share a residue of the period on one stretch are
// joined.
class Rotations {
  public:
    // Rotations that add() brings one by one, at most `most` of them.
    Rotations(std::string_view doubled, uint32_t n, uint32_t most) : doubled_(doubled), n_(n) {
        rotation_.reserve(most);
        groups_.reserve(most);
    }
    // Every rotation r below `all`, each with the cursor r.
    static Rotations every(std::string_view doubled, uint32_t n, uint32_t all) {
        Rotations rot(doubled, n, 0);
        rot.implied_ = all;
        rot.identity_ = true;
        rot.groups_.reserve(all);  // address space only: pages are touched as groups are stored
        return rot;
    }

    void add(uint32_t r, uint32_t cursor) {
        groups_.push_back({cursor, static_cast<uint32_t>(rotation_.size()),
                           static_cast<uint32_t>(rotation_.size() + 1)});
        rotation_.push_back(r);
    }
    std::size_t groups() const {
        if (implied_ > 0) return implied_;
        return in_runs_ ? held_ : groups_.size();
    }
    // The work of placing one segment: a run of groups costs about as much as one group.
    std::size_t units() const { return in_runs_ ? runs_.size() : groups(); }

    // Whether the next place() would begin runs: a map over every cursor is not worth it
    // before the runs are known.
    bool may_run() const { return stretches_ != nullptr && !in_runs_; }

    // Whether runs were begun and then ended because they stayed short: on a text with a
    // period the cursors of neighbouring groups then mostly lie in different residues.
    bool gave_up() const { return gave_up_; }

    // The rotations left, parted by the residue of their cursors modulo `period` (from the
    // groups as they are, runs ended): the groups of one residue keep their order, so each
    // part holds increasing rotations with non-decreasing cursors. On a stretch of that
    // period the cursors of one residue move alike, so each part's runs stay long.
    std::vector<Rotations> parts(uint32_t period) {
        settle();
        std::vector<Rotations> part;
        std::vector<uint32_t> size(period, 0);
        for (const Group& g : groups_) size[g.cursor % period] += g.last - g.first;
        part.reserve(period);
        for (uint32_t k = 0; k < period; ++k) part.emplace_back(doubled_, n_, size[k]);
        for (const Group& g : groups_) {
            Rotations& to = part[g.cursor % period];
            to.groups_.push_back({g.cursor, static_cast<uint32_t>(to.rotation_.size()),
                                  static_cast<uint32_t>(to.rotation_.size() + g.last - g.first)});
            for (uint32_t i = g.first; i < g.last; ++i)
                to.rotation_.push_back(identity_ ? i : rotation_[i]);
        }
        groups_ = {};
        rotation_ = {};
        return part;
    }

    // From now on, place() moves runs of groups on the text's periodic stretches as one.
    void use_runs(const Stretches& stretches) {
        if (stretches.period() > 0) stretches_ = &stretches;
    }

    // Drops the rotations whose windows cannot hold `rest` more bytes after their cursor.
    void fit(uint64_t rest) {
        if (implied_ > 0) {
            if (rest > n_) implied_ = 0;  // cursor r, window end r + n
            return;
        }
        if (identity_) return fit(rest, Identity{});
        fit(rest, Listed{rotation_.data()});
    }

    // Places the searcher's word at its first occurrence at or after each cursor, for
    // rotations that can still hold `rest` more bytes after it. The searcher is restarted
    // by the caller when it is used again.
    void place(Searcher& search, uint64_t rest) {
        if (implied_ > 0) return place_implied(search, rest);
        if (stretches_ != nullptr) {
            if (identity_) return place_runs(search, rest, Identity{});
            return place_runs(search, rest, Listed{rotation_.data()});
        }
        if (identity_) return place(search, rest, Identity{});
        place(search, rest, Listed{rotation_.data()});
    }

    // Ends the runs and drops the rotations that cannot hold `rest` more bytes: to be called
    // before count() and count_ending_with().
    void finish(uint64_t rest) {
        settle();
        fit(rest);
    }

    // Replaces every cursor c by step[c], where the value `missing` stands for no cursor,
    // then drops as fit() does.
    void map(const std::vector<uint32_t>& step, uint32_t missing, uint64_t rest) {
        if (implied_ > 0) return map_implied(step, missing, rest);
        settle();
        for (Group& g : groups_) {
            g.cursor = step[g.cursor];
            if (g.cursor == missing) g.cursor = none;
        }
        fit(rest);
    }

    // f(i, cursor) for the i-th rotation listed, for every one left (after finish()).
    template <class F>
    void each(F f) const {
        for (const Group& g : groups_)
            for (uint32_t i = g.first; i < g.last; ++i) f(i, g.cursor);
    }

    // The rotations left, or those among them at whose window's end `word` ends.
    uint64_t count() const {
        uint64_t count = implied_;
        for (const Group& g : groups_) count += g.last - g.first;
        return count;
    }
    uint64_t count_ending_with(std::string_view word) const {
        Searcher search(doubled_, word);
        uint64_t count = 0;
        const auto ends = [&](uint32_t r) {
            const uint32_t e = r + n_ - search.length();
            return search.first<true>(e, uint64_t{e} + search.length()) == e ? 1 : 0;
        };
        for (uint32_t r = 0; r < implied_; ++r) count += ends(r);
        for (const Group& g : groups_)
            for (uint32_t i = g.first; i < g.last; ++i) count += ends(identity_ ? i : rotation_[i]);
        return count;
    }

  private:
    // The i-th rotation considered, for the loops that run once per group and segment.
    struct Identity {
        uint32_t operator()(uint32_t i) const { return i; }
    };
    struct Listed {
        const uint32_t* rotation;
        uint32_t operator()(uint32_t i) const { return rotation[i]; }
    };

    template <class Rotation>
    void fit(uint64_t rest, Rotation rotation) {
        std::size_t kept = 0;
        for (Group g : groups_) fit(g, rest, kept, rotation);
        groups_.resize(kept);
    }

    template <class Rotation>
    void place(Searcher& search, uint64_t rest, Rotation rotation) {
        const uint32_t length = search.length();
        std::size_t kept = 0;
        for (Group g : groups_) {
            // The occurrence must end by r + n - rest for the group's last rotation.
            const uint64_t window = uint64_t{rotation(g.last - 1)} + n_;
            const uint32_t j = window < rest ? none : search.first<false>(g.cursor, window - rest);
            g.cursor = j == none ? none : j + length;
            fit(g, rest, kept, rotation);
        }
        groups_.resize(kept);
    }

    // place() on the implied groups. The first occurrence j at or after r is also the first
    // one at or after every later rotation up to j, whose windows end later: those rotations
    // form one group with the cursor after j, found by one search; it holds `rest` more bytes
    // since r's window does.
    void place_implied(Searcher& search, uint64_t rest) {
        for (uint32_t r = 0; r < implied_;) {
            const uint64_t window = uint64_t{r} + n_;
            const uint32_t j = window < rest ? none : search.first<true>(r, window - rest);
            if (j == none) {
                ++r;
                continue;
            }
            const uint32_t last = std::min(j, implied_ - 1) + 1;
            groups_.push_back({j + search.length(), r, last});
            r = last;
        }
        implied_ = 0;
    }

    // map() on the implied groups, storing only the groups that it makes.
    void map_implied(const std::vector<uint32_t>& step, uint32_t missing, uint64_t rest) {
        for (uint32_t r = 0; r < implied_; ++r) {
            if (step[r] == missing || uint64_t{step[r]} + rest > uint64_t{r} + n_) continue;
            if (!groups_.empty() && groups_.back().cursor == step[r] && groups_.back().last == r)
                ++groups_.back().last;
            else
                groups_.push_back({step[r], r, r + 1});
        }
        implied_ = 0;
    }

    // Keeps the rotations of `g` that can hold `rest` more bytes after its cursor, as
    // groups_[kept - 1] or a new groups_[kept]. Cursors are non-decreasing along the groups;
    // equal neighbours whose rotations are adjacent become one group.
    template <class Rotation>
    void fit(Group g, uint64_t rest, std::size_t& kept, Rotation rotation) {
        if (g.cursor == none) return;
        const uint64_t need = uint64_t{g.cursor} + rest;  // r + n >= need
        while (g.first < g.last && uint64_t{rotation(g.first)} + n_ < need) ++g.first;
        if (g.first == g.last) return;
        if (kept > 0) {
            Group& prev = groups_[kept - 1];
            if (prev.cursor == g.cursor && prev.last == g.first) {
                prev.last = g.last;
                return;
            }
        }
        groups_[kept++] = g;
    }

    // Runs: groups_[begin, end) hold the cursors less `shift`, non-decreasing, all equal
    // modulo the period of the stretches (unless `loose`, as the groups are at first). A run
    // keeps its groups in place between the runs before and after it, with free slots between
    // runs; the rotations of a run that no longer fit are dropped only when it breaks or ends.
    struct Run {
        uint32_t begin;
        uint32_t end;
        uint32_t shift;
        bool loose;
    };

    // place() with runs. The first cursor c0 of a run is placed at j0; on a stretch of period
    // p from c0 every cursor c0 + kp of it is placed at j0 + kp as long as that occurrence
    // ends inside the stretch, so those groups move by one shift. The others are placed one
    // by one and gathered into runs again.
    template <class Rotation>
    void place_runs(Searcher& search, uint64_t rest, Rotation rotation) {
        if (!in_runs_) {
            runs_.assign(1, {0, static_cast<uint32_t>(groups_.size()), 0, true});
            in_runs_ = true;
        }
        next_.clear();
        pending_.clear();
        held_ = 0;
        uint32_t free_from = 0;  // slots from here up to the next run's are free
        for (const Run& run : runs_) {
            const uint32_t split = run.loose ? run.begin : moved(run, search, rest, rotation);
            if (split == none) continue;  // no rotation of the run can hold the segment
            if (split > run.begin) {
                Run front{run.begin, split, run.shift + shift_, false};
                flush(free_from, &front);
                free_from = append(front);
            }
            for (uint32_t i = split; i < run.end; ++i) {
                Group g = groups_[i];
                g.cursor += run.shift;
                place_one(g, search, rest, rotation);
            }
        }
        flush(free_from, nullptr);
        runs_.swap(next_);
        // Runs that stay short do not pay for their upkeep. The first few segments may still
        // bring the residues of neighbouring groups together, and their runs with them.
        if (++run_steps_ >= 8 && runs_.size() > held_ / 8 + 64) {
            settle();
            stretches_ = nullptr;
            gave_up_ = true;
        }
    }

    // The end of the run's first groups that move by one shift (left in shift_): run.begin
    // when none does, `none` when the whole run is dropped (no occurrence fits its last
    // rotation's window).
    template <class Rotation>
    uint32_t moved(const Run& run, Searcher& search, uint64_t rest, Rotation rotation) {
        const uint32_t stored = groups_[run.begin].cursor;
        const uint32_t c0 = stored + run.shift;
        const uint64_t window = uint64_t{rotation(groups_[run.end - 1].last - 1)} + n_;
        const uint32_t j0 = window < rest ? none : search.first<false>(c0, window - rest);
        if (j0 == none) return none;
        const uint64_t placed = uint64_t{j0} + search.length();
        const uint64_t stretch_end = uint64_t{stretches_->next_break(c0)} + stretches_->period();
        if (stretch_end < placed) return run.begin;
        shift_ = static_cast<uint32_t>(placed - c0);
        const uint64_t bound = uint64_t{stored} + (stretch_end - placed);
        // Usually few groups at the run's end stay behind: they are looked for from there,
        // in steps that double, so that a long run costs little.
        uint32_t hi = run.end;  // groups_[hi] and later stay behind (or the run ends there)
        uint32_t step = 1;
        while (hi > run.begin && groups_[hi - 1].cursor > bound) {
            const uint32_t lo = hi - std::min(step, hi - run.begin);
            if (groups_[lo].cursor > bound) {
                hi = lo;
                step *= 2;
                continue;
            }
            const auto past =
                std::upper_bound(groups_.begin() + lo, groups_.begin() + hi, bound,
                                 [](uint64_t b, const Group& g) { return b < g.cursor; });
            return static_cast<uint32_t>(past - groups_.begin());
        }
        return hi;
    }

    // Places one group, as place() does, into pending_.
    template <class Rotation>
    void place_one(Group g, Searcher& search, uint64_t rest, Rotation rotation) {
        const uint64_t window = uint64_t{rotation(g.last - 1)} + n_;
        const uint32_t j = window < rest ? none : search.first<false>(g.cursor, window - rest);
        if (j == none) return;
        g.cursor = j + search.length();
        const uint64_t need = uint64_t{g.cursor} + rest;
        while (g.first < g.last && uint64_t{rotation(g.first)} + n_ < need) ++g.first;
        if (g.first == g.last) return;
        if (!pending_.empty()) {
            Group& prev = pending_.back();
            if (prev.cursor == g.cursor && prev.last == g.first) {
                prev.last = g.last;
                return;
            }
        }
        pending_.push_back(g);
    }

    // Stores the moved run `front` after the runs made so far, joined to the last of them
    // where its cursors continue that run's residue on the same stretch (the groups of the
    // smaller of the two are rewritten to the other's shift); returns where free slots begin.
    uint32_t append(Run front) {
        held_ += front.end - front.begin;
        if (!next_.empty()) {
            Run& prev = next_.back();
            const uint32_t c = groups_[prev.end - 1].cursor + prev.shift;
            const uint32_t after = groups_[front.begin].cursor + front.shift;
            if (joins(c, after)) {
                const uint32_t low = groups_[prev.begin].cursor + prev.shift;
                if (prev.end - prev.begin < front.end - front.begin && low >= front.shift) {
                    // prev's groups move up to stand just before front's, at front's shift.
                    Group& head = groups_[front.begin];
                    uint32_t i = prev.end;
                    if (c == after && groups_[i - 1].last == head.first) {
                        head.first = groups_[--i].first;
                        --held_;
                    }
                    while (i > prev.begin) {
                        Group g = groups_[--i];
                        g.cursor = g.cursor + prev.shift - front.shift;
                        groups_[--front.begin] = g;
                    }
                    prev = front;
                    return front.end;
                }
                uint32_t to = prev.end;
                for (uint32_t i = front.begin; i < front.end; ++i) {
                    Group g = groups_[i];
                    g.cursor = g.cursor + front.shift - prev.shift;
                    if (i == front.begin && c == after && groups_[to - 1].last == g.first) {
                        groups_[to - 1].last = g.last;
                        --held_;
                        continue;
                    }
                    groups_[to++] = g;
                }
                prev.end = to;
                return to;
            }
        }
        next_.push_back(front);
        return front.end;
    }

    // Whether a group with cursor `c` may stand before one with cursor `after` in a run.
    bool joins(uint32_t c, uint32_t after) const {
        return c <= after && (after - c) % stretches_->period() == 0 &&
               stretches_->next_break(c) >= after;
    }

    // Stores pending_ from slot `free_from` on, as runs; the last of them join the front of
    // `next` (a run not yet stored, whose slots follow) where they may. The slots they came
    // from lie between free_from and next, so there is room.
    void flush(uint32_t free_from, Run* next) {
        std::size_t keep = pending_.size();
        if (next != nullptr) {
            for (; keep > 0; --keep) {
                const Group& g = pending_[keep - 1];
                const Group& front = groups_[next->begin];
                const uint32_t after = front.cursor + next->shift;
                if (g.cursor < next->shift || !joins(g.cursor, after)) break;
                if (g.cursor == after && g.last == front.first) {
                    groups_[next->begin].first = g.first;
                    continue;
                }
                groups_[--next->begin] = {g.cursor - next->shift, g.first, g.last};
            }
        }
        for (std::size_t k = 0; k < keep; ++k, ++free_from) {
            const Group& g = pending_[k];
            groups_[free_from] = g;
            if (!next_.empty() && next_.back().end == free_from && next_.back().shift == 0 &&
                joins(groups_[free_from - 1].cursor, g.cursor))
                ++next_.back().end;
            else
                next_.push_back({free_from, free_from + 1, 0, false});
        }
        held_ += static_cast<uint32_t>(pending_.size());
        pending_.clear();
    }

    // Ends the runs: their groups are stored with their cursors, one after another.
    void settle() {
        if (!in_runs_) return;
        std::size_t kept = 0;
        for (const Run& run : runs_)
            for (uint32_t i = run.begin; i < run.end; ++i) {
                Group g = groups_[i];
                g.cursor += run.shift;
                groups_[kept++] = g;
            }
        groups_.resize(kept);
        runs_.clear();
        in_runs_ = false;
    }

    std::string_view doubled_;
    uint32_t n_;
    uint32_t implied_ = 0;                  // while above 0: the rotations below it, alone, implied
    bool identity_ = false;                 // rotation_ is not stored: its i-th rotation is i
    std::vector<uint32_t> rotation_;        // the rotations still considered, increasing
    std::vector<Group> groups_;             // increasing rotations, non-decreasing cursors
    const Stretches* stretches_ = nullptr;  // while set, place() keeps runs
    std::vector<Run> runs_;                 // in the order of the groups
    std::vector<Run> next_;                 // the runs being made by one placement
    std::vector<Group> pending_;            // groups placed one by one, not yet stored
    bool in_runs_ = false;                  // the groups are held in runs_
    uint32_t held_ = 0;                     // groups in the runs
    uint32_t shift_ = 0;                    // what moved() found
    uint32_t run_steps_ = 0;
    bool gave_up_ = false;  // runs were ended for staying short
};

}  // namespace pattern
