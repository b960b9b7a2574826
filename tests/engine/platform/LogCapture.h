#pragma once

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace EngineTests {

// Routes the default logger into memory while it lives, so a test can read what was logged.
class LogCapture {
public:
    LogCapture()
        : _previous(spdlog::default_logger()),
          _sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256))
    {
        auto logger = std::make_shared<spdlog::logger>("capture", _sink);
        logger->set_pattern("%l %v");
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { spdlog::set_default_logger(_previous); }

    // Every line logged so far, as "<level> <message>".
    [[nodiscard]] std::vector<std::string> Lines() const { return _sink->last_formatted(); }

    // Lines at warning level or above.
    [[nodiscard]] std::vector<std::string> Problems() const
    {
        std::vector<std::string> problems;
        for (const auto& line : Lines()) {
            if (line.starts_with("warning") || line.starts_with("error") || line.starts_with("critical"))
                problems.push_back(line);
        }
        return problems;
    }

private:
    std::shared_ptr<spdlog::logger> _previous;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> _sink;
};

} // namespace EngineTests
