#pragma once

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace sorvanto {

// ThreadSanitizer knows that one thread handed something to another through the locks and atomics it
// sees. A queued call from the decoding worker or from libpulse's thread reaches the GUI thread through
// Qt's event queue, which locks with a futex of Qt's own that it does not see, so whatever the call
// carries (its captures, made on the sending thread) would look unsynchronized when the GUI thread
// reads it. These two mark such a hand-over for it: handOverSent() on the sending thread just before the
// call is queued, handOverReceived() first thing in the call, both with the same `token` (the object
// the call is queued to). Outside a ThreadSanitizer build they are nothing.
inline void handOverSent([[maybe_unused]] const void* token)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void*>(token));
#endif
}

inline void handOverReceived([[maybe_unused]] const void* token)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void*>(token));
#endif
}

} // namespace sorvanto
