/*
 * Gives tests a known language through the ConfigLanguageSetting singleton, then drops that
 * instance and closes the settings, so that a language one test chose doesn't reach the next.
 */
#pragma once

#include <gtest/gtest.h>

#include "config/ConfigLanguageSetting.h"
#include "engine/io/Language.h"
#include "engine/io/Settings.h"

namespace tavvy {

/// Starts in English, and leaves no choice behind.
class LanguageTest : public testing::Test {
protected:
    LanguageTest() { speak(engine::Language::English); }
    ~LanguageTest() override {
        ConfigLanguageSetting::release();
        engine::Settings::instance().close();
    }

    static void speak(engine::Language language) {
        ConfigLanguageSetting::instance()->setCurLanguage(static_cast<int>(language));
    }
};

}  // namespace tavvy
