/*
 * Probes the sound server over a short-lived connection, running the main loop by hand until the
 * context is ready, fails or runs out of time. The connection and its loop end with the call.
 * Without libpulse there is no probe.
 */
#include "platform/SoundServer.h"

#if SORVANTO_HAVE_LIBPULSE
#include <pulse/context.h>
#include <pulse/mainloop.h>
#endif

namespace sorvanto {

#if SORVANTO_HAVE_LIBPULSE
bool soundServerAnswers(std::chrono::milliseconds patience)
{
    pa_mainloop* loop = pa_mainloop_new();
    if (loop == nullptr)
        return false;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Sorvanto sound check");
    bool ready = false;
    if (context != nullptr && pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY) {
                ready = true;
                break;
            }
            // Worked out afresh each round, so passing events cannot stretch the wait: of 500 ms
            // with 200 gone, the poll gets 300000 microseconds.
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
                deadline - std::chrono::steady_clock::now());
            if (!PA_CONTEXT_IS_GOOD(state) || left.count() <= 0)
                break;
            if (pa_mainloop_prepare(loop, static_cast<int>(left.count())) < 0 || pa_mainloop_poll(loop) < 0 ||
                pa_mainloop_dispatch(loop) < 0)
                break;
        }
        pa_context_disconnect(context);
    }
    // The context works through the loop's API, so it is released before the loop is freed.
    if (context != nullptr)
        pa_context_unref(context);
    pa_mainloop_free(loop);
    return ready;
}
#else
bool soundServerAnswers(std::chrono::milliseconds)
{
    return true;
}
#endif

} // namespace sorvanto
