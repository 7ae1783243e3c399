/*
 * Reads the topic table line by line and finds topics by row. A stage line sets the stage for the
 * topic lines after it, until the next one. Rows are 1-based in the table and 0-based in the
 * result, which keeps the table's order; the lookups rely on that order being ascending by row.
 */
#include "core/Topics.h"

#include "core/PhraseBook.h"

#include <charconv>

namespace sorvanto {

std::vector<Topic> readTopics(std::string_view table, const PhraseBook& book)
{
    std::vector<Topic> topics;
    std::string stage;
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        std::string_view line = table.substr(0, end);
        table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.starts_with("= ")) {
            stage = line.substr(2);
            continue;
        }
        int number = 0;
        // For "12\tHotel" the number is 12 and `after` is "\tHotel", giving row 11 named "Hotel";
        // a bare "12" takes its name from the book. Something like "12x" is dropped, since only a
        // tab may follow the number.
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), number);
        const std::string_view after(rest, static_cast<std::size_t>(line.data() + line.size() - rest));
        if (error != std::errc() || number < 1 || number > book.size() ||
            (!after.empty() && after.front() != '\t'))
            continue;
        const int row = number - 1;
        topics.push_back(
            {row, after.empty() ? book.halves(row).chinese : std::string(after.substr(1)), stage});
    }
    return topics;
}

std::vector<Topic> shippedTopics(const PhraseBook& book)
{
    return readTopics(std::string_view(kTopicsText, kTopicsTextSize), book);
}

int nextTopicRow(const std::vector<Topic>& topics, int row)
{
    for (const Topic& topic : topics)
        if (topic.row > row)
            return topic.row;
    return -1;
}

int previousTopicRow(const std::vector<Topic>& topics, int row)
{
    // Keeps overwriting, so the last topic that begins before `row` remains.
    int before = -1;
    for (const Topic& topic : topics)
        if (topic.row < row)
            before = topic.row;
    return before;
}

int topicOf(const std::vector<Topic>& topics, int row)
{
    int of = -1;
    for (std::size_t i = 0; i < topics.size() && topics[i].row <= row; ++i)
        of = static_cast<int>(i);
    return row < 0 ? -1 : of;
}

} // namespace sorvanto
