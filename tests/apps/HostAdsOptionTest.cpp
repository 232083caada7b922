/*
 * Checks how the host's option parser treats --ads: good settings are kept as text, bad ones are
 * refused with an exact message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/tubula/host/HostOptions.h"

using tubula::HostOptions;
using tubula::ParseHostOptions;

TEST(HostAdsOption, TakesTheSimulatedNetworksSettingsAndJoinsRepeats) {
    HostOptions o;
    std::string error;
    // Two --ads flags carry three settings in all, joined with a comma in argument order;
    // --offline after them shows that parsing goes on past the option.
    ASSERT_TRUE(ParseHostOptions({"--ads", "fill=0.8,latency=1.5", "--ads", "fail-show=0.05", "--offline"}, o, error))
        << error;
    EXPECT_EQ(o.ads, "fill=0.8,latency=1.5,fail-show=0.05");
    EXPECT_TRUE(o.offline);
}

TEST(HostAdsOption, RefusesUnknownKeysAndValuesOutOfRangeWithTheReason) {
    // One row for each kind of refusal: a number beyond the range, an unknown key, and a key with
    // no value.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"fill=1.5", "--ads: ad setting fill needs a number from 0 to 1 (got \"1.5\")"},
        {"speed=2", "--ads: unknown ad setting \"speed\""},
        {"latency", "--ads: ad setting \"latency\" needs key=value"},
    };
    for (const auto& [value, message] : table) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(ParseHostOptions({"--ads", value}, o, error)) << value;
        EXPECT_EQ(error, message);
    }
    HostOptions o;
    std::string error;
    EXPECT_FALSE(ParseHostOptions({"--ads"}, o, error));
    EXPECT_EQ(error, "--ads needs a value");
}
