// Clips read out in the stream's format: the channel mapping, rates converted without images or
// aliases, a clip read in pieces being the same as read whole, and where in the clip a count of stream
// frames lands.

#include "platform/ClipReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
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

TEST(ClipReader, MapsChannelsAtTheSameRate)
{
    struct Case {
        const char* what;
        std::shared_ptr<const PcmClip> in;
        int channels;
        std::vector<std::int16_t> expected;
    };
    const Case cases[] = {
        {"same format is copied", makeClip(8000, 2, {1, 2, 3, 4}), 2, {1, 2, 3, 4}},
        {"mono to stereo copies", makeClip(8000, 1, {0, 1000, -2000}), 2, {0, 0, 1000, 1000, -2000, -2000}},
        {"stereo to mono averages", makeClip(8000, 2, {100, 300, -200, -401}), 1, {200, -301}},
        {"stereo to four channels leaves the rest silent", makeClip(8000, 2, {1, 2}), 4, {1, 2, 0, 0}},
        {"empty stays empty", makeClip(8000, 1, {}), 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::size_t piece : {std::size_t{1}, std::size_t{4096}}) {
            ClipReader reader(c.in, 8000, c.channels, 0);
            EXPECT_EQ(readAll(reader, piece), c.expected);
            EXPECT_TRUE(reader.atEnd());
        }
    }
}

// One second of a sine at half of full scale.
std::shared_ptr<const PcmClip> sine(int rate, int channels, double frequency)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(rate * channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto frame = static_cast<double>(i / static_cast<std::size_t>(channels));
        samples[i] = static_cast<std::int16_t>(
            std::lround(16384 * std::sin(2 * std::numbers::pi * frequency * frame / rate)));
    }
    return makeClip(rate, channels, std::move(samples));
}

// The first channel of the middle 0.8 s of one second of converted sound, away from the clip's edges.
std::vector<double> middle(const std::vector<std::int16_t>& samples, int rate, int channels)
{
    std::vector<double> out;
    for (auto i = static_cast<std::size_t>(rate / 10); i < static_cast<std::size_t>(rate * 9 / 10); ++i)
        out.push_back(samples[i * static_cast<std::size_t>(channels)]);
    return out;
}

// Amplitude of the component at `frequency` (a whole number of cycles in `signal`).
double amplitudeAt(const std::vector<double>& signal, int rate, double frequency)
{
    double re = 0;
    double im = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / rate;
        re += signal[i] * std::cos(phase);
        im += signal[i] * std::sin(phase);
    }
    return 2 * std::hypot(re, im) / static_cast<double>(signal.size());
}

double rms(const std::vector<double>& signal)
{
    double sum = 0;
    for (const double v : signal)
        sum += v * v;
    return std::sqrt(sum / static_cast<double>(signal.size()));
}

TEST(ClipReader, ConvertsRatesKeepingTheToneAndAddingNothing)
{
    struct Case {
        int from;
        int to;
        int channels;
        double frequency;
    };
    // Voices at 22.05 kHz onto a 48 kHz stream, where a plain interpolation leaves the tone's image at
    // 17.05 kHz only 23 dB down; and the other common rates, up and down.
    const Case cases[] = {
        {22050, 48000, 1, 5000}, {22050, 48000, 1, 1000},  {44100, 48000, 2, 1000},
        {16000, 48000, 1, 3000}, {48000, 44100, 2, 10000}, {96000, 48000, 1, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " Hz to " + std::to_string(c.to) + " Hz, a " +
                     std::to_string(static_cast<int>(c.frequency)) + " Hz tone");
        const auto clip = sine(c.from, c.channels, c.frequency);
        ClipReader whole(clip, c.to, c.channels, 0);
        const std::vector<std::int16_t> out = readAll(whole, 4096);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(c.to * c.channels));
        ClipReader pieces(clip, c.to, c.channels, 0);
        EXPECT_EQ(readAll(pieces, 7), out);

        const std::vector<double> heard = middle(out, c.to, c.channels);
        const double tone = amplitudeAt(heard, c.to, c.frequency);
        EXPECT_NEAR(tone, 16384, 16384 * 0.02);
        // Whatever is not the tone (images, aliases, ripple) stays 45 dB under it.
        const double rest = std::sqrt(std::max(0.0, rms(heard) * rms(heard) - tone * tone / 2));
        EXPECT_LT(20 * std::log10(rest / (tone / std::sqrt(2.0))), -45);
    }
}

TEST(ClipReader, FiltersOutWhatTheLowerRateCannotHold)
{
    // 15 kHz does not fit under 22.05 kHz's 11.025 kHz; taken as it is it would fold down to 7.05 kHz.
    ClipReader reader(sine(48000, 1, 15000), 22050, 1, 0);
    const std::vector<double> heard = middle(readAll(reader, 4096), 22050, 1);
    EXPECT_LT(20 * std::log10(rms(heard) / (16384 / std::sqrt(2.0))), -40);
}

TEST(ClipReader, HoldsFullScaleInRange)
{
    // Blocks of full scale, each way: the kernel overshoots at their edges, which must clip, not wrap.
    std::vector<std::int16_t> blocks;
    for (int block = 0; block < 8; ++block)
        blocks.insert(blocks.end(), 100, block % 2 == 0 ? std::int16_t{32767} : std::int16_t{-32768});
    ClipReader reader(makeClip(22050, 1, blocks), 48000, 1, 0);
    const std::vector<std::int16_t> out = readAll(reader, 4096);
    for (int block = 0; block < 8; ++block) {
        SCOPED_TRACE(block);
        const auto centre = static_cast<std::size_t>((block * 100 + 50) * 48000 / 22050);
        for (std::size_t i = centre - 50; i < centre + 50; ++i)
            EXPECT_GT(block % 2 == 0 ? out[i] : -out[i], 30000);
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
