/*
 * Checks how two page addresses are put together from a site, a product and a version, and which
 * site names count as bare hosts. Both addresses end in the same key, the product and version run
 * together with nothing between them. The host names are a table, with one test for each row.
 */
#include "core/WebAddress.h"

#include <gtest/gtest.h>

TEST(WebAddress, BothPagesCarryTheSameProductKey)
{
    EXPECT_EQ(sorvanto::updateAddress("www.example.com", "Kiremba", "1.0.20131108"),
              "http://www.example.com/?qq=Kiremba1.0.20131108");
    EXPECT_EQ(sorvanto::moreSoftwareAddress("www.example.com", "Kiremba", "1.0.20131108"),
              "http://www.example.com/XiaZai/?cls=12&qq=Kiremba1.0.20131108");
}

struct HostCase {
    const char* site;
    bool bare;
};

class BareHostName : public testing::TestWithParam<HostCase> {};

TEST_P(BareHostName, OnlyPlainHostNamesPass)
{
    EXPECT_EQ(sorvanto::isBareHostName(GetParam().site), GetParam().bare) << GetParam().site;
}

// A dotted number passes like a name. A scheme, path, query, port or user part is refused, and so
// are spaces, line feeds and letters outside ASCII. Between dots a part may not be empty, nor
// begin or end with a hyphen.
INSTANTIATE_TEST_SUITE_P(Sites, BareHostName,
                         testing::Values(HostCase{"www.example.com", true}, HostCase{"localhost", true},
                                         HostCase{"a-b.c9.example", true}, HostCase{"127.0.0.1", true},
                                         HostCase{"", false}, HostCase{"http://www.example.com", false},
                                         HostCase{"example.com/evil", false},
                                         HostCase{"example.com?x=1", false},
                                         HostCase{"example.com:8080", false}, HostCase{"exa mple.com", false},
                                         HostCase{"example.com\n", false}, HostCase{"-example.com", false},
                                         HostCase{"example-.com", false}, HostCase{"example..com", false},
                                         HostCase{".example.com", false}, HostCase{"user@example.com", false},
                                         HostCase{"例子.com", false}));
