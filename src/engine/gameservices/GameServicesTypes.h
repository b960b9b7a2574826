#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The services core's start-up, as the game sees it after Poll.
enum class ServicesCoreState {
    NotStarted,
    Initializing,
    Initialized,
    Failed, // the database could not be opened; every request reports failure
};

// How far sign-in may interrupt the player. The local stand-in never prompts.
enum class SignInMode {
    PromptOnce,
    PromptAlways,
};

// The outcome of a sign-in attempt.
enum class SignInStatus {
    Success,
    UiSignInRequired,
    NetworkError,
    InternalError, // the local database is unavailable
    Canceled,
};

// The status's name as the log shows it ("Success", "InternalError").
[[nodiscard]] std::string_view SignInStatusName(SignInStatus status);

// One submitted score; times are milliseconds since the Unix epoch.
struct ScoreEntry {
    std::int64_t Score = 0;
    std::int64_t SubmittedAtMs = 0;
};

// What a leaderboard view shows: the best score ever reported and the top submitted scores,
// highest first (equal scores oldest first).
struct LeaderboardView {
    std::string LeaderboardId;
    std::optional<ScoreEntry> Best;
    std::vector<ScoreEntry> TopScores;
};

// One achievement's state: progress in percent (0..100, never lowered by a later report) and
// when it first reached 100 %.
struct AchievementState {
    std::string AchievementId;
    double ProgressPercent = 0.0;
    std::optional<std::int64_t> UnlockedAtMs;
};

// One finished run as the run history keeps it; times are milliseconds since the Unix epoch.
struct RunRecord {
    std::int64_t EndedAtMs = 0;
    double SurvivedSeconds = 0.0;
    int Level = 0;
    int Kills = 0;
    std::string Weapon; // the localization key of the weapon's title, as the game names it
    std::int64_t Money = 0;
};

// The service view the game asked to open; the game's own screens present it.
enum class ServicesView {
    None,
    Leaderboards,
    Achievements,
};

} // namespace Engine
