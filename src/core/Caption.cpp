/*
 * Appends the version straight to the title, adding no separator of its own.
 */
#include "core/Caption.h"

namespace sorvanto {

std::string windowCaption(std::string_view title, std::string_view version)
{
    std::string caption(title);
    caption += version;
    return caption;
}

} // namespace sorvanto
