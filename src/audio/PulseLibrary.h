#pragma once

#include <pulse/channelmap.h>
#include <pulse/context.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

namespace sorvanto {

// The libpulse functions the sound output calls.
#define SORVANTO_PULSE_FUNCTIONS(F)                                                                          \
    F(pa_channel_map_init_stereo)                                                                            \
    F(pa_context_connect)                                                                                    \
    F(pa_context_disconnect)                                                                                 \
    F(pa_context_get_state)                                                                                  \
    F(pa_context_new_with_proplist)                                                                          \
    F(pa_context_set_state_callback)                                                                         \
    F(pa_context_unref)                                                                                      \
    F(pa_gettimeofday)                                                                                       \
    F(pa_operation_cancel)                                                                                   \
    F(pa_operation_unref)                                                                                    \
    F(pa_proplist_free)                                                                                      \
    F(pa_proplist_new)                                                                                       \
    F(pa_proplist_sets)                                                                                      \
    F(pa_stream_connect_playback)                                                                            \
    F(pa_stream_cork)                                                                                        \
    F(pa_stream_disconnect)                                                                                  \
    F(pa_stream_drain)                                                                                       \
    F(pa_stream_flush)                                                                                       \
    F(pa_stream_get_latency)                                                                                 \
    F(pa_stream_get_state)                                                                                   \
    F(pa_stream_is_corked)                                                                                   \
    F(pa_stream_new_with_proplist)                                                                           \
    F(pa_stream_set_buffer_attr)                                                                             \
    F(pa_stream_set_state_callback)                                                                          \
    F(pa_stream_set_write_callback)                                                                          \
    F(pa_stream_unref)                                                                                       \
    F(pa_stream_update_sample_rate)                                                                          \
    F(pa_stream_writable_size)                                                                               \
    F(pa_stream_write)                                                                                       \
    F(pa_threaded_mainloop_free)                                                                             \
    F(pa_threaded_mainloop_get_api)                                                                          \
    F(pa_threaded_mainloop_lock)                                                                             \
    F(pa_threaded_mainloop_new)                                                                              \
    F(pa_threaded_mainloop_start)                                                                            \
    F(pa_threaded_mainloop_stop)                                                                             \
    F(pa_threaded_mainloop_unlock)                                                                           \
    F(pa_timeval_add)

// libpulse, loaded when the first sound is played rather than when the program starts: the library and
// the dozen it brings in (D-Bus, libsndfile and its codecs, systemd's) are work the first frame of the
// window does not need. The program names libpulse as a dependency of its package all the same.
struct PulseLibrary {
#define SORVANTO_PULSE_MEMBER(name) decltype(&::name) name = nullptr;
    SORVANTO_PULSE_FUNCTIONS(SORVANTO_PULSE_MEMBER)
#undef SORVANTO_PULSE_MEMBER
};

// Loads libpulse on the first call, from any thread; null when it is not installed or lacks a function,
// which the sound output treats as no sound server.
const PulseLibrary* loadPulseLibrary();

// The library loadPulseLibrary() loaded; only for code that runs once it has.
const PulseLibrary& pulse();

} // namespace sorvanto
