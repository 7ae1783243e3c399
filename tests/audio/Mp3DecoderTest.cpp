#include "audio/Mp3Decoder.h"

#include "files/MediaFailure.h"

#include "support/MediaTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <stop_token>
#include <thread>

namespace sorvanto {
namespace {

using test::makeToneMp3;
using test::TempDir;

using Code = MediaFailure::Code;

// What decoding `path` was refused with; no failure when it decoded.
std::optional<MediaFailure> decodeFailure(const std::string& path)
{
    try {
        decodeMp3File(path);
    } catch (const MediaFailureError& e) {
        EXPECT_EQ(e.failure().path, path);
        return e.failure();
    }
    return std::nullopt;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct GoodFile {
    const char* what;
    int rate;
    int channels;
    double seconds;
    double frequency;
    const char* lameOptions;
    // Without a LAME/Xing header (lame leaves it out when frames are too small to hold it) nothing tells
    // the decoder about the encoder's delay and padding, so up to three frames more come out.
    std::size_t extraFramesAllowed;
};

TEST(Mp3Decoder, DecodesLayer3FilesAtTheirOwnRateAndChannels)
{
    const GoodFile cases[] = {
        {"44.1 kHz stereo CBR with Info header", 44100, 2, 2.0, 440, "-b 128", 0},
        {"22.05 kHz mono 48 kbit/s, the voice generator's format", 22050, 1, 1.0, 300, "-m m -b 48", 3 * 576},
        {"8 kHz mono MPEG-2.5", 8000, 1, 1.0, 300, "-m m -b 8", 3 * 576},
        {"48 kHz stereo VBR", 48000, 2, 1.0, 500, "-V 5", 0},
        {"ID3v2 tag in front", 44100, 2, 1.0, 440, "-b 128 --id3v2-only --tt Title --ta Artist", 0},
    };
    const TempDir dir;
    for (const GoodFile& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path =
            makeToneMp3(dir, "good.mp3", c.seconds, c.rate, c.channels, c.frequency, c.lameOptions);
        const PcmClip clip = decodeMp3File(path);
        EXPECT_EQ(clip.sampleRate, c.rate);
        EXPECT_EQ(clip.channels, c.channels);
        const auto expectedFrames = static_cast<std::size_t>(c.seconds * c.rate);
        EXPECT_GE(clip.frames(), expectedFrames);
        EXPECT_LE(clip.frames(), expectedFrames + c.extraFramesAllowed);
        EXPECT_EQ(clip.samples.size(), clip.frames() * static_cast<std::size_t>(c.channels));

        // The samples are the tone, not noise of the right length: pitch and level survive.
        const test::SoundMeasure sound =
            test::measureSound(clip.samples.data(), clip.frames(), clip.channels, clip.sampleRate);
        EXPECT_NEAR(sound.loudSeconds, c.seconds, 0.06);
        EXPECT_NEAR(sound.crossingsPerSecond, 2 * c.frequency, 2 * c.frequency * 0.02);
        EXPECT_NEAR(sound.rms, test::kHalfScaleSineRms, test::kHalfScaleSineRms * 0.1);
    }
}

TEST(Mp3Decoder, CutOffFilePlaysTheWholeFramesItHas)
{
    const TempDir dir;
    const std::string full = makeToneMp3(dir, "full.mp3", 2.0, 44100, 2, 440, "-b 128");
    const std::string bytes = readFile(full);
    const std::string cut = dir.file("cut.mp3");
    writeFile(cut, bytes.substr(0, bytes.size() / 2));

    const PcmClip whole = decodeMp3File(full);
    const PcmClip part = decodeMp3File(cut);
    EXPECT_EQ(part.sampleRate, whole.sampleRate);
    EXPECT_EQ(part.channels, whole.channels);
    EXPECT_GT(part.frames(), whole.frames() * 4 / 10);
    EXPECT_LT(part.frames(), whole.frames() * 6 / 10);
    // What plays is the recording's real beginning (the last frame before the cut may differ, as the
    // decoder's overlap from the next frame is missing).
    const std::size_t compared = (part.frames() - 2 * 1152) * 2;
    ASSERT_GT(compared, 0u);
    EXPECT_TRUE(std::equal(part.samples.begin(), part.samples.begin() + static_cast<std::ptrdiff_t>(compared),
                           whole.samples.begin()));
}

struct BadFile {
    const char* what;
    std::function<std::string(const TempDir&)> make; // returns the path to decode
    std::optional<Code> code;                        // none: any failure of the file's content
    std::function<void(const MediaFailure&)> details = [](const MediaFailure&) {};
};

TEST(Mp3Decoder, RefusesWhatItCannotPlayWithWhatIsWrong)
{
    const BadFile cases[] = {
        {"missing file", [](const TempDir& d) { return d.file("missing.mp3"); }, Code::FileMissing,
         [](const MediaFailure& f) { EXPECT_EQ(f.systemError, ENOENT); }},
        {"missing folder", [](const TempDir& d) { return d.file("Sound/1.mp3"); }, Code::FolderMissing},
        {"a file where the folder should be",
         [](const TempDir& d) {
             writeFile(d.file("Sound"), "");
             return d.file("Sound/1.mp3");
         },
         Code::FolderMissing},
        {"directory",
         [](const TempDir& d) {
             std::filesystem::create_directory(d.file("folder.mp3"));
             return d.file("folder.mp3");
         },
         Code::IsFolder},
        {"symbolic link loop",
         [](const TempDir& d) {
             std::filesystem::create_symlink("loop.mp3", d.file("loop.mp3"));
             return d.file("loop.mp3");
         },
         Code::LinkLoop},
        {"FIFO, which must not hang the decoder",
         [](const TempDir& d) {
             if (::mkfifo(d.file("fifo.mp3").c_str(), 0600) != 0)
                 throw std::runtime_error("mkfifo failed");
             return d.file("fifo.mp3");
         },
         Code::NotRegularFile},
        {"empty file",
         [](const TempDir& d) {
             writeFile(d.file("empty.mp3"), "");
             return d.file("empty.mp3");
         },
         Code::Empty},
        {"text",
         [](const TempDir& d) {
             writeFile(d.file("text.mp3"), "감사합니다! This is a note, not a recording.\n");
             return d.file("text.mp3");
         },
         Code::NoMpegAudio},
        {"random bytes",
         [](const TempDir& d) {
             std::mt19937 random(20240611);
             std::string bytes(64 * 1024, '\0');
             for (char& b : bytes)
                 b = static_cast<char>(random());
             writeFile(d.file("random.mp3"), bytes);
             return d.file("random.mp3");
         },
         std::nullopt},
        {"WAV renamed to .mp3",
         [](const TempDir& d) {
             test::runCommand(std::string(SORVANTO_TEST_SOX) + " -n -r 22050 -c 1 -b 16 " +
                              test::shellQuote(d.file("speech.wav")) + " synth 1 sine 300");
             std::filesystem::rename(d.file("speech.wav"), d.file("renamed.mp3"));
             return d.file("renamed.mp3");
         },
         Code::OtherFormat, [](const MediaFailure& f) { EXPECT_EQ(f.format, "WAV"); }},
        {"WAV samples without their header, which libmpg123 alone would decode as noise",
         [](const TempDir& d) {
             test::runCommand(std::string(SORVANTO_TEST_SOX) + " -n -r 22050 -c 2 -b 16 -t raw " +
                              test::shellQuote(d.file("raw.mp3")) + " synth 1 sine 300 vol 0.5");
             return d.file("raw.mp3");
         },
         std::nullopt},
        {"MPEG layer 2", [](const TempDir&) { return std::string(SORVANTO_TEST_FIXTURES "/tone.mp2"); },
         Code::OtherLayer, [](const MediaFailure& f) { EXPECT_EQ(f.layer, 2); }},
        {"cut off inside the first frame",
         [](const TempDir& d) {
             const std::string bytes = readFile(makeToneMp3(d, "whole.mp3", 1.0, 44100, 2, 440, "-b 128"));
             writeFile(d.file("stub.mp3"), bytes.substr(0, 300));
             return d.file("stub.mp3");
         },
         Code::NoMpegAudio},
        {"larger than the file bound (sparse, so cheap)",
         [](const TempDir& d) {
             const std::string path = d.file("huge.mp3");
             writeFile(path, "");
             std::filesystem::resize_file(path, kMaxMp3FileBytes + (1u << 20));
             return path;
         },
         Code::TooLarge,
         [](const MediaFailure& f) {
             EXPECT_EQ(f.bytes, kMaxMp3FileBytes + (1u << 20));
             EXPECT_EQ(f.maxBytes, kMaxMp3FileBytes);
         }},
        {"longer than the time bound",
         [](const TempDir& d) {
             // Ten seconds without a header, repeated: MPEG frames simply follow one another.
             const std::string piece =
                 readFile(makeToneMp3(d, "ten.mp3", 10.0, 8000, 1, 300, "-m m -b 8 -t"));
             std::string bytes;
             for (int i = 0; i < kMaxDecodedSeconds / 10 + 1; ++i)
                 bytes += piece;
             writeFile(d.file("long.mp3"), bytes);
             return d.file("long.mp3");
         },
         Code::TooLong, [](const MediaFailure& f) { EXPECT_EQ(f.maxSeconds, kMaxDecodedSeconds); }},
    };
    // What the content of a file can be refused for, as opposed to the file itself.
    const std::set<Code> contentFailures{Code::NoMpegAudio,       Code::OtherLayer,    Code::NoBitrate,
                                         Code::UnsupportedFormat, Code::FormatChanges, Code::Damaged};
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir dir;
        const std::string path = c.make(dir);
        const std::optional<MediaFailure> failure = decodeFailure(path);
        ASSERT_TRUE(failure.has_value()) << "decoded without an error";
        EXPECT_EQ(failure->path, path);
        if (c.code)
            EXPECT_EQ(failure->code, *c.code);
        else
            EXPECT_TRUE(contentFailures.count(failure->code)) << static_cast<int>(failure->code);
        c.details(*failure);
    }
}

// A recording damaged part way plays what decodes well before the damage, like one cut short, and
// recordings joined into one file are judged by all of them: each plays whole, and together they are
// refused when they play longer than the bound, whatever the first one's header announces.
TEST(Mp3Decoder, ADamagedOrJoinedRecordingPlaysWhatDecodesWellAndIsJudgedByAllOfIt)
{
    const TempDir dir;
    // A minute with a LAME/Info header, which announces how many frames it holds.
    const std::string minute = readFile(makeToneMp3(dir, "minute.mp3", 60.0, 44100, 2, 440, "-b 128"));
    const std::string other = readFile(makeToneMp3(dir, "other.mp3", 5.0, 22050, 1, 300, "-m m -b 64"));
    const PcmClip whole = decodeMp3File(dir.file("minute.mp3"));
    const auto repeated = [](const std::string& piece, int times) {
        std::string bytes;
        for (int i = 0; i < times; ++i)
            bytes += piece;
        return bytes;
    };
    // Random bytes, in which libmpg123 finds a frame of another format a little way in; and the same
    // without a byte 0xff, so without a frame's sync word, which it searches in vain.
    std::string randomTail(minute.size() / 3, '\0');
    std::mt19937 random(20261217);
    for (char& b : randomTail)
        b = static_cast<char>(random());
    std::string unsyncedTail = randomTail;
    std::replace(unsyncedTail.begin(), unsyncedTail.end(), '\xff', '\0');
    const std::string firstTwoThirds = minute.substr(0, minute.size() - randomTail.size());

    struct Case {
        const char* what;
        std::string bytes;
        double minutes; // what plays; 0: refused as too long
    };
    const Case cases[] = {
        {"its last third random bytes", firstTwoThirds + randomTail, 2.0 / 3},
        {"its last third random bytes with no frame in them", firstTwoThirds + unsyncedTail, 2.0 / 3},
        {"three joined", repeated(minute, 3), 3},
        {"one at another rate after it", minute + other, 1},
        {"eleven joined, past the bound", repeated(minute, 11), 0},
    };
    const double minuteFrames = 60.0 * 44100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("case.mp3");
        writeFile(path, c.bytes);
        if (c.minutes == 0) {
            const std::optional<MediaFailure> failure = decodeFailure(path);
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->code, Code::TooLong);
            continue;
        }
        const std::optional<MediaFailure> failure = decodeFailure(path);
        if (failure) {
            ADD_FAILURE() << "refused with code " << static_cast<int>(failure->code);
            continue;
        }
        const PcmClip clip = decodeMp3File(path);
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_EQ(clip.channels, 2);
        // Within a few frames: where the damage starts, the joins' encoder delays.
        EXPECT_NEAR(static_cast<double>(clip.frames()), c.minutes * minuteFrames, 6 * 1152);
        // What plays is the recording, not noise: its first minute as decoded alone.
        const std::size_t compared = std::min(clip.frames(), whole.frames()) - 2 * 1152;
        EXPECT_TRUE(std::equal(clip.samples.begin(),
                               clip.samples.begin() + static_cast<std::ptrdiff_t>(2 * compared),
                               whole.samples.begin()));
        const test::SoundMeasure sound =
            test::measureSound(clip.samples.data(), clip.frames(), clip.channels, clip.sampleRate);
        EXPECT_NEAR(sound.crossingsPerSecond, 2 * 440.0, 2 * 440.0 * 0.02);
    }
}

