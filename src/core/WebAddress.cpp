/*
 * Checks that a string is a plain host name, and joins web addresses from a site, a fixed path
 * with query, a product code and a version. The builders join their arguments exactly as given,
 * without escaping, so the parts must already be fit for an address.
 */
#include "core/WebAddress.h"

namespace sorvanto {

namespace {

bool isAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isLabel(std::string_view label)
{
    // The emptiness test must come first, as `front` and `back` need a character. 63 is the DNS
    // limit for a label, as 253 is for a whole name.
    if (label.empty() || label.size() > 63 || !isAlnum(label.front()) || !isAlnum(label.back()))
        return false;
    for (char c : label)
        if (!isAlnum(c) && c != '-')
            return false;
    return true;
}

std::string productAddress(std::string_view site, std::string_view pathAndKey, std::string_view productCode,
                           std::string_view version)
{
    std::string address = "http://";
    address += site;
    address += pathAndKey;
    address += productCode;
    address += version;
    return address;
}

} // namespace

bool isBareHostName(std::string_view site)
{
    if (site.empty() || site.size() > 253)
        return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = site.find('.', start);
        if (!isLabel(
                site.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)))
            return false;
        if (dot == std::string_view::npos)
            return true;
        // After a final dot `start` equals the size, so the next label is empty and "a.b." is
        // refused.
        start = dot + 1;
    }
}

std::string updateAddress(std::string_view site, std::string_view productCode, std::string_view version)
{
    return productAddress(site, "/?qq=", productCode, version);
}

std::string moreSoftwareAddress(std::string_view site, std::string_view productCode, std::string_view version)
{
    return productAddress(site, "/XiaZai/?cls=12&qq=", productCode, version);
}

} // namespace sorvanto
