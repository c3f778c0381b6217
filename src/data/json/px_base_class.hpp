#pragma once

#include <exception>
#include <functional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Pellix::CoreClasses {

// The root of the library's classes: filtered logging, assertions and the handling of fatal errors.
class PxBaseClass {
public:
    enum class LogLevel { Everything = 0, WarningsAndErrors = 1, ErrorsOnly = 2, Nothing = 3 };

    struct Frame {
        std::string file;
        int line = 1;
        std::string method;
    };

    // The call stack as far as it is known, innermost first. The language tells a function only where it was called
    // from, so the stack has that one frame unless the caller brings more.
    struct CallStack {
        CallStack(std::source_location caller = std::source_location::current());
        CallStack(std::vector<Frame> known) : frames(std::move(known)) {}

        std::vector<Frame> frames;
    };

    // Raised by a failed assertion.
    struct PxContextException : std::runtime_error {
        PxContextException(const std::string& message, Frame frame, std::string trace, CallStack callStack = {})
            : runtime_error(message),
              Sf(std::move(frame)),
              StackTraceString(std::move(trace)),
              stack(std::move(callStack)) {}

        Frame Sf;
        std::string StackTraceString;
        CallStack stack;
    };

    using FatalHandler = std::function<void(std::exception_ptr)>;

    static bool IsAndroid() { return true; }
    static bool IsOtherMobile() { return false; }
    static bool IsWeb() { return false; }
    static bool IsStandalone() { return false; }
    static bool IsEditor() { return false; }
    static bool IsDebug();

    static void SetLogLevel(LogLevel level);
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // Logs at every level. The inner error is the one nested by std::throw_with_nested.
    static void LogException(std::exception_ptr error);

    static void SetFatalExceptionHandler(FatalHandler handler);

    // Hands the error to the handler, or throws it when there is none.
    static void HandleFatalException(std::exception_ptr error);

    static void Assert(bool condition, std::string_view errorMessage, int contextLevel = 0,
                       const CallStack& stack = {std::source_location::current()});

    // Only logs, except in a development build.
    static void DebugAssert(bool condition, std::string_view message, int contextLevel = 0,
                            const CallStack& stack = {std::source_location::current()});

    // These need an editor around the game, and do nothing without one.
    static void DebugBreak() {}
    static void Break() {}
    static bool EditorPromptUser(std::string_view /*title*/, std::string_view /*message*/, std::string_view /*button1*/,
                                 std::string_view /*button2*/) {
        return false;
    }
    static void EditorOpenFileForEdit(std::string_view /*fileWithPath*/, int /*line*/) {}

    static Frame _GetContext(int level, const Frame& fallback,
                             const CallStack& stack = {std::source_location::current()});
    static Frame _GetContextFromException(std::exception_ptr error, int level);

    // "Type.Method(arguments):line".
    static std::string _GetContextMethod(int level, const CallStack& stack = {std::source_location::current()});

    // "(file.cpp:line) " for each frame after the first `level`; empty outside a development build.
    static std::string _GetStackTraceShort(int level, const CallStack& trace = {std::source_location::current()});
    static std::string _ShortenStackTraceOutput(std::string_view callstack, int level);

    // Depth first, a parent before its children.
    static void SceneObjectChildCallback(Engine::SceneObject& object,
                                         const std::function<void(Engine::SceneObject&)>& action);
};

}  // namespace Pellix::CoreClasses
