// The bookkeeping every sound output keeps of its runs: what is heard, and which news reaches the GUI
// thread.

#include "audio/PlaybackRun.h"
#include "audio/AudioOutput.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace sorvanto {
namespace {

class SilentOutput final : public AudioOutput {
public:
    void start(std::shared_ptr<const PcmClip>, std::size_t) override {}
    void stop() override {}
    std::size_t position() const override { return 0; }
};

std::shared_ptr<const PcmClip> clipOf(int channels, std::vector<std::int16_t> samples)
{
    auto clip = std::make_shared<PcmClip>();
    clip->sampleRate = 22050;
    clip->channels = channels;
    clip->samples = std::move(samples);
    return clip;
}

class PlaybackRunTest : public ::testing::Test {
protected:
    PlaybackRunTest()
    {
        QObject::connect(&output_, &AudioOutput::finished, [this] { news_.push_back('F'); });
        QObject::connect(&output_, &AudioOutput::failed, [this] { news_.push_back('X'); });
    }
    std::string delivered()
    {
        QCoreApplication::processEvents();
        return std::exchange(news_, {});
    }

    SilentOutput output_;
    PlaybackRun run_{output_};
    std::string news_;
};

TEST_F(PlaybackRunTest, WhatWasHeardOnlyGrowsAndStopsAtTheClipsEnd)
{
    run_.begin(clipOf(1, std::vector<std::int16_t>(100)), 30);
    EXPECT_EQ(run_.length(), 70u);
    run_.hear(20);
    run_.hear(10); // an older reading of the device comes late
    EXPECT_EQ(run_.position(), 50u);
    run_.hear(500);
    EXPECT_EQ(run_.position(), 100u);

    run_.begin(clipOf(1, std::vector<std::int16_t>(100)), 400); // started past the end: at the end
    EXPECT_EQ(run_.position(), 100u);
    EXPECT_EQ(run_.length(), 0u);
    EXPECT_TRUE(run_.allWritten());
}

TEST_F(PlaybackRunTest, OnlyTheNewsOfTheLatestRunReachesTheGuiThread)
{
    const auto clip = clipOf(1, std::vector<std::int16_t>(100));
    run_.begin(clip, 0);
    run_.end(PlaybackRun::Outcome::Finished);
    EXPECT_EQ(run_.clip(), nullptr) << "an ended run lets go of its clip";
    EXPECT_EQ(delivered(), "F");

    // Ended on the device's side, then replaced before the GUI thread looked: no news of it.
    run_.begin(clip, 0);
    run_.end(PlaybackRun::Outcome::Failed);
    run_.begin(clip, 0);
    run_.end(PlaybackRun::Outcome::Failed);
    EXPECT_EQ(delivered(), "X");

    run_.begin(clip, 0);
    run_.end(PlaybackRun::Outcome::Finished);
    run_.cancel(); // stopped after it ended, before the news arrived
    EXPECT_EQ(delivered(), "");
    EXPECT_TRUE(run_.over());
}

TEST(CopyAsStereo, AMonoClipGoesToBothChannelsAndAStereoOneStaysAsItIs)
{
    std::vector<std::int16_t> out(4);
    copyAsStereo(*clipOf(1, {1, 2, 3, 4}), 1, 2, out.data());
    EXPECT_EQ(out, (std::vector<std::int16_t>{2, 2, 3, 3}));
    copyAsStereo(*clipOf(2, {1, -1, 2, -2, 3, -3}), 1, 2, out.data());
    EXPECT_EQ(out, (std::vector<std::int16_t>{2, -2, 3, -3}));
}

} // namespace
} // namespace sorvanto

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
