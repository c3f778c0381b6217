#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

// The log goes to standard error. It may be written from any thread.
namespace Engine::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view text);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

// The number of lines written at error level since the program started.
int ErrorCount();

// Lines below this level are not printed; listeners still get them.
void SetPrintedLevel(Level level);

// Hears every line for as long as it lives. The callback must not write to the log.
class Listener {
public:
    using Callback = std::function<void(Level, std::string_view)>;

    explicit Listener(Callback callback);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    Callback callback_;
};

}  // namespace Engine::Log
