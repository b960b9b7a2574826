/*
 * Turns the figures and localization keys of the in-run screens into display strings. The number
 * formatters depend on nothing but their argument. Text tries the localization table first, then
 * the English list below, and finally returns the key itself, so a missing entry still shows
 * something.
 */
#include "game/core/SessionFormat.h"

#include "foundation/Localization/Localization.h"
#include "foundation/Localization/LocalizationManager.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <utility>

namespace Zelvorin::Vostremar::SessionFormat {

namespace {

// English texts of the in-run screens, by localization key.
constexpr std::array<std::pair<std::string_view, std::string_view>, 23> EnglishTexts {{
    {"one_more_attempt", "One more attempt?"},
    {"one_more_attempt_hint", "Watch a short video and get back on your feet where you fell"},
    {"continue", "Continue"},
    {"no_thanks", "No, thanks"},
    {"game_over", "Game over"},
    {"max_level", "Level"},
    {"collected_experience", "Experience"},
    {"kills", "Kills"},
    {"shots", "Shots"},
    {"session_time", "Time"},
    {"collected_weapons", "Weapons"},
    {"collected_money", "Money"},
    {"main_menu", "Main menu"},
    {"play_again", "Play again"},
    {"upgrades", "Upgrades"},
    {"pause", "Pause"},
    {"resume", "Resume"},
    {"finish_run", "Finish run"},
    {"advertisement", "Advertisement"},
    {"ad_ends_in", "Reward in"},
    {"ad_reward_ready", "Reward earned"},
    {"close", "Close"},
    {"skip", "Skip"},
}};

} // namespace

std::string Clock(float seconds)
{
    // Tested before the cast, since converting NaN or infinity to an integer is undefined.
    if (!std::isfinite(seconds) || seconds < 0.0f)
        return "00:00";
    const auto whole = static_cast<std::int64_t>(seconds);
    // 3725 seconds are 62 whole minutes and 5 seconds; 62 % 60 leaves 2, so it reads 02:05.
    return fmt::format("{:02}:{:02}", (whole / 60) % 60, whole % 60);
}

std::string Money(int money) { return fmt::format("{0}$", money); }

std::string Whole(float value)
{
    // llround has no specified result for NaN or infinity, so these read 0.
    if (!std::isfinite(value))
        return "0";
    return fmt::format("{0}", static_cast<long long>(std::llround(value)));
}

std::string Text(std::string_view key)
{
    // The localization table when it has the key, in the player's language.
    if (const Zelvorin::Localization* table = LocalizationManager::Localization(); table && table->Elements.contains(Zelvorin::Localization::Trim(key)))
        return Zelvorin::Localization::Localize(key);
    // Here the key is compared exactly as passed, not trimmed as for the table lookup above.
    for (const auto& [textKey, english] : EnglishTexts) {
        if (textKey == key)
            return std::string(english);
    }
    return std::string(key);
}

} // namespace Zelvorin::Vostremar::SessionFormat
