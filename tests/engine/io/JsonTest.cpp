/*
 * Checks that parsing keeps the order and the repeats of a document, that lookups and conversions
 * fall back quietly, and that bad text gives a null value with a reason.
 */
#include "engine/io/Json.h"

#include <gtest/gtest.h>

#include <climits>

namespace engine {
namespace {

TEST(Json, KeepsOrderAndRepeatsAndMatchesTheFirstKeyInAnyCase) {
    const Json json = Json::parse(R"({"b": {"list": [1, {"x": 2.5}, []]}, "A": "first", "a": "second", "nil": null})");

    std::string keys;
    for (const Json& child : json) keys += child.key() + " ";
    EXPECT_EQ(keys, "b A a nil ");
    // "A" stands before "a", so it wins although the second matches exactly.
    EXPECT_EQ(json["a"].asString(), "first");
    EXPECT_EQ(json["B"]["list"].at(1)["x"].asFloat(), 2.5f);
    EXPECT_EQ(json["b"]["list"].at(0).key(), "");
    EXPECT_TRUE(json.contains("nil"));
    // A failed lookup gives a value that can itself be looked into, so the chain runs on to the
    // fallback 7.
    EXPECT_EQ(json["no"]["such"].at(3).asInt(7), 7);
}

TEST(Json, ValuesThatRepeatAKeyOrATextKeepTheirOwn) {
    const Json json = Json::parse(
        R"([{"a": "b", "ab": "", "a\u0000b": "", "a": "b\u0000", "a": 1}, {"a": "b", "": "ab"}, ["a", "ab"]])");
    std::string read;
    for (const Json& list : json) {
        for (const Json& value : list) read += "[" + value.key() + "=" + value.asString() + "]";
    }
    using namespace std::string_literals;
    // The suffix keeps the zero bytes that a plain literal would end at. `[a=]` is the number 1,
    // which gives no text.
    EXPECT_EQ(read, "[a=b][ab=][a\0b=][a=b\0][a=][a=b][=ab][=a][=ab]"s);
    EXPECT_EQ(json.at(0).at(4).asInt(), 1);
}

TEST(Json, TellsTrueFromOneAndReadsNumbersEitherWay) {
    const Json json = Json::parse(R"([true, 1, -2.9, 1e30, "3"])");
    EXPECT_TRUE(json.at(0).isBool());
    EXPECT_TRUE(json.at(1).isNumber());
    EXPECT_EQ(json.at(2).asInt(), -2);
    // Too large for an int, so it is held at the limit.
    EXPECT_EQ(json.at(3).asInt(), INT_MAX);
    EXPECT_EQ(json.at(4).asInt(-1), -1);
}

TEST(Json, BadTextGivesNullAndAReason) {
    const std::string bottomless(100000, '[');
    for (const std::string& text : {std::string(), std::string("{\"a\": [1,"), std::string("{} x"), bottomless}) {
        std::string error;
        EXPECT_FALSE(Json::parse(text, &error));
        EXPECT_NE(error, "");
    }
}

}  // namespace
}  // namespace engine
