// The sound server comes and goes while the program runs: no server when the first sound is asked for,
// then one starts; later it dies in the middle of a clip and comes back. The test runs its own
// PulseAudio server on a private socket and ends it by its process id.

#include "audio/PulseOutput.h"

#include "support/MediaTestSupport.h"
#include "support/PulseTestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

namespace sorvanto {
namespace {

using test::PrivateServer;
using test::pumpUntil;

test::TempDir* runtimeDir = nullptr; // set up in main() before Qt starts

std::shared_ptr<const PcmClip> sine(double seconds)
{
    auto clip = std::make_shared<PcmClip>();
    clip->sampleRate = 44100;
    clip->channels = 1;
    clip->samples.resize(static_cast<std::size_t>(seconds * clip->sampleRate));
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = static_cast<std::int16_t>(
            8000 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / 44100));
    return clip;
}

TEST(PulseOutputRecovery, PlaysOnceAServerIsThereAgain)
{
    PulseOutput out;
    int failed = 0;
    int finished = 0;
    QObject::connect(&out, &AudioOutput::failed, [&] { ++failed; });
    QObject::connect(&out, &AudioOutput::finished, [&] { ++finished; });
    const auto clip = sine(5.0);

    // No server when the first sound is asked for: the next start looks again.
    out.start(clip, 0);
    ASSERT_TRUE(pumpUntil([&] { return failed == 1; }, 5000));
    std::optional<PrivateServer> server;
    server.emplace(*runtimeDir);
    ASSERT_TRUE(server->answers()) << "see " << server->log();
    out.start(clip, 0);
    EXPECT_TRUE(pumpUntil([&] { return out.position() > 0; }, 10000));
    EXPECT_EQ(failed, 1);

    // The server dies mid-clip: playback ends where it was, nothing crashes, the next start fails.
    server->crash();
    EXPECT_TRUE(pumpUntil([&] { return finished == 1; }, 5000));
    EXPECT_LT(out.position(), clip->frames());
    out.start(clip, 0);
    EXPECT_TRUE(pumpUntil([&] { return failed == 2; }, 5000));

    // It comes back: the next start connects afresh and plays.
    server.reset();
    server.emplace(*runtimeDir);
    ASSERT_TRUE(server->answers()) << "see " << server->log();
    out.start(clip, 1000);
    EXPECT_TRUE(pumpUntil([&] { return out.position() > 1000; }, 10000));
    EXPECT_EQ(failed, 2);
    out.stop();
}

} // namespace
} // namespace sorvanto

int main(int argc, char** argv)
{
    sorvanto::test::TempDir dir;
    sorvanto::runtimeDir = &dir;
    sorvanto::test::PrivateServer::pointClientsAt(dir);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
