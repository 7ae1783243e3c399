#pragma once

#include "audio/AudioOutput.h"

#include <memory>

namespace sorvanto {

// The sound output of the system the program runs on: WasapiOutput on Windows, PulseOutput elsewhere.
std::unique_ptr<AudioOutput> makeSystemOutput();

} // namespace sorvanto