// The largest recording the player takes, read and scanned on the worker thread: a stop (the window
// closing, another selection) ends the work within moments wherever it has got to, reading the file or
// counting its frames, so the program is not kept alive by it.
TEST(Mp3Decoder, AStopEndsTheWorkOnTheLargestRecordingSoonWhereverItIs)
{
    const TempDir dir;
    const std::string piece = readFile(makeToneMp3(dir, "ten.mp3", 10.0, 8000, 1, 300, "-m m -b 8 -t"));
    const std::string path = dir.file("largest.mp3");
    {
        std::ofstream out(path, std::ios::binary);
        for (std::size_t written = 0; written + piece.size() <= kMaxMp3FileBytes; written += piece.size())
            out << piece;
    }
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::duration<double, std::milli>;
    // The whole work, here: read, counted, refused as far too long.
    const Clock::time_point start = Clock::now();
    const std::optional<MediaFailure> failure = decodeFailure(path);
    const Ms whole = Clock::now() - start;
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, Code::TooLong);
    std::printf("the whole work took %.0f ms\n", whole.count());

    for (const double at : {0.0, 0.15, 0.3, 0.45}) {
        SCOPED_TRACE(at);
        std::stop_source stop;
        std::atomic<bool> returned{false};
        Clock::time_point end;
        std::thread decoding([&] {
            try {
                EXPECT_EQ(decodeMp3File(path, stop.get_token()).frames(), 0u);
            } catch (const MediaFailureError&) {
                ADD_FAILURE() << "a stopped decoding throws nothing";
            }
            end = Clock::now();
            returned = true;
        });
        std::this_thread::sleep_for(whole * at);
        const bool early = !returned;
        const Clock::time_point asked = Clock::now();
        stop.request_stop();
        decoding.join();
        if (!early) {
            // A machine whose timing varies that much has nothing to judge by so late; at the start it has.
            EXPECT_GT(at, 0.0) << "the work was over before it started";
            continue;
        }
        const Ms late = end - asked;
        std::printf("stopped at %.0f%% of it: returned %.1f ms later\n", 100 * at, late.count());
        EXPECT_LT(late.count(), std::max(whole.count() / 5, 20.0));
    }
}

} // namespace
} // namespace sorvanto
