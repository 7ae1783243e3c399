#pragma once

#include <string>

namespace sorvanto {

struct MediaFailure;

// What the error box says about `failure`, in the language the program speaks, UTF-8: what is wrong
// and what helps, then the file on a line of its own (see fileErrorText).
std::string describeMediaFailure(const MediaFailure& failure);

} // namespace sorvanto
