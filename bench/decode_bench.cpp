// What opening one voice costs: the player's whole-clip decode and leading-silence skip
// (TMediaPlayer::Open is these and a shared pointer), against mpg123 decoding the same file as a process, and
// against only reading the file's bytes, the floor that no decoder gets under.
//
//   decode_bench SOUND_DIR [--seconds S] [Google Benchmark flags...]
//
// The clip timed is the voice in SOUND_DIR whose length is nearest S seconds (default 2). Decoding every
// voice once to find it is timed too and printed first, as "all voices decoded in ...".

#include "audio/LeadingSilence.h"
#include "audio/Mp3Decoder.h"
#include "audio/PcmClip.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string voice;

void BM_Open(benchmark::State& state)
{
    for (auto _ : state) {
        sorvanto::PcmClip clip = sorvanto::decodeMp3File(voice);
        sorvanto::skipLeadingSilence(clip);
        benchmark::DoNotOptimize(clip.samples.data());
    }
}

void BM_ReadBytes(benchmark::State& state)
{
    std::vector<char> bytes(static_cast<std::size_t>(std::filesystem::file_size(voice)) + 1);
    for (auto _ : state) {
        const int fd = ::open(voice.c_str(), O_RDONLY | O_CLOEXEC);
        ssize_t got = 0;
        std::size_t filled = 0;
        while ((got = ::read(fd, bytes.data() + filled, bytes.size() - filled)) > 0)
            filled += static_cast<std::size_t>(got);
        ::close(fd);
        benchmark::DoNotOptimize(filled);
    }
}

void BM_Mpg123Process(benchmark::State& state)
{
    std::string program = "mpg123", quiet = "-q", toWave = "-w", sink = "/dev/null";
    char* const args[] = {program.data(), quiet.data(), toWave.data(), sink.data(), voice.data(), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "mpg123", nullptr, nullptr, args, environ) != 0) {
            state.SkipWithError("cannot run mpg123");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("mpg123 failed");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(BM_Mpg123Process)->Unit(benchmark::kMillisecond)->MinTime(0.2)->UseRealTime();

int main(int argc, char** argv)
{
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: decode_bench SOUND_DIR [--seconds S] [benchmark flags]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    double wanted = 2.0;
    std::vector<char*> rest{argv[0]};
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--seconds" && i + 1 < argc)
            wanted = std::atof(argv[++i]);
        else
            rest.push_back(argv[i]);
    }

    double best = -1;
    int count = 0;
    double audioSeconds = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".mp3")
            continue;
        const sorvanto::PcmClip clip = sorvanto::decodeMp3File(entry.path().string());
        const double seconds = static_cast<double>(clip.frames()) / clip.sampleRate;
        audioSeconds += seconds;
        ++count;
        if (best < 0 || std::abs(seconds - wanted) < std::abs(best - wanted)) {
            best = seconds;
            voice = entry.path().string();
        }
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (count == 0) {
        std::fprintf(stderr, "decode_bench: no .mp3 files in %s\n", dir.c_str());
        return 2;
    }
    std::printf("all voices decoded in %.3f s: %d files, %.1f s of sound\n", took, count, audioSeconds);
    std::printf("voice timed: %s, %.3f s, %ju bytes\n", voice.c_str(), best,
                static_cast<std::uintmax_t>(std::filesystem::file_size(voice)));
    std::fflush(stdout);

    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
