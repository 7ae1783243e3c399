#include "platform/SinkStream.h"

#include "platform/SinkMailbox.h"

#if SORVANTO_HAVE_LIBPULSE
#include "platform/PulseSinkStream.h"
#else
#include "platform/QtSinkStream.h"
#endif

#include <utility>

namespace sorvanto {

SinkStream* SinkStream::create(std::shared_ptr<SinkMailbox> mailbox)
{
#if SORVANTO_HAVE_LIBPULSE
    return new PulseSinkStream(std::move(mailbox));
#else
    return new QtSinkStream(std::move(mailbox));
#endif
}

SinkStream::SinkStream(std::shared_ptr<SinkMailbox> mailbox)
    : mailbox_(std::move(mailbox))
{
}

SinkStream::~SinkStream()
{
    // The derived stream has closed what it had by now.
    mailbox_->markClosed();
}

} // namespace sorvanto
