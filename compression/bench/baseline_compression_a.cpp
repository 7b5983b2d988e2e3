// Baseline for compression_a: the steps as the problem states them, with iostreams: a list of
// std::string, std::sort, the duplicates erased, and compress_range recursing with a fresh
// list of strings per block, entries copied upwards. For timing only.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Reads n words and shortens the list by putting a common prefix in place of entries that together
// weigh more than that prefix. main passes each run sharing a first byte to compress_range, which
// splits it byte by byte and hands the weight and remaining entries upwards. The recursion reads
// `list` directly, so sorting and removing duplicates must come first.
static std::vector<std::string> list;

static int64_t weight_of(std::size_t length) {
    return length <= 40 ? int64_t{1} << (40 - length) : 0;
}

static int64_t compress_range(int32_t lo, int32_t hi, uint32_t d, std::vector<std::string>& out) {
    int64_t weight = 0;
    // The range agrees in its first d bytes, so when several entries remain and the first is no
    // longer than d, it is that prefix itself; its extensions are dropped.
    if (lo + 1 >= hi || list[lo].size() <= d) {
        weight = weight_of(list[lo].size());
        out.push_back(list[lo]);
    } else {
        int32_t start = lo;
        while (start < hi) {
            int32_t end = start + 1;
            while (end < hi && list[end][d] == list[start][d]) ++end;
            std::vector<std::string> block;
            weight += compress_range(start, end, d + 1, block);
            out.insert(out.end(), block.begin(), block.end());
            start = end;
        }
    }
    const int64_t cap = d <= 40 ? int64_t{1} << (40 - d) : 0;
    // Equality keeps the entries: at d = 1, "a0" and "a1" weigh 2 * 2^38 = 2^39, just the cap;
    // with "a2" the sum is 3 * 2^38 and only "a" remains.
    if (weight > cap) {
        out.clear();
        out.push_back(list[lo].substr(0, d));
        weight = cap;
    }
    return weight;
}

int main() {
    std::ifstream in("compression.in");
    std::ofstream out("compression.out");
    int32_t n = 0;
    in >> n;
    list.assign(n, std::string());
    for (auto& s : list) in >> s;
    std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
    });
    list.erase(std::unique(list.begin(), list.end()), list.end());
    int64_t total = 0;
    std::vector<std::string> result;
    for (int32_t lo = 0; lo < static_cast<int32_t>(list.size());) {
        auto first = [&](int32_t i) {
            return list[i].empty() ? 0 : static_cast<unsigned char>(list[i][0]);
        };
        int32_t hi = lo + 1;
        while (hi < static_cast<int32_t>(list.size()) && first(hi) == first(lo)) ++hi;
        std::vector<std::string> part;
        // Starting at depth 1 means groups with different first bytes are never joined under an
        // empty prefix.
        total += compress_range(lo, hi, 1, part);
        result.insert(result.end(), part.begin(), part.end());
        lo = hi;
    }
    out << total << '\n' << result.size() << '\n';
    for (auto& s : result) out << s << '\n';
}
