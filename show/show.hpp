// The pictures: one drawing per problem (<problem>/show.cpp), from an instance and the answer a
// deliverable gave to it, as an SVG document. The same code draws for `solvers12 show` (built
// natively) and for the site (built to WebAssembly); show/main.cpp is the program around it.
//
// A drawing checks the answer against the instance as far as it draws it (the blots it colours
// are the blots the answer counts, the cycle it draws runs along the graph's edges) and refuses
// with `Refused` where they disagree, so that no picture shows what the answer does not say.
// Large instances are drawn at a readable scale (blocks of cells, a sample of rows, a part of a
// tree), never larger than a screen or two.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace show {

// The answer does not fit the instance, or the instance cannot be drawn; the message says why.
class Refused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Request {
    std::string_view deliverable;  // whose answer it is: named in the picture's title
    std::string_view input;        // the bytes of <problem>.in
    std::string_view answer;       // the bytes of <problem>.out
};

// The problem's drawing (its show.cpp): the SVG document.
std::string draw(const Request& request);

}  // namespace show
