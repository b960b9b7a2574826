/*
 * Holds the identifiers as compile-time constants. Being inline, each has a single definition
 * however many source files include the header. They are plain character pointers, so == compares
 * addresses; compare the text through std::string_view or strcmp instead.
 */
#pragma once

// The identifiers of the game's leaderboards and achievements on the game services.
namespace Zelvorin::Vostremar::GPGSIds {

// The session_ names and the total_ names are separate boards, so kills and time each have two
// identifiers that must not be swapped.
inline constexpr const char* leaderboard_max_level = "CgkIvostremar_lb_max_level";
inline constexpr const char* leaderboard_sessions_count = "CgkIvostremar_lb_sessions_count";
inline constexpr const char* leaderboard_session_experience = "CgkIvostremar_lb_session_experience";
inline constexpr const char* leaderboard_session_kills = "CgkIvostremar_lb_session_kills";
inline constexpr const char* leaderboard_session_time = "CgkIvostremar_lb_session_time";
inline constexpr const char* leaderboard_session_money = "CgkIvostremar_lb_session_money";
inline constexpr const char* leaderboard_total_kills = "CgkIvostremar_lb_total_kills";
inline constexpr const char* leaderboard_total_time = "CgkIvostremar_lb_total_time";

// One achievement per tenfold step, from 100 up to 1,000,000 kills.
inline constexpr const char* achievement_kill_100_enemies = "CgkIvostremar_ach_kill_100";
inline constexpr const char* achievement_kill_1000_enemies = "CgkIvostremar_ach_kill_1000";
inline constexpr const char* achievement_kill_10000_enemies = "CgkIvostremar_ach_kill_10000";
inline constexpr const char* achievement_kill_100000_enemies = "CgkIvostremar_ach_kill_100000";
inline constexpr const char* achievement_kill_1000000_enemies = "CgkIvostremar_ach_kill_1000000";

} // namespace Zelvorin::Vostremar::GPGSIds
