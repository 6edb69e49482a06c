#pragma once
// What a systemd timer runs while the game is closed (crosswise --post-notification HEX): posts
// the reminder to the notification server and waits, at most `wait`, for the player. A click
// goes to the game if one runs on that data directory (it takes it over the bus), else starts
// the game with --open-notification and the reminder's data. Stopping the timer's service
// (SIGTERM: the game came to the front) withdraws the notification. Returns the exit status.

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace cw {

int RunNotificationPoster(const std::string& encoded, const std::filesystem::path& dataDirectory, std::ostream& errors,
                          std::chrono::seconds wait = std::chrono::hours(24));

}  // namespace cw
