#include "audio/Mp3Decoder.h"

#include "files/MediaFailure.h"

#include "support/MediaTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>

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

} // namespace
} // namespace sorvanto
