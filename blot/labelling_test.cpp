// blot_b's Labelling against a plain flood fill: the number of blots and the largest size.
//
// Pictures are given to the Labelling a row at a time, as blot_b gives them, and the answer
// compared with a flood fill over the whole picture. Beside random pictures of every density,
// on widths around the 64-bit words, the pictures are built for the label slots: rows that
// hand out a label per second cell fill a region of slots within a few dozen rows, so that
// the regions change hundreds of times; a spine down the first column, with combs and full
// rows joining into it, keeps one blot alive across every change, and blots left in an old
// region can be the largest; and rows chosen while the picture is labelled bring the region
// to exactly its last slot, or one to three short of it, before it is left, with the most
// blots the region holds moved at once. The test counts those corners and fails when the
// pictures stop reaching them.
#include "blot/labelling.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "blot/plain_fill.hpp"
#include "frame/failure.hpp"
#include "frame/tests/check.hpp"

namespace {

using blot::plain::Picture;

struct Answer {
    int64_t blots = 0;
    int64_t largest = 0;
    bool operator==(const Answer&) const = default;
};

std::string show(const Answer& a) {
    return std::to_string(a.blots) + " " + std::to_string(a.largest);
}

// The plain answer: a flood fill from every inked cell not reached yet.
Answer flood_fill(const Picture& picture) {
    const blot::plain::Fill fill = blot::plain::flood_fill(picture);
    return {fill.blots, fill.largest};
}

// What the pictures reached of the slot scheme, over the whole run.
struct Reach {
    int64_t region_changes = 0;
    int64_t filled_to_the_end = 0;  // a region left with its last slot taken
    int64_t filled_near_end = 0;    // one to three slots short of it
    int64_t most_moved = 0;         // a region entered with (m + 1) / 2 blots moved into it
};
Reach reach;

// A row as blot_b hands it over: a line of its own bytes, sometimes longer than the picture
// is wide (the rest is no cell); blank cells are any byte but "1".
std::string as_line(const std::string& row, std::mt19937& random) {
    std::string line = row;
    static const char blanks[] = {'0',
                                  '0',
                                  '0',
                                  ' ',
                                  '\0',
                                  '\t',
                                  static_cast<char>(0xb1),
                                  '2',
                                  '0',
                                  static_cast<char>(0x31 ^ 0x40)};
    for (char& c : line)
        if (c != '1') c = blanks[random() % sizeof blanks];
    if (random() % 4 == 0) line += std::string(random() % 70, '1');
    return line;
}

// A Labelling fed a row at a time, keeping the picture for the flood fill and noting the
// corners of the slot scheme that its rows reach.
class Feeder {
  public:
    Feeder(std::size_t m, std::mt19937& random)
        : m_(static_cast<int32_t>(m)), labelling_(m_), random_(random) {}

    void feed(const std::string& row) {
        picture_.push_back(row);
        const int32_t region = labelling_.region;
        const int32_t end = region + labelling_.region_size;
        const int32_t next_label = labelling_.next_label;
        const int32_t next_slot = labelling_.next_slot;
        labelling_.load_row(as_line(row, random_));
        if (labelling_.region == region) return;
        // The slots the row took end where next_slot would have been.
        const int32_t left_at = next_slot + (labelling_.next_label - next_label);
        ++reach.region_changes;
        reach.filled_to_the_end += left_at == end;
        reach.filled_near_end += left_at < end && left_at >= end - 3;
        reach.most_moved += labelling_.next_slot - labelling_.region == (m_ + 1) / 2;
    }

    // Slots not taken yet in the region in use.
    int32_t room() const {
        return labelling_.region + labelling_.region_size - labelling_.next_slot;
    }
    int32_t region() const { return labelling_.region; }
    const Picture& picture() const { return picture_; }

    // The answer against the flood fill's; a small picture is shown with a failure.
    void compare(const std::string& name) const {
        const Answer got{labelling_.next_label - labelling_.merge_count - 1,
                         labelling_.largest_blot()};
        std::string context =
            name + ", " + std::to_string(picture_.size()) + " x " + std::to_string(m_);
        if (picture_.size() * static_cast<std::size_t>(m_) <= 120) {
            context += ": ";
            for (const std::string& row : picture_) context += row + "/";
        }
        EXPECT_EQ(context, got, flood_fill(picture_));
    }

