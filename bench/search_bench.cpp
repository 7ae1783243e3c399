// What forgiving a slip costs: a query of 20 letters that matches nothing exactly, searched over the
// whole list for close matches, against the plain exact search of the same query in the same run.
// Both pass through every item; the ratio is what the close search adds.
//
// And what finding what the traveller means costs: a 20-character Chinese question the list does not
// hold word for word, through the whole ranked search (exact, traditional, synonyms, related items),
// against the exact search of the same question; and making the ranked search's index, which the
// find bar does at its first key.

#include "core/PhraseBook.h"
#include "core/PhraseFinder.h"
#include "core/PhraseSearch.h"

#include <benchmark/benchmark.h>

namespace {

// 20 letters, one slip from no item: the close search has to try every romanization and every pinyin
// spelling in full.
constexpr const char* kQuery = "gamsahamnidaxiexiexq";

const sorvanto::PhraseSearch& search()
{
    static const sorvanto::PhraseBook book = sorvanto::PhraseBook::shipped();
    static const sorvanto::PhraseSearch search(book);
    return search;
}

void ExactSearch(benchmark::State& state)
{
    const sorvanto::PhraseSearch& s = search();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.find(kQuery));
}

void CloseSearch(benchmark::State& state)
{
    const sorvanto::PhraseSearch& s = search();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.findClose(kQuery));
}

// A query that is close to one item, as typed: what the bar does on a typo.
void CloseSearchTypo(benchmark::State& state)
{
    const sorvanto::PhraseSearch& s = search();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.findClose("gongangeseosayonghan"));
}

// 20 characters, found by none of the list's items whole: every step of the ranked search runs.
constexpr const char* kQuestion = "请问这附近哪里有便宜又好吃的韩国烤肉店呀";

const sorvanto::PhraseFinder& finder()
{
    static const sorvanto::PhraseBook book = sorvanto::PhraseBook::shipped();
    static const sorvanto::PhraseFinder finder(book);
    return finder;
}

void ExactSearchQuestion(benchmark::State& state)
{
    const sorvanto::PhraseSearch& s = finder().search();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.find(kQuestion));
}

void RelatedSearchQuestion(benchmark::State& state)
{
    const sorvanto::PhraseFinder& f = finder();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.find(kQuestion));
}

// The same question in traditional characters, as typed in Taiwan.
void RelatedSearchTraditional(benchmark::State& state)
{
    const sorvanto::PhraseFinder& f = finder();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.find("請問這附近哪裡有便宜又好吃的韓國烤肉店呀"));
}

// The find bar's first key: the book read and the ranked search made, romanizations included.
void MakeFinder(benchmark::State& state)
{
    for (auto _ : state) {
        const sorvanto::PhraseBook book = sorvanto::PhraseBook::shipped();
        const sorvanto::PhraseFinder made(book);
        benchmark::DoNotOptimize(&made);
    }
}

// The plain search made the same way, as the find bar made it before.
void MakePlainSearch(benchmark::State& state)
{
    for (auto _ : state) {
        const sorvanto::PhraseBook book = sorvanto::PhraseBook::shipped();
        const sorvanto::PhraseSearch made(book);
        benchmark::DoNotOptimize(&made);
    }
}

} // namespace

BENCHMARK(ExactSearchQuestion)->Unit(benchmark::kMicrosecond);
BENCHMARK(RelatedSearchQuestion)->Unit(benchmark::kMicrosecond);
BENCHMARK(RelatedSearchTraditional)->Unit(benchmark::kMicrosecond);
BENCHMARK(MakeFinder)->Unit(benchmark::kMillisecond);
BENCHMARK(MakePlainSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(ExactSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(CloseSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(CloseSearchTypo)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
