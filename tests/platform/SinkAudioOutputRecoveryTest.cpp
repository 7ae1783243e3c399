// The sound server comes and goes while the program runs: no server when the first sound is asked for,
// then one starts; later it dies in the middle of a clip and comes back. The test runs its own
// PulseAudio server on a private socket and ends it by its process id.

#include "platform/SinkAudioOutput.h"

#include "MediaTestSupport.h"
#include "PulseTestSupport.h"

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

// Calls start() every 100 ms until it succeeds.
bool startsWithin(SinkAudioOutput& out, const std::shared_ptr<const PcmClip>& clip, int timeoutMs)
{
    return pumpUntil([&] { return out.start(clip, 0); }, timeoutMs, 100);
}

TEST(SinkAudioOutputRecovery, PlaysOnceAServerIsThereAgain)
{
    SinkAudioOutput out;
    const auto clip = sine(5.0);

    // No server when the first sound is asked for. Qt 6.4 alone would never look again.
    EXPECT_FALSE(out.start(clip, 0));
    std::optional<PrivateServer> server;
    server.emplace(*runtimeDir);
    ASSERT_TRUE(server->answers()) << "see " << server->log();
    EXPECT_TRUE(startsWithin(out, clip, 5000));
    EXPECT_TRUE(out.isPlaying());

    // The server dies mid-clip: playback ends where it was, nothing crashes, start() says no.
    ASSERT_TRUE(pumpUntil([&] { return out.position() > 0; }, 10000));
    server->crash();
    EXPECT_TRUE(pumpUntil([&] { return !out.isPlaying(); }, 5000));
    EXPECT_LT(out.position(), clip->frames());
    EXPECT_FALSE(out.start(clip, 0));

    // And it comes back; Qt reconnects on its own every few seconds.
    server.reset();
    server.emplace(*runtimeDir);
    ASSERT_TRUE(server->answers()) << "see " << server->log();
    EXPECT_TRUE(startsWithin(out, clip, 15000));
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
