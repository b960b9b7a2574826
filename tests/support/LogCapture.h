#pragma once

#include "engine/log/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace VostremarTest {

// Takes every log line (debug and up) into memory while it lives, so a test can read what was
// logged; once-only keys start fresh, so a once-only line shows in the test that expects it.
class LogCapture final : public Engine::Log::Sink {
public:
    LogCapture() : _previousMinimum(Engine::Log::MinimumSeverity())
    {
        Engine::Log::ForgetOnceKeys();
        Engine::Log::SetMinimumSeverity(Engine::Log::Severity::Debug);
        _previous = Engine::Log::Redirect(this);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() override
    {
        Engine::Log::Redirect(_previous);
        Engine::Log::SetMinimumSeverity(_previousMinimum);
    }

    void Write(Engine::Log::Severity severity, std::string_view message) override
    {
        std::lock_guard lock(_mutex);
        _lines.push_back(std::string(Engine::Log::SeverityName(severity)) + " " + std::string(message));
        _severities.push_back(severity);
    }

    // Every line logged so far, as "<severity> <message>" ("warning Audio: ...").
    [[nodiscard]] std::vector<std::string> Lines() const
    {
        std::lock_guard lock(_mutex);
        return _lines;
    }

    // Lines at warning severity or above.
    [[nodiscard]] std::vector<std::string> Problems() const
    {
        std::lock_guard lock(_mutex);
        std::vector<std::string> problems;
        for (std::size_t i = 0; i < _lines.size(); ++i)
            if (_severities[i] >= Engine::Log::Severity::Warn)
                problems.push_back(_lines[i]);
        return problems;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    std::vector<Engine::Log::Severity> _severities;
    Engine::Log::Sink* _previous = nullptr;
    Engine::Log::Severity _previousMinimum;
};

} // namespace VostremarTest
