/*
 * Parses lines of words into groups and answers two questions about them: which group words stand
 * in a text, and which groups a run of pinyin letters spells. The constructor fills both the
 * groups and a map from spelling to group index, and the lookups only read them. Those indices are
 * positions in the group list, so the groups must keep their order.
 */
#include "core/SynonymGroups.h"

#include "core/ChineseTables.h"
#include "core/Pinyin.h"
#include "core/Utf8.h"

#include <algorithm>

namespace sorvanto {

namespace {

// The ways a word is spelled in pinyin: each reading of each character, up to a few spellings in all.
std::vector<std::u32string> spellingsOf(const std::u32string& word)
{
    // Starts with one empty spelling, because each character extends the spellings already there;
    // from an empty list nothing would grow.
    std::vector<std::u32string> spellings(1);
    for (const char32_t c : word) {
        const std::vector<std::string_view> readings = pinyinReadings(c);
        if (readings.empty()) {
            const char32_t lower = (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c;
            for (std::u32string& spelling : spellings)
                spelling.push_back(lower);
        } else {
            spellOnWith(spellings, readings);
        }
    }
    return spellings;
}

} // namespace

SynonymGroups::SynonymGroups(std::string_view text)
{
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::vector<std::u32string> words;
        const std::u32string line = decodeUtf8(text.substr(start, end - start));
        for (std::size_t at = 0; at < line.size();) {
            // Without a further space `find` gives npos, which the minimum turns into the line's
            // end, so the last word is kept and the loop stops.
            const std::size_t space = std::min(line.find(U' ', at), line.size());
            if (space > at)
                words.push_back(line.substr(at, space - at));
            at = space + 1;
        }
        if (words.size() > 1) {
            // `groups_.size()` is the index this group is about to get, so the spellings must be
            // entered before the group is added, and before its words are moved away.
            for (const std::u32string& word : words)
                for (std::u32string& spelling : spellingsOf(word))
                    spellings_.emplace(std::move(spelling), groups_.size());
            groups_.push_back(std::move(words));
        }
        start = end + 1;
    }
}

SynonymGroups SynonymGroups::shipped()
{
    return SynonymGroups(std::string_view(kSynonymText, kSynonymTextSize));
}

std::vector<SynonymGroups::Use> SynonymGroups::wordsIn(std::u32string_view text) const
{
    std::vector<Use> uses;
    for (std::size_t at = 0; at < text.size();) {
        Use best{0, at, 0};
        // The comparison is strict, so among equally long matches at this position the earliest
        // group wins.
        for (std::size_t g = 0; g < groups_.size(); ++g)
            for (const std::u32string& word : groups_[g])
                if (word.size() > best.length && text.substr(at).starts_with(word))
                    best = Use{g, at, word.size()};
        if (best.length == 0) {
            ++at;
            continue;
        }
        uses.push_back(best);
        at += best.length;
    }
    return uses;
}

std::vector<std::size_t> SynonymGroups::groupsSpelled(const std::u32string& letters) const
{
    std::vector<std::size_t> found;
    const auto [first, last] = spellings_.equal_range(letters);
    // A group can turn up twice under the same letters, when two of its words sound alike, but is
    // reported once.
    for (auto it = first; it != last; ++it)
        if (std::find(found.begin(), found.end(), it->second) == found.end())
            found.push_back(it->second);
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace sorvanto
