/*
 * Serves libpulse's main loop interface from Qt's own event loop, so that its callbacks run on the
 * thread that runs that loop. libpulse calls in through a table of functions; sockets become
 * socket notifiers, and timed and deferred events become timers, whose signals lead back to the
 * callbacks libpulse registered. The loop object owns the events in three lists, while libpulse
 * holds plain pointers to them. Freeing an event silences it and marks it dead; a later sweep runs
 * its destroy callback and then deletes it.
 */
#include "platform/PulseMainloop.h"
#include "platform/PulseLibrary.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

// The event types libpulse leaves to the main loop that serves it.
struct pa_io_event {
    sorvanto::PulseMainloop* loop = nullptr;
    int fd = -1;
    pa_io_event_cb_t callback = nullptr;
    void* userdata = nullptr;
    pa_io_event_destroy_cb_t destroy = nullptr;
    std::unique_ptr<QSocketNotifier> readable;
    std::unique_ptr<QSocketNotifier> writable;
    // Set when the event is freed. The memory outlives the call, because libpulse may free an
    // event from inside that event's own callback, while its notifier is still delivering the
    // signal.
    bool dead = false;
};

struct pa_time_event {
    sorvanto::PulseMainloop* loop = nullptr;
    // The time last asked for, kept here because the callback is handed a pointer to it.
    timeval when{};
    pa_time_event_cb_t callback = nullptr;
    void* userdata = nullptr;
    pa_time_event_destroy_cb_t destroy = nullptr;
    std::unique_ptr<QTimer> timer;
    bool dead = false;
};

struct pa_defer_event {
    sorvanto::PulseMainloop* loop = nullptr;
    pa_defer_event_cb_t callback = nullptr;
    void* userdata = nullptr;
    pa_defer_event_destroy_cb_t destroy = nullptr;
    std::unique_ptr<QTimer> timer; // a zero timer: runs once every pass of the event loop while active
    bool dead = false;
};

namespace sorvanto {
namespace {

PulseMainloop* loopOf(pa_mainloop_api* api)
{
    return static_cast<PulseMainloop*>(api->userdata);
}

// Time events come as wall-clock times (libpulse uses its monotonic clock only with its own loops).
std::chrono::milliseconds delayUntil(const timeval& when)
{
    timeval now{};
    pulse().pa_gettimeofday(&now);
    // The difference below is unsigned and cannot tell past from future, so a time already reached
    // is caught here.
    if (pulse().pa_timeval_cmp(&when, &now) <= 0)
        return std::chrono::milliseconds(0);
    // Rounded up: a timer that fires early would find its time not yet come.
    const pa_usec_t usec = pulse().pa_timeval_diff(&when, &now);
    // For example, 1 µs gives 1000 / 1000 = 1 ms, 1000 µs still gives 1 ms, and 1001 µs gives 2
    // ms.
    return std::chrono::milliseconds((usec + 999) / 1000);
}

template <typename Event>
void collectDead(std::vector<std::unique_ptr<Event>>& events, std::vector<std::unique_ptr<Event>>& dead)
{
    for (auto& event : events)
        if (event->dead)
            dead.push_back(std::move(event));
    // Moving an event out leaves a null pointer behind, which marks the places to close up; live
    // events keep their order.
    std::erase_if(events, [](const std::unique_ptr<Event>& event) { return event == nullptr; });
}

} // namespace

// Static functions, because the table takes plain C function pointers; nested in the class, so
// they can reach its private members.
struct PulseMainloop::Api {
    static pa_io_event* ioNew(pa_mainloop_api* api, int fd, pa_io_event_flags_t flags, pa_io_event_cb_t cb,
                              void* userdata)
    {
        PulseMainloop* loop = loopOf(api);
        auto event = std::make_unique<pa_io_event>();
        // Stays valid when the owning pointer moves into the list and when the list grows, so the
        // handlers and libpulse can both keep it.
        pa_io_event* e = event.get();
        e->loop = loop;
        e->fd = fd;
        e->callback = cb;
        e->userdata = userdata;
        const auto watch = [e](QSocketNotifier::Type type, pa_io_event_flags_t what) {
            auto notifier = std::make_unique<QSocketNotifier>(static_cast<qintptr>(e->fd), type);
            // A notifier starts out enabled; it is held back until ioEnable applies the flags
            // asked for.
            notifier->setEnabled(false);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [e, what] {
                if (!e->dead)
                    e->callback(&e->loop->api_, e, e->fd, what, e->userdata);
            });
            return notifier;
        };
        // A hang-up or an error wakes the reading side, which then finds the connection gone.
        e->readable = watch(QSocketNotifier::Read, PA_IO_EVENT_INPUT);
        e->writable = watch(QSocketNotifier::Write, PA_IO_EVENT_OUTPUT);
        ioEnable(e, flags);
        loop->ioEvents_.push_back(std::move(event));
        return e;
    }

    // The flags replace the earlier set: going from input and output to input alone switches the
    // writing side off. That matters because a socket with room to write would otherwise wake the
    // loop again and again.
    static void ioEnable(pa_io_event* e, pa_io_event_flags_t flags)
    {
        if (e->dead)
            return;
        e->readable->setEnabled((flags & (PA_IO_EVENT_INPUT | PA_IO_EVENT_HANGUP | PA_IO_EVENT_ERROR)) != 0);
        e->writable->setEnabled((flags & PA_IO_EVENT_OUTPUT) != 0);
    }

    static void ioFree(pa_io_event* e)
    {
        e->dead = true;
        e->readable->setEnabled(false);
        e->writable->setEnabled(false);
        e->loop->retire();
    }

    static void ioSetDestroy(pa_io_event* e, pa_io_event_destroy_cb_t cb) { e->destroy = cb; }

