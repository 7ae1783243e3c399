/*
 * Everything passes under one mutex, and report() holds it for the whole receiver call. post() and
 * take() swap the slot and keep wakePending_ in step with it, so one wake-up serves several posts.
 * Positions come back by run number.
 */
#include "platform/SinkMailbox.h"

#include <utility>

namespace sorvanto {

bool SinkMailbox::post(Request request)
{
    Request replaced; // released outside the lock
    const std::lock_guard<std::mutex> lock(mutex_);
    replaced = std::exchange(pending_, std::move(request));
    // Two posts before a take() return true, then false; the single wake-up takes the second
    // request.
    return !std::exchange(wakePending_, true);
}

SinkMailbox::Request SinkMailbox::take()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    wakePending_ = false;
    return std::exchange(pending_, Request{});
}

void SinkMailbox::publishPosition(std::uint64_t run, std::size_t clipFrame)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    positionRun_ = run;
    positionFrame_ = clipFrame;
    havePosition_ = true;
}

std::optional<std::size_t> SinkMailbox::position(std::uint64_t run) const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!havePosition_ || positionRun_ != run)
        return std::nullopt;
    return positionFrame_;
}

void SinkMailbox::setReceiver(std::function<void(const Report&)> receiver)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    receiver_ = std::move(receiver);
}

void SinkMailbox::report(const Report& report)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // Called under the lock, so setReceiver() waits out a delivery in progress. The receiver must
    // not call back into the mailbox: the mutex is not recursive.
    if (receiver_)
        receiver_(report);
}

void SinkMailbox::markClosed()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
    }
    closedChanged_.notify_all();
}

bool SinkMailbox::waitClosed(std::chrono::milliseconds patience)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate also covers a markClosed() that came before this wait.
    return closedChanged_.wait_for(lock, patience, [this] { return closed_; });
}

} // namespace sorvanto
