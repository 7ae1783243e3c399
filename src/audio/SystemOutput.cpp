/*
 * Picks the sound output at compile time, so a build includes and constructs just one backend.
 */
#include "audio/SystemOutput.h"

#ifdef _WIN32
#include "audio/WasapiOutput.h"
#else
#include "audio/PulseOutput.h"
#endif

namespace sorvanto {

std::unique_ptr<AudioOutput> makeSystemOutput()
{
#ifdef _WIN32
    return std::make_unique<WasapiOutput>();
#else
    return std::make_unique<PulseOutput>();
#endif
}

} // namespace sorvanto
