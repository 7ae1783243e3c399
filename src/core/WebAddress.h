#pragma once

#include <string>
#include <string_view>

namespace sorvanto {

// True for a host name made of dot-separated labels of letters, digits and inner hyphens: nothing
// that could add a scheme, port, path, query or white space to an address built from it.
bool isBareHostName(std::string_view site);

// "http://" + site + "/?qq=" + product code + version string.
std::string updateAddress(std::string_view site, std::string_view productCode, std::string_view version);

// "http://" + site + "/XiaZai/?cls=12&qq=" + product code + version string.
std::string moreSoftwareAddress(std::string_view site, std::string_view productCode,
                                std::string_view version);

} // namespace sorvanto
