/*
 * Chooses the sound output each new player gets: a single process-wide slot may hold a substitute
 * factory, and while it is empty the sound card output is made.
 */
#include "platform/AudioOutput.h"

#include "platform/SinkAudioOutput.h"

#include <utility>

namespace sorvanto {
namespace {

std::function<std::unique_ptr<AudioOutput>()>& factorySlot()
{
    static std::function<std::unique_ptr<AudioOutput>()> factory;
    return factory;
}

} // namespace

std::unique_ptr<AudioOutput> createDefaultAudioOutput()
{
    return std::make_unique<SinkAudioOutput>();
}

void setAudioOutputFactory(std::function<std::unique_ptr<AudioOutput>()> factory)
{
    factorySlot() = std::move(factory);
}

std::unique_ptr<AudioOutput> makeAudioOutput()
{
    // An empty function tests false.
    if (const auto& factory = factorySlot())
        return factory();
    return createDefaultAudioOutput();
}

} // namespace sorvanto
