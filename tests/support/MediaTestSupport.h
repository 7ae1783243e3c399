#pragma once

// Helpers shared by the audio tests: scratch folders, MP3 fixtures made on the spot with sox and lame,
// and a few measurements of a stretch of sound.

#include "audio/LeadingSilence.h"
#include "audio/Mp3Decoder.h"
#include "audio/PcmClip.h"
#include "support/ChildProcess.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace sorvanto::test {

// How many times longer the code under test takes in this build: ThreadSanitizer's bookkeeping makes
// loading a library (libpulse and the dozen it brings) several times slower.
#if defined(__SANITIZE_THREAD__)
inline constexpr int kSanitizerSlowdown = 5;
#else
inline constexpr int kSanitizerSlowdown = 1;
#endif

inline std::string shellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Runs a shell command; a failure throws with the command's output, so a broken tool shows up as the
// reason a test fails rather than as a strange decoding result.
inline std::string runCommand(const std::string& command)
{
    const auto [status, output] = ChildProcess::run({"/bin/sh", "-c", command});
    if (status != 0)
        throw std::runtime_error("command failed (" + std::to_string(status) + "): " + command + "\n" +
                                 output);
    return output;
}

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sorvanto-media-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A sine tone at half of full scale as an MP3 file `name` in `dir`; `lameOptions` choose bitrate, mode
// and tags.
inline std::string makeToneMp3(const TempDir& dir, const std::string& name, double seconds, int rate,
                               int channels, double frequency, const std::string& lameOptions)
{
    const std::string wav = dir.file(name + ".wav");
    const std::string mp3 = dir.file(name);
    runCommand(std::string(SORVANTO_TEST_SOX) + " -D -n -b 16 -r " + std::to_string(rate) + " -c " +
               std::to_string(channels) + " " + shellQuote(wav) + " synth " + std::to_string(seconds) +
               " sine " + std::to_string(frequency) + " vol 0.5");
    runCommand(std::string(SORVANTO_TEST_LAME) + " --quiet " + lameOptions + " " + shellQuote(wav) + " " +
               shellQuote(mp3));
    std::filesystem::remove(wav);
    return mp3;
}

// What the media player holds once it has opened `path`: the file decoded, its leading silence skipped.
inline PcmClip openedClip(const std::string& path)
{
    PcmClip clip = decodeMp3File(path);
    skipLeadingSilence(clip);
    return clip;
}

// What a stretch of sound holds, looked at in 10 ms blocks of the first channel: how much of it is
// loud (a block peaking above ~3% of full scale), in which runs, and the pitch and level of the loud
// part.
struct SoundMeasure {
    double loudSeconds = 0;
    std::vector<double> runSeconds; // loud runs; quiet gaps under 100 ms do not split a run
    double crossingsPerSecond = 0;  // zero crossings; twice the frequency of a pure tone
    double rms = 0;
};

inline SoundMeasure measureSound(const std::int16_t* samples, std::size_t frames, int channels, int rate)
{
    constexpr int kLoudPeak = 1000;
    const auto block = static_cast<std::size_t>(rate / 100);
    SoundMeasure m;
    std::size_t loudFrames = 0;
    std::size_t crossings = 0;
    double sumSquares = 0;
    // Crossings are counted with hysteresis (the signal must swing past +-kLoudPeak/2), so coding noise
    // around zero does not add any.
    int side = 0;
    std::size_t quietBlocks = 0;
    std::size_t runStart = 0;
    std::size_t runEnd = 0;
    const auto closeRun = [&] {
        if (runEnd > runStart)
            m.runSeconds.push_back(static_cast<double>(runEnd - runStart) / rate);
    };
    for (std::size_t start = 0; start + block <= frames; start += block) {
        int peak = 0;
        for (std::size_t i = start; i < start + block; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(samples[i * channels])));
        if (peak <= kLoudPeak) {
            ++quietBlocks;
            side = 0;
            continue;
        }
        if (quietBlocks >= 10 || runEnd == 0) {
            closeRun();
            runStart = start;
        }
        runEnd = start + block;
        quietBlocks = 0;
        loudFrames += block;
        for (std::size_t i = start; i < start + block; ++i) {
            const int v = samples[i * channels];
            sumSquares += static_cast<double>(v) * v;
            const int now = v > kLoudPeak / 2 ? 1 : v < -kLoudPeak / 2 ? -1 : side;
            if (side != 0 && now != side)
                ++crossings;
            side = now;
        }
    }
    closeRun();
    m.loudSeconds = static_cast<double>(loudFrames) / rate;
    if (loudFrames > 0) {
        m.crossingsPerSecond = static_cast<double>(crossings) / m.loudSeconds;
        m.rms = std::sqrt(sumSquares / static_cast<double>(loudFrames));
    }
    return m;
}

// RMS of a sine at half of full scale.
inline constexpr double kHalfScaleSineRms = 32767 * 0.5 / 1.4142135623730951;

} // namespace sorvanto::test
