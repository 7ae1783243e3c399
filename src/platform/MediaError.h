#pragma once

#include <stdexcept>

namespace sorvanto {

// Raised when a recording cannot be opened or played. what() is UTF-8 text meant for the person at the
// keyboard: it names the file and says what is wrong with it, so it can go into an error box as it is.
class EMCIDeviceError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

} // namespace sorvanto
