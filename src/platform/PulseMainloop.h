#pragma once

#include <pulse/mainloop-api.h>

#include <memory>
#include <vector>

class QTimer;

namespace sorvanto {

// libpulse's main loop interface served by the Qt event loop of the thread that makes this object:
// the server's socket is watched with socket notifiers, libpulse's timers and deferred calls run as Qt
// timers. So every libpulse callback arrives on that thread, between its other events, and nothing in
// libpulse ever waits or needs a lock.
//
// Made, used and destroyed on one thread; libpulse objects made with api() must be released before it
// goes. Events still alive then are freed with it, their destroy callbacks called.
class PulseMainloop {
public:
    PulseMainloop();
    ~PulseMainloop();
    PulseMainloop(const PulseMainloop&) = delete;
    PulseMainloop& operator=(const PulseMainloop&) = delete;

    pa_mainloop_api* api() { return &api_; }

private:
    // libpulse may free an event from inside its own callback: freed events are disabled at once and
    // deleted later, from the event loop.
    void retire();
    void sweep();

    pa_mainloop_api api_{};
    std::vector<std::unique_ptr<pa_io_event>> ioEvents_;
    std::vector<std::unique_ptr<pa_time_event>> timeEvents_;
    std::vector<std::unique_ptr<pa_defer_event>> deferEvents_;
    std::unique_ptr<QTimer> sweeper_;

    struct Api; // the functions api() points to
};

} // namespace sorvanto
