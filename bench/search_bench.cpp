// What forgiving a slip costs: a query of 20 letters that matches nothing exactly, searched over the
// whole list for close matches, against the plain exact search of the same query in the same run.
// Both pass through every item; the ratio is what the close search adds.

#include "core/PhraseBook.h"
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

} // namespace

BENCHMARK(ExactSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(CloseSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(CloseSearchTypo)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
