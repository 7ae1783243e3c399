#pragma once

#include <string>
#include <string_view>

namespace sorvanto {

// The text an error box shows for a failure message: a full stop is appended when the message's last
// character has a code above that of "." itself, so "No MCI device open" reads "No MCI device open."
// while a message that already ends in ".", "!" or a space is left alone. Works on UTF-8.
std::string withClosingStop(std::string_view message);

} // namespace sorvanto
