#pragma once
// Searches that a one-pass step asks at rising positions: where the next ">" stands, the next
// closing marker, the end of a run. Each answer is kept while it still lies ahead, so the text
// is searched once however often the step asks, and the step stays linear.
#include <string>
#include <utility>

namespace pelmora {

// The first index at or after a position where `stops(i)` holds (npos for none). Asked at rising
// positions (each equal to or larger than the one before) it reads every index once at most; a
// position below the one before is answered right, with a search of its own.
template <typename Stops>
class NextWhere {
public:
    NextWhere(size_t size, Stops stops) : size_(size), stops_(std::move(stops)) {}

    size_t From(size_t from) {
        if (searched_ && from >= asked_ && (found_ == std::wstring::npos || found_ >= from)) return found_;
        size_t i = from;
        while (i < size_ && !stops_(i)) ++i;
        searched_ = true;
        asked_ = from;
        found_ = i < size_ ? i : std::wstring::npos;
        return found_;
    }

private:
    size_t size_;
    Stops stops_;
    bool searched_ = false;
    size_t asked_ = 0;
    size_t found_ = std::wstring::npos;
};

template <typename Stops>
NextWhere<Stops> MakeNextWhere(size_t size, Stops stops) {
    return NextWhere<Stops>(size, std::move(stops));
}

}  // namespace pelmora
