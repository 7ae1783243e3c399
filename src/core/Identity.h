#pragma once

#include "core/Release.h"

#include <string_view>

namespace sorvanto {

// The product's name as the application title and the first half of the window caption.
inline constexpr std::string_view kProductTitle = "Sorvanto";

// Identifies this product to the maker's web site; joined into both product web addresses.
inline constexpr std::string_view kProductCode = "Kiremba";

} // namespace sorvanto
