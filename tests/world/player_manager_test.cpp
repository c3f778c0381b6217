/*
 * Checks that GetSystemELanguage turns the locale in LANG into traditional or simplified Chinese,
 * and into English for the other languages tried.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "world/player_manager.hpp"

namespace {

using Orv::ELanguage;
using Orv::Data::PlayerManager;

// On this platform the device language is read from LANG.
TEST(DeviceLanguage, OnlyTheTwoChineseScriptsChooseAnotherTableThanEnglish) {
    const struct {
        const char* locale;
        ELanguage language;
    } cases[] = {
        {"en_US.UTF-8", Orv::eLGG_English},  {"fr_FR.UTF-8", Orv::eLGG_English},  {"ja_JP.UTF-8", Orv::eLGG_English},
        {"zh_TW.UTF-8", Orv::eLGG_TChinese}, {"zh_HK.UTF-8", Orv::eLGG_TChinese}, {"zh_CN.UTF-8", Orv::eLGG_SChinese},
        {"zh_SG.UTF-8", Orv::eLGG_SChinese},
    };
    for (const auto& [locale, language] : cases) {
        // The last argument makes setenv replace a value that is already there; without it every
        // turn would read the same locale.
        setenv("LANG", locale, true);
        EXPECT_EQ(PlayerManager::GetSystemELanguage(), language) << locale;
    }
}

}  // namespace
