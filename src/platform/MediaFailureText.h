#pragma once

#include <string>

namespace sorvanto {

struct MediaFailure;

// What the error box says about `failure`, in the language the program speaks, UTF-8: what is wrong
// and what helps, then the file on a line of its own (see fileErrorText).
std::string describeMediaFailure(const MediaFailure& failure);

// What the error box says when a recording could not be heard because there is no sound device or
// sound server to play it on, in the language the program speaks, UTF-8.
std::string describeNoSoundOutput();

} // namespace sorvanto
