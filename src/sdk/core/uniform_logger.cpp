#include "sdk/core/uniform_logger.hpp"

#include <algorithm>

#include "engine/base/log.hpp"

namespace Ostrel::SDK::inline Foundation {

using Engine::Log::Level;

void DebugWriter::Write(Priority priority, std::string_view tag, std::string_view message,
                        const std::exception* exception) {
    if (priority == Priority::Exception && exception) return Engine::Log::Write(Level::Error, exception->what());
    const Level level = priority == Priority::Info   ? Level::Info
                        : priority == Priority::Warn ? Level::Warning
                                                     : Level::Error;
    Engine::Log::Write(level, fmt::format("##{}##{}", tag, message));
}

void UniformLogger::UniformLoggerStub::Append(std::shared_ptr<AbstractLogWriter> writer) {
    if (writer && std::ranges::count(writers_, writer) == 0) writers_.push_back(std::move(writer));
}

UniformLogger::UniformLoggerStub& UniformLogger::Stub() {
    static auto* const stub = new UniformLoggerStub;
    return *stub;
}

void UniformLogger::Info(std::string_view tag, std::string_view message) {
    for (const auto& writer : Stub().writers_) writer->Info(tag, message);
}

void UniformLogger::Error(std::string_view tag, std::string_view message) {
    for (const auto& writer : Stub().writers_) writer->Error(tag, message);
}

void UniformLogger::Exception(std::string_view tag, std::string_view message, const std::exception& exception) {
    for (const auto& writer : Stub().writers_) writer->Exception(tag, message, exception);
}

}  // namespace Ostrel::SDK::inline Foundation
