#pragma once

#include <string>
#include <string_view>

namespace sorvanto {

// The main window's caption: the title directly followed by the version string, nothing between.
std::string windowCaption(std::string_view title, std::string_view version);

} // namespace sorvanto
