/*
 * Checks that encodeURI writes each byte, plain letters and digits included, as a percent sign and
 * two hex digits, and that Address applies this to query keys and values while host and path stay
 * as given.
 */
#include "game/services/url.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlTest, EncodesEveryByteInLowercaseHex) {
  struct Case {
    std::string in, out;
  };
  // The last case passes its length because a zero byte would otherwise end the string after the
  // first byte.
  for (const Case& c : std::vector<Case>{{"abc", "%61%62%63"},
                                         {".", "%2e"},
                                         {"", ""},
                                         {"A z", "%41%20%7a"},
                                         {"关", "%e5%85%b3"},  // UTF-8 bytes
                                         {std::string("\xff\x00", 2), "%ff%00"}})
    EXPECT_EQ(URL::encodeURI(c.in), c.out) << c.in;
}

TEST(UrlTest, PairsKeepTheirOrderAndKeysAreUnique) {
  URL url("https://log.example", "/logstores/log/track");
  url.setQuery("version", "1.4.0");
  url.setQuery("data", "");
  // A repeated key is refused and the first value stays, as the address below shows.
  EXPECT_THROW(url.setQuery("version", "2"), std::invalid_argument);
  EXPECT_EQ(url.Address(),
            "https://log.example/logstores/log/track?%76%65%72%73%69%6f%6e=%31%2e%34%2e%30&%64%61%74%61=");
}

}  // namespace