  private:
    int32_t m_;
    blot::Labelling labelling_;
    std::mt19937& random_;
    Picture picture_;
};

void check_picture(const std::string& name, const Picture& picture, std::mt19937& random) {
    Feeder feeder(picture[0].size(), random);
    for (const std::string& row : picture) feeder.feed(row);
    feeder.compare(name);
}

Picture random_picture(std::size_t n, std::size_t m, double ink, std::mt19937& random) {
    std::bernoulli_distribution inked(ink);
    Picture picture(n, std::string(m, '0'));
    for (std::string& row : picture)
        for (char& c : row) c = inked(random) ? '1' : '0';
    return picture;
}

// Every picture of up to 3 x 4 cells, and 4 x 3: the shapes that joins and merges take.
void check_all_small(std::mt19937& random) {
    for (const auto& [n, m] : {std::pair{1, 1}, {1, 5}, {2, 2}, {2, 4}, {3, 3}, {3, 4}, {4, 3}}) {
        const int cells = n * m;
        for (uint32_t bits = 0; bits < (uint32_t{1} << cells); ++bits) {
            Picture picture(n, std::string(m, '0'));
            for (int k = 0; k < cells; ++k)
                if ((bits >> k & 1) != 0) picture[k / m][k % m] = '1';
            check_picture("every small picture", picture, random);
        }
    }
}

void check_random(std::mt19937& random) {
    // Widths on both sides of the words' seams, where stretches run from one word on into
    // the next.
    const std::size_t widths[] = {1, 2, 3, 7, 63, 64, 65, 127, 128, 129, 200};
    for (std::size_t m : widths)
        for (double ink : {0.1, 0.3, 0.5, 0.6, 0.75, 0.95})
            check_picture("random, ink " + std::to_string(ink),
                          random_picture(std::max<std::size_t>(2, 6000 / m), m, ink, random),
                          random);
    // Long thin pictures: a region holds some 4096 labels, so a random 30% row of 100 cells
    // leaves one every few hundred rows.
    for (std::size_t m : {97, 100})
        check_picture("random, many rows", random_picture(3000, m, 0.3, random), random);
}

// Rows of single cells in alternating phase: every inked cell is a new label, so a region of
// slots fills within some 4096 / (m / 2) rows. Column 0 is a spine that lives through the
// whole picture; every so often a row is a comb tooth or a full row that joins everything
// the row above holds into the spine, or a short bar, and some rows are blank but for the
// spine. The spine's blot moves to the new region at every change and is the largest at the
// end; others can be, when their region has been left.
Picture spine_picture(std::size_t n, std::size_t m, std::mt19937& random) {
    Picture picture(n, std::string(m, '0'));
    std::uniform_int_distribution<int> kind(0, 99);
    const bool spine = random() % 4 != 0;
    for (std::size_t r = 0; r < n; ++r) {
        std::string& row = picture[r];
        const int k = kind(random);
        if (k < 70) {  // a label per second cell, a few left out
            for (std::size_t c = (r % 2) + 2; c < m; c += 2) row[c] = random() % 8 != 0 ? '1' : '0';
        } else if (k < 76) {  // a full row: every blot above joins the spine
            std::fill(row.begin(), row.end(), '1');
        } else if (k < 86) {  // a bar from the spine over part of the row
            std::fill(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(random() % m + 1),
                      '1');
        } else if (k < 92) {  // a bar elsewhere, under many single cells: one blot grows
            const std::size_t a = random() % m;
            const std::size_t b = std::min(m, a + random() % 40 + 1);
            std::fill(row.begin() + static_cast<std::ptrdiff_t>(a),
                      row.begin() + static_cast<std::ptrdiff_t>(b), '1');
        }  // else blank but for the spine
        if (spine) row[0] = '1';
    }
    return picture;
}

void check_spines(std::mt19937& random) {
    for (std::size_t m : {9, 31, 64, 65, 101, 130})
        for (int round = 0; round < 3; ++round)
            check_picture("spine and combs", spine_picture(160000 / m, m, random), random);
}

// A picture built while it is labelled: rows of single cells, each cell a new label below a
// blank, their number chosen so that the region is left with exactly `gap` of its slots
// untaken: none, one to three, or one or two fewer than a row may need (the fewest at which
// it is left). Where the gap is 0 (an odd width) the last row before the change holds
// (m + 1) / 2 cells: the most labels a row hands out, and the most blots moved at once.
// After each change comes, a quarter of the time, such a row at once and a row joining its
// cells; then a few rows go on from the moved blots (a full row joining all of them, bars
// below them, the same row again) before the next filling.
class Filling {
  public:
    Filling(std::size_t m, int32_t gap, std::mt19937& random)
        : m_(m),
          gap_(gap),
          reserve_(static_cast<int32_t>(m / 2 + 1)),
          most_(static_cast<int32_t>((m + 1) / 2)),
          feeder_(m, random),
          random_(random) {}

