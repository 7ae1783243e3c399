#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sorvanto {

// A set of words held compactly: their text one after another in one string, and a sorted index of
// where each begins and ends. Made once (add every word, then seal), then only read.
class WordSet {
public:
    void add(std::u32string_view word);
    void seal(); // sorts the index; call once after the last add and before any lookup
    bool contains(std::u32string_view word) const;
    std::size_t size() const { return spans_.size(); }

private:
    std::u32string_view at(std::pair<std::uint32_t, std::uint32_t> span) const;

    std::u32string text_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans_; // start and length in text_
};

} // namespace sorvanto
