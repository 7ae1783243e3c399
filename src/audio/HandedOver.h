#pragma once

#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <mutex>
#include <sanitizer/tsan_interface.h>
#endif

namespace sorvanto {

// What a queued call carries from the thread that queues it (the decoding worker, libpulse's thread) to
// the GUI thread, as the call's one capture.
//
// ThreadSanitizer knows that one thread handed something to another through the locks and atomics it
// sees. Qt's event queue, which carries the call, locks with a futex of Qt's own that it does not see,
// so the call's captures, written on the sending thread, would look unsynchronized when the GUI thread
// reads them. In a ThreadSanitizer build this marks the hand-over for it: each copy or move made on the
// way releases once the carried value is written, and received() acquires before the value is read
// (so does the destructor, before the value is destroyed, for a call dropped unread). Elsewhere it is
// only the value.
//
// Qt also allocates the queued event itself on the sending thread, after the call's captures are
// made, and frees it on the GUI thread once the call has run: the sender holds sending() while it
// queues the call, and received() takes the same lock before it reads, so the sanitizer sees the whole
// event handed over. The lock exists only in a ThreadSanitizer build and is held for no longer than a post.
template <class Payload> class HandedOver {
public:
#if defined(__SANITIZE_THREAD__)
    static std::unique_lock<std::mutex> sending()
    {
        return std::unique_lock<std::mutex>(queueing_);
    }
#else
    struct NotLocked {};
    static NotLocked sending()
    {
        return {};
    }
#endif

    explicit HandedOver(Payload payload)
        : payload_(std::move(payload))
    {
        sent();
    }
    HandedOver(const HandedOver& other)
        : payload_(other.payload_)
    {
        sent();
    }
    HandedOver(HandedOver&& other) noexcept
        : payload_(std::move(other.payload_))
    {
        sent();
    }
    HandedOver& operator=(const HandedOver&) = delete;
    HandedOver& operator=(HandedOver&&) = delete;
    ~HandedOver()
    {
        acquire();
    }

    // First thing in the call: the value, handed over.
    const Payload& received() const
    {
        waitForSender();
        acquire();
        return payload_;
    }

private:
    static void sent()
    {
#if defined(__SANITIZE_THREAD__)
        __tsan_release(&token_);
#endif
    }
    static void acquire()
    {
#if defined(__SANITIZE_THREAD__)
        __tsan_acquire(&token_);
#endif
    }
    // Not in the destructor, which also runs on the sending thread, inside the post, for the copies
    // left behind on the way.
    static void waitForSender()
    {
#if defined(__SANITIZE_THREAD__)
        const std::lock_guard<std::mutex> queued(queueing_);
#endif
    }

    // One per kind of call: every call of a kind passes the same lock of the GUI thread's queue.
    static inline char token_ = 0;
#if defined(__SANITIZE_THREAD__)
    static inline std::mutex queueing_;
#endif
    Payload payload_;
};

} // namespace sorvanto
