#pragma once

#include <exception>
#include <memory>
#include <string_view>
#include <vector>

namespace Ostrel::SDK::inline Foundation {

enum class Priority { Info, Warn, Error, Exception };

class AbstractLogWriter {
public:
    virtual ~AbstractLogWriter() = default;

    virtual bool IsLoggable() const = 0;
    virtual void Write(Priority priority, std::string_view tag, std::string_view message,
                       const std::exception* exception) = 0;

    // These write only while IsLoggable.
    void Info(std::string_view tag, std::string_view message) { PrepareWrite(Priority::Info, tag, message, nullptr); }
    void Error(std::string_view tag, std::string_view message) { PrepareWrite(Priority::Error, tag, message, nullptr); }
    void Exception(std::string_view tag, std::string_view message, const std::exception& exception) {
        PrepareWrite(Priority::Exception, tag, message, &exception);
    }
    void PrepareWrite(Priority priority, std::string_view tag, std::string_view message,
                      const std::exception* exception) {
        if (IsLoggable()) Write(priority, tag, message, exception);
    }
};

// Writes to the engine's log.
class DebugWriter final : public AbstractLogWriter {
public:
    bool IsLoggable() const override { return true; }
    void Write(Priority priority, std::string_view tag, std::string_view message,
               const std::exception* exception) override;
};

// The SDK's log. It must never be given a key, a signed text or a signature.
class UniformLogger {
public:
    class UniformLoggerStub {
    public:
        // A writer that is listed already is not added again.
        void Append(std::shared_ptr<AbstractLogWriter> writer);

    private:
        friend UniformLogger;

        std::vector<std::shared_ptr<AbstractLogWriter>> writers_{std::make_shared<DebugWriter>()};
    };

    static UniformLoggerStub& Stub();

    static void Info(std::string_view tag, std::string_view message);
    static void Error(std::string_view tag, std::string_view message);
    static void Exception(std::string_view tag, std::string_view message, const std::exception& exception);
};

}  // namespace Ostrel::SDK::inline Foundation
