// Replays the fuzzing corpus through the decoder on every test run, so an input that once crashed it
// (a file named crash-*, leak-*, timeout-* or oom-*) stays fixed, and under the debug preset's
// sanitizers any memory error on these inputs fails the suite. Seeds (seed-*) are real recordings and
// must play; found-* are the fuzzer's own inputs that reach paths the seeds do not (other layers,
// broken headers, format changes), kept so each of those paths runs here too.

#include "audio/Mp3Decoder.h"
#include "files/MediaFailure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace sorvanto {
namespace {

std::vector<std::filesystem::path> corpus()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(SORVANTO_FUZZ_CORPUS))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

TEST(DecodeCorpus, SeedsPlayAndEveryOtherInputPlaysOrIsRefusedCleanly)
{
    int seeds = 0;
    for (const std::filesystem::path& file : corpus()) {
        const std::string name = file.filename().string();
        SCOPED_TRACE(name);
        const auto started = std::chrono::steady_clock::now();
        try {
            const PcmClip clip = decodeMp3File(file.string());
            EXPECT_TRUE(clip.channels == 1 || clip.channels == 2);
            EXPECT_GT(clip.sampleRate, 0);
            EXPECT_GT(clip.frames(), 0u);
            EXPECT_EQ(clip.samples.size(), clip.frames() * static_cast<std::size_t>(clip.channels));
        } catch (const MediaFailureError& e) {
            EXPECT_FALSE(startsWith(name, "seed-"))
                << "a seed was refused with code " << static_cast<int>(e.failure().code);
            EXPECT_EQ(e.failure().path, file.string());
        }
        // A few kilobytes never take long; a slow input would freeze the window at a click.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        seeds += startsWith(name, "seed-") ? 1 : 0;
    }
    EXPECT_GE(seeds, 1) << "the corpus in " SORVANTO_FUZZ_CORPUS " has no seed";
}

} // namespace
} // namespace sorvanto
