// Clips read out in the stream's format: the channel mapping and the interpolation, a clip read in
// pieces being the same as read whole, and where in the clip a count of stream frames lands.

#include "platform/ClipReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace sorvanto {
namespace {

std::shared_ptr<const PcmClip> makeClip(int rate, int channels, std::vector<std::int16_t> samples)
{
    auto clip = std::make_shared<PcmClip>();
    clip->sampleRate = rate;
    clip->channels = channels;
    clip->samples = std::move(samples);
    return clip;
}

// Everything the reader gives, read `piece` frames at a time.
std::vector<std::int16_t> readAll(ClipReader& reader, std::size_t piece)
{
    std::vector<std::int16_t> out;
    std::vector<std::int16_t> buffer(piece * static_cast<std::size_t>(reader.channels()));
    while (const std::size_t frames = reader.read(buffer.data(), piece))
        out.insert(out.end(), buffer.begin(),
                   buffer.begin() + static_cast<std::ptrdiff_t>(frames * reader.channels()));
    return out;
}

TEST(ClipReader, MapsChannelsAndResamplesLinearly)
{
    struct Case {
        const char* what;
        std::shared_ptr<const PcmClip> in;
        int rate;
        int channels;
        std::vector<std::int16_t> expected;
    };
    const Case cases[] = {
        {"same format is copied", makeClip(8000, 2, {1, 2, 3, 4}), 8000, 2, {1, 2, 3, 4}},
        {"mono to stereo copies",
         makeClip(8000, 1, {0, 1000, -2000}),
         8000,
         2,
         {0, 0, 1000, 1000, -2000, -2000}},
        {"stereo to mono averages", makeClip(8000, 2, {100, 300, -200, -401}), 8000, 1, {200, -301}},
        {"stereo to four channels leaves the rest silent", makeClip(8000, 2, {1, 2}), 8000, 4, {1, 2, 0, 0}},
        {"double rate interpolates",
         makeClip(8000, 1, {0, 1000, 2000, 3000}),
         16000,
         1,
         {0, 500, 1000, 1500, 2000, 2500, 3000, 3000}},
        {"half rate takes every other frame", makeClip(16000, 1, {0, 1, 2, 3, 4, 5}), 8000, 1, {0, 2, 4}},
        {"full scale stays in range",
         makeClip(8000, 1, {32767, -32768}),
         16000,
         1,
         {32767, -1, -32768, -32768}},
        {"empty stays empty", makeClip(8000, 1, {}), 16000, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
            SCOPED_TRACE(piece);
            ClipReader reader(c.in, c.rate, c.channels, 0);
            EXPECT_EQ(reader.length() * static_cast<std::size_t>(c.channels), c.expected.size());
            EXPECT_EQ(readAll(reader, piece), c.expected);
            EXPECT_TRUE(reader.atEnd());
        }
    }
}

TEST(ClipReader, KeepsTheDurationAcrossCommonRates)
{
    const auto stereo = makeClip(48000, 2, std::vector<std::int16_t>(4800 * 2, 7));
    EXPECT_EQ(ClipReader(stereo, 44100, 2, 0).length(), 4410u);
    // 1001 * 48000 / 22050 = 2179.05, rounded up so no sample is lost.
    const auto voice = makeClip(22050, 1, std::vector<std::int16_t>(1001, 7));
    EXPECT_EQ(ClipReader(voice, 48000, 2, 0).length(), 2180u);
}

TEST(ClipReader, StartsPartWayAndTellsWhichClipFrameWasReached)
{
    std::vector<std::int16_t> ramp(22050);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<std::int16_t>(i);
    const auto clip = makeClip(22050, 1, ramp);

    ClipReader whole(clip, 44100, 1, 0);
    ClipReader later(clip, 44100, 1, 11025);
    EXPECT_EQ(later.length(), 22050u);
    // Reading from the middle gives what reading from the start gives there.
    const std::vector<std::int16_t> all = readAll(whole, 512);
    const std::vector<std::int16_t> rest = readAll(later, 512);
    ASSERT_EQ(rest.size(), 22050u);
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), all.end() - 22050));

    EXPECT_EQ(later.clipFrameAfter(0), 11025u);
    EXPECT_EQ(later.clipFrameAfter(4410), 11025u + 2205u);
    EXPECT_EQ(later.clipFrameAfter(22050), 22050u);
    EXPECT_EQ(later.clipFrameAfter(99999), 22050u); // held to the clip

    ClipReader atEnd(clip, 44100, 1, 50000);
    EXPECT_TRUE(atEnd.atEnd());
    EXPECT_EQ(atEnd.clipFrameAfter(0), 22050u);
}

} // namespace
} // namespace sorvanto
