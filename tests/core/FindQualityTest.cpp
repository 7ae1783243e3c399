// How well the find bar answers what travellers type: the evaluation set tests/core/find-queries.tsv,
// each query with the items that answer it. The share of queries answered by the first result (hit@1)
// and among the first five (hit@5) may not fall below what the search reached; the figures of the
// plain search (exact matches in list order, else close ones) are printed beside them, as
// bench/README.md quotes them.

#include "core/PhraseBook.h"
#include "core/PhraseFinder.h"
#include "core/PhraseSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The rates the ranked search reached on the set; a change that answers fewer fails.
constexpr double kLeastHitAt1 = 0.87;
constexpr double kLeastHitAt5 = 0.99;

struct Query {
    std::string text;
    std::vector<int> answers; // 1-based item numbers
    int line;
};

std::vector<Query> readQueries()
{
    std::ifstream file(SORVANTO_FIND_QUERIES);
    std::vector<Query> queries;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line.starts_with('#'))
            continue;
        const std::size_t tab = line.find('\t');
        Query query{line.substr(0, tab), {}, number};
        std::istringstream answers(tab == std::string::npos ? "" : line.substr(tab + 1));
        for (int item = 0; answers >> item;)
            query.answers.push_back(item);
        queries.push_back(std::move(query));
    }
    return queries;
}

struct HitRates {
    double first = 0; // hit@1
    double five = 0;  // hit@5
};

// The rows a search returns for a query, best first.
using Ranked = std::function<std::vector<int>(const std::string&)>;

HitRates measure(const std::vector<Query>& queries, const Ranked& ranked, std::vector<std::string>* misses)
{
    HitRates rates;
    for (const Query& query : queries) {
        const std::vector<int> rows = ranked(query.text);
        const auto answers = [&](std::size_t upTo) {
            for (std::size_t i = 0; i < std::min(upTo, rows.size()); ++i)
                if (std::find(query.answers.begin(), query.answers.end(), rows[i] + 1) != query.answers.end())
                    return true;
            return false;
        };
        rates.first += answers(1) ? 1 : 0;
        rates.five += answers(5) ? 1 : 0;
        if (misses && !answers(5))
            misses->push_back(query.text);
    }
    rates.first /= static_cast<double>(queries.size());
    rates.five /= static_cast<double>(queries.size());
    return rates;
}

TEST(FindQuality, TheEvaluationSetIsAnsweredAtLeastAsWellAsBefore)
{
    const std::vector<Query> queries = readQueries();
    ASSERT_GE(queries.size(), 80u);
    const sorvanto::PhraseBook book = sorvanto::PhraseBook::shipped();
    for (const Query& query : queries)
        for (const int item : query.answers)
            ASSERT_TRUE(item >= 1 && item <= book.size()) << "line " << query.line << ": no item " << item;

    const sorvanto::PhraseSearch plain(book);
    const HitRates before = measure(
        queries,
        [&](const std::string& text) {
            std::vector<int> rows = plain.find(text);
            return rows.empty() ? plain.findClose(text) : rows;
        },
        nullptr);
    const sorvanto::PhraseFinder finder(book);
    std::vector<std::string> misses;
    const HitRates after = measure(
        queries,
        [&](const std::string& text) {
            std::vector<int> rows;
            for (const sorvanto::FoundPhrase& found : finder.find(text))
                rows.push_back(found.row);
            return rows;
        },
        &misses);

    std::string missed;
    for (const std::string& miss : misses)
        missed += " " + miss;
    std::printf("%zu queries: plain search hit@1 %.2f hit@5 %.2f; ranked search hit@1 %.2f hit@5 %.2f\n",
                queries.size(), before.first, before.five, after.first, after.five);
    std::printf("not among the first five:%s\n", missed.c_str());
    EXPECT_GE(after.first, kLeastHitAt1);
    EXPECT_GE(after.five, kLeastHitAt5);
}

} // namespace