    static pa_time_event* timeNew(pa_mainloop_api* api, const timeval* when, pa_time_event_cb_t cb,
                                  void* userdata)
    {
        PulseMainloop* loop = loopOf(api);
        auto event = std::make_unique<pa_time_event>();
        pa_time_event* e = event.get();
        e->loop = loop;
        e->callback = cb;
        e->userdata = userdata;
        e->timer = std::make_unique<QTimer>();
        // Fires once per start; afterwards the event stays in the list, idle, until it is
        // restarted or freed.
        e->timer->setSingleShot(true);
        e->timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(e->timer.get(), &QTimer::timeout, e->timer.get(), [e] {
            if (!e->dead)
                e->callback(&e->loop->api_, e, &e->when, e->userdata);
        });
        timeRestart(e, when);
        loop->timeEvents_.push_back(std::move(event));
        return e;
    }

    static void timeRestart(pa_time_event* e, const timeval* when)
    {
        if (e->dead)
            return;
        // A null time disarms the event without freeing it, and timeNew relies on this too when it
        // is given none.
        if (when == nullptr) {
            e->timer->stop();
            return;
        }
        e->when = *when;
        // Starting a timer that is already running replaces its old deadline.
        e->timer->start(delayUntil(e->when));
    }

    static void timeFree(pa_time_event* e)
    {
        e->dead = true;
        e->timer->stop();
        e->loop->retire();
    }

    static void timeSetDestroy(pa_time_event* e, pa_time_event_destroy_cb_t cb) { e->destroy = cb; }

    static pa_defer_event* deferNew(pa_mainloop_api* api, pa_defer_event_cb_t cb, void* userdata)
    {
        PulseMainloop* loop = loopOf(api);
        auto event = std::make_unique<pa_defer_event>();
        pa_defer_event* e = event.get();
        e->loop = loop;
        e->callback = cb;
        e->userdata = userdata;
        e->timer = std::make_unique<QTimer>();
        e->timer->setInterval(0);
        QObject::connect(e->timer.get(), &QTimer::timeout, e->timer.get(), [e] {
            if (!e->dead)
                e->callback(&e->loop->api_, e, e->userdata);
        });
        e->timer->start(); // a new deferred event is enabled
        loop->deferEvents_.push_back(std::move(event));
        return e;
    }

    // Any value but 0 enables. A timer already running is left alone.
    static void deferEnable(pa_defer_event* e, int enable)
    {
        if (e->dead)
            return;
        if (enable == 0)
            e->timer->stop();
        else if (!e->timer->isActive())
            e->timer->start();
    }

    static void deferFree(pa_defer_event* e)
    {
        e->dead = true;
        e->timer->stop();
        e->loop->retire();
    }

    static void deferSetDestroy(pa_defer_event* e, pa_defer_event_destroy_cb_t cb) { e->destroy = cb; }

    // Nothing to leave: the loop is the thread's own and ends with it.
    static void quit(pa_mainloop_api*, int) {}
};

// The table and the events keep this object's address, so it must stay where it is while libpulse
// uses it.
PulseMainloop::PulseMainloop()
    : sweeper_(std::make_unique<QTimer>())
{
    api_.userdata = this;
    api_.io_new = &Api::ioNew;
    api_.io_enable = &Api::ioEnable;
    api_.io_free = &Api::ioFree;
    api_.io_set_destroy = &Api::ioSetDestroy;
    api_.time_new = &Api::timeNew;
    api_.time_restart = &Api::timeRestart;
    api_.time_free = &Api::timeFree;
    api_.time_set_destroy = &Api::timeSetDestroy;
    api_.defer_new = &Api::deferNew;
    api_.defer_enable = &Api::deferEnable;
    api_.defer_free = &Api::deferFree;
    api_.defer_set_destroy = &Api::deferSetDestroy;
    api_.quit = &Api::quit;
    sweeper_->setSingleShot(true);
    // With no delay, the sweep comes from the event loop and not from within the call that frees
    // an event.
    sweeper_->setInterval(0);
    QObject::connect(sweeper_.get(), &QTimer::timeout, sweeper_.get(), [this] { sweep(); });
}

// Events libpulse has not freed get their destroy callbacks here as well. The sweep is called
// directly, since the timer goes away with this object, and api_ is still valid for those
// callbacks.
PulseMainloop::~PulseMainloop()
{
    for (auto& e : ioEvents_)
        e->dead = true;
    for (auto& e : timeEvents_)
        e->dead = true;
    for (auto& e : deferEvents_)
        e->dead = true;
    sweep();
}

// Several events freed before the sweep runs share that one sweep.
void PulseMainloop::retire()
{
    if (!sweeper_->isActive())
        sweeper_->start();
}

// The events are deleted when the local lists go out of scope, after the last destroy callback, so
// a callback may still free another event of the same batch. A live event freed by a callback is
// marked dead and waits for the next sweep.
void PulseMainloop::sweep()
{
    // Taken out of the lists first: a destroy callback may free further events.
    std::vector<std::unique_ptr<pa_io_event>> io;
    std::vector<std::unique_ptr<pa_time_event>> time;
    std::vector<std::unique_ptr<pa_defer_event>> defer;
    collectDead(ioEvents_, io);
    collectDead(timeEvents_, time);
    collectDead(deferEvents_, defer);
    for (const auto& e : io)
        if (e->destroy != nullptr)
            e->destroy(&api_, e.get(), e->userdata);
    for (const auto& e : time)
        if (e->destroy != nullptr)
            e->destroy(&api_, e.get(), e->userdata);
    for (const auto& e : defer)
        if (e->destroy != nullptr)
            e->destroy(&api_, e.get(), e->userdata);
}

} // namespace sorvanto