    void run(int changes) {
        for (int change = 0; change < changes; ++change) {
            fill();
            // Then, a quarter of the time, the most labels a row hands out, right away, and a
            // row that joins them: a region kept one row too long would take them past its
            // end. Otherwise the blots just moved are joined or grow.
            if (random_() % 4 == 0) {
                singles(most_);
                feeder_.feed(std::string(m_, '1'));
            }
            go_on();
        }
        feeder_.compare("filled to " + std::to_string(gap_) + " slots short");
    }

  private:
    // Rows of new labels until the region is left, `gap` slots short of its end.
    void fill() {
        const int32_t region = feeder_.region();
        while (feeder_.region() == region) {
            const int32_t room = feeder_.room();
            // A region is left once fewer than `reserve` slots are free, so room > gap here;
            // where it is not, the row is full, and would take its labels past the end.
            int32_t count = most_;
            if (room > gap_ && room - gap_ <= most_) {
                count = room - gap_;  // the last row: `gap` slots stay free
            } else if (const int32_t hi = std::min(most_, room - reserve_); hi >= 1) {
                // Keep the region; near its end leave room for one last row of at most `most`.
                const int32_t lo = room - gap_ - most_;
                count = lo >= 1 && lo <= hi ? lo + below(hi - lo + 1) : 1 + below(hi);
            }
            singles(count);
        }
    }

    // A few rows from the blots just moved: a full row joining them all, bars below them
    // joining neighbours, or the same row twice.
    void go_on() {
        const std::string last = feeder_.picture().back();
        switch (random_() % 3) {
            case 0:
                feeder_.feed(std::string(m_, '1'));
                break;
            case 1: {
                std::string row = last;
                for (std::size_t c = 1; c < m_; ++c)
                    if (last[c - 1] == '1' && random_() % 2 == 0) row[c] = '1';
                feeder_.feed(row);
                break;
            }
            default:
                feeder_.feed(last);
                feeder_.feed(last);
                break;
        }
    }

    // `count` single cells of one phase (every second column), each below a blank; a blank
    // row first where the row above leaves no such room.
    void singles(int32_t count) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const std::string above =
                feeder_.picture().empty() ? std::string(m_, '0') : feeder_.picture().back();
            for (const std::size_t phase :
                 {std::size_t{random_() % 2}, std::size_t{0}, std::size_t{1}}) {
                std::vector<std::size_t> free_cells;
                for (std::size_t c = phase; c < m_; c += 2)
                    if (above[c] != '1') free_cells.push_back(c);
                if (static_cast<int32_t>(free_cells.size()) < count) continue;
                std::shuffle(free_cells.begin(), free_cells.end(), random_);
                std::string row(m_, '0');
                for (int32_t k = 0; k < count; ++k) row[free_cells[k]] = '1';
                feeder_.feed(row);
                return;
            }
            feeder_.feed(std::string(m_, '0'));
        }
    }

    int32_t below(int32_t bound) {
        return static_cast<int32_t>(random_() % static_cast<uint32_t>(bound));
    }

    std::size_t m_;
    int32_t gap_;
    int32_t reserve_;  // the slots a region keeps for one more row
    int32_t most_;     // the most stretches of a row
    Feeder feeder_;
    std::mt19937& random_;
};

}  // namespace

int main() {
    std::mt19937 random(20240711);
    try {
        check_all_small(random);
        check_random(random);
        check_spines(random);
        for (std::size_t m : {15, 16, 63, 64, 65, 129}) {
            const auto reserve = static_cast<int32_t>(m / 2 + 1);
            for (int32_t gap : {0, 1, 2, 3, reserve - 2, reserve - 1})
                Filling(m, gap, random).run(8);
        }
    } catch (const frame::Failure& failure) {  // no picture here comes near the label limit
        std::printf("blot.labelling: a picture was rejected: %s\n", failure.message().c_str());
        return 1;
    }
    std::printf("region changes %lld, left full %lld, left 1 to 3 short %lld, most moved %lld\n",
                static_cast<long long>(reach.region_changes),
                static_cast<long long>(reach.filled_to_the_end),
                static_cast<long long>(reach.filled_near_end),
                static_cast<long long>(reach.most_moved));
    // The pictures must keep reaching the corners they were built for.
    EXPECT_EQ("enough region changes", reach.region_changes >= 200, true);
    EXPECT_EQ("regions left with every slot taken", reach.filled_to_the_end >= 10, true);
    EXPECT_EQ("regions left a few slots short", reach.filled_near_end >= 30, true);
    EXPECT_EQ("regions entered with the most blots moved", reach.most_moved >= 10, true);
    return check::finish("blot.labelling");
}
