#pragma once

#include "files/MediaFailure.h"
#include "platform/MediaFailureText.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace sorvanto {

// Raised when a recording cannot be opened or played. what() is UTF-8 text meant for the person at the
// keyboard, in the language the program speaks, so it can go into an error box as it is. A failure to
// open a file also carries what went wrong as a code and its details.
class EMCIDeviceError : public std::runtime_error {
public:
    explicit EMCIDeviceError(const std::string& message)
        : runtime_error(message)
    {
    }
    explicit EMCIDeviceError(MediaFailure failure)
        : runtime_error(describeMediaFailure(failure))
        , failure_(std::make_shared<const MediaFailure>(std::move(failure)))
    {
    }

    // Null when the error is not about a file.
    const MediaFailure* failure() const { return failure_.get(); }

private:
    std::shared_ptr<const MediaFailure> failure_; // shared, so copying the exception cannot throw
};

} // namespace sorvanto
