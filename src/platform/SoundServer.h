#pragma once

#include <chrono>

namespace sorvanto {

// Whether the sound server answers within `patience`: connected and greeted. Blocks for up to
// `patience`, so only the audio thread asks.
//
// Qt 6.4's PulseAudio backend connects once, when audio is first used, and if no server answers then,
// it never tries again for the life of the process; once connected, it waits without limit for a
// server that has stopped answering. So the sound output asks here before it lets Qt near a server.
// Platforms without a PulseAudio client always answer true.
bool soundServerAnswers(std::chrono::milliseconds patience);

} // namespace sorvanto
