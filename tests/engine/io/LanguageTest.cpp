/*
 * Checks that the whole word before the underscore decides, so "kok" is not taken for "ko", and
 * that English is the fallback.
 */
#include "engine/io/Language.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Language, ComesFromTheWholeFirstWordOfTheLocale) {
    EXPECT_EQ(languageOfLocale("pt_BR.UTF-8"), Language::Portuguese);
    EXPECT_EQ(languageOfLocale("ko"), Language::Korean);
    EXPECT_EQ(languageOfLocale("kok_IN"), Language::English);
    EXPECT_EQ(languageOfLocale(""), Language::English);
}

}  // namespace
}  // namespace engine
