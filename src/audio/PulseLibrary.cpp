#include "audio/PulseLibrary.h"

#include <dlfcn.h>

namespace sorvanto {

namespace {

const PulseLibrary* load()
{
    // Never unloaded: libpulse keeps threads and atexit work of its own.
    void* handle = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return nullptr;
    static PulseLibrary library;
    bool complete = true;
    // From this handle only: by name alone, a program that also links libpulse would find itself.
#define SORVANTO_PULSE_LOOKUP(name)                                                                          \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name));                           \
    complete = complete && library.name != nullptr;
    SORVANTO_PULSE_FUNCTIONS(SORVANTO_PULSE_LOOKUP)
#undef SORVANTO_PULSE_LOOKUP
    return complete ? &library : nullptr;
}

} // namespace

const PulseLibrary* loadPulseLibrary()
{
    static const PulseLibrary* const library = load();
    return library;
}

const PulseLibrary& pulse()
{
    return *loadPulseLibrary();
}

} // namespace sorvanto
