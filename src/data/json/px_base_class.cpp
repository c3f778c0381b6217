/*
 * Filters log messages by a shared level, takes exceptions apart for logging, and passes failed
 * assertions to a shared fatal handler or throws them. An assertion carries a CallStack: the
 * context functions pick one of its frames, and the trace functions write the frames as text and
 * then shorten it. The exception keeps that stack, so _GetContextFromException can later recover a
 * source position from it.
 */
#include "data/json/px_base_class.hpp"

#include "engine/app/app.hpp"
#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "engine/scene/scene_object.hpp"

namespace Pellix::CoreClasses {
namespace {

PxBaseClass::LogLevel _LogLevel = PxBaseClass::LogLevel::Everything;
PxBaseClass::FatalHandler _ApplicationFatalExceptionHandler;

struct ErrorParts {
    std::string message;
    std::exception_ptr inner;
    std::vector<PxBaseClass::Frame> frames;
};

// An exception_ptr has to be rethrown to be read, so the parts are copied out while the catch
// clause holds the exception. A null pointer, or a thrown value that is no std::exception, gives
// an empty message, which LogException takes as nothing to log.
ErrorParts TakeApart(const std::exception_ptr& error) {
    ErrorParts parts;
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        parts.message = caught.what();
        if (const auto* nested = dynamic_cast<const std::nested_exception*>(&caught))
            parts.inner = nested->nested_ptr();
        if (const auto* failed = dynamic_cast<const PxBaseClass::PxContextException*>(&caught))
            parts.frames = failed->stack.frames;
    } catch (...) {
        // Whatever else was thrown has no message.
    }
    return parts;
}

bool NamesSourceFile(std::string_view text) {
    return text.find(".cpp") != std::string_view::npos || text.find(".hpp") != std::string_view::npos;
}

bool IsProjectSource(std::string_view file) {
    return NamesSourceFile(file) && !file.starts_with("/usr/");
}

}  // namespace

PxBaseClass::CallStack::CallStack(std::source_location caller)
    : frames{{caller.file_name(), static_cast<int>(caller.line()), caller.function_name()}} {}

bool PxBaseClass::IsDebug() {
    return Engine::App::IsDevelopmentBuild();
}

void PxBaseClass::SetLogLevel(LogLevel level) {
    _LogLevel = level;
}

void PxBaseClass::Log(std::string_view message) {
    if (_LogLevel == LogLevel::Everything) Engine::Log::Write(Engine::Log::Level::Info, message);
}

void PxBaseClass::LogWarning(std::string_view message) {
    // Relies on the numeric order of the levels: 0 and 1 let a warning through, 2 and 3 drop it.
    if (_LogLevel <= LogLevel::WarningsAndErrors) Engine::Log::Write(Engine::Log::Level::Warning, message);
}

void PxBaseClass::LogError(std::string_view message) {
    if (_LogLevel != LogLevel::Nothing) Engine::Log::Write(Engine::Log::Level::Error, message);
}

void PxBaseClass::LogException(std::exception_ptr error) {
    const ErrorParts outer = TakeApart(error);
    if (outer.message.empty()) return;
    Engine::Log::Error("EXCEPTION THROWN: {}", outer.message);
    const ErrorParts inner = TakeApart(outer.inner);
    if (!inner.message.empty()) Engine::Log::Error("With INNER EXCEPTION: {}", inner.message);
}

void PxBaseClass::SetFatalExceptionHandler(FatalHandler handler) {
    _ApplicationFatalExceptionHandler = std::move(handler);
}

void PxBaseClass::HandleFatalException(std::exception_ptr error) {
    // Rethrowing a null pointer is undefined, so it is dropped first. With a handler installed,
    // control comes back once the handler returns, so the code after a failed Assert can still
    // run.
    if (!error) return;
    if (!_ApplicationFatalExceptionHandler) std::rethrow_exception(error);
    _ApplicationFatalExceptionHandler(error);
}

void PxBaseClass::Assert(bool condition, std::string_view errorMessage, int contextLevel, const CallStack& stack) {
    if (condition) return;
    HandleFatalException(std::make_exception_ptr(
        PxContextException(fmt::format("ASSERTION FAILED: \"{}\"", errorMessage), _GetContext(contextLevel, {}, stack),
                           _GetStackTraceShort(contextLevel, stack), stack)));
}

void PxBaseClass::DebugAssert(bool condition, std::string_view message, int contextLevel, const CallStack& stack) {
    if (condition) return;
    LogError(fmt::format("DEBUG ASSERT FAILED: {}", message));
    LogError("CALLSTACK: " + _GetStackTraceShort(contextLevel, stack));
    if (IsDebug()) Assert(false, message, contextLevel, stack);
}

PxBaseClass::Frame PxBaseClass::_GetContext(int level, const Frame& fallback, const CallStack& stack) {
    return level >= 0 && level < std::ssize(stack.frames) ? stack.frames[level] : fallback;
}

PxBaseClass::Frame PxBaseClass::_GetContextFromException(std::exception_ptr error, int level) {
    const std::vector<Frame> frames = TakeApart(error).frames;
    Frame context;
    for (int i = std::max(level, 0); i < std::ssize(frames) && !IsProjectSource(context.file); ++i) {
        context = {frames[i].file, frames[i].line};
    }
    return context;
}

std::string PxBaseClass::_GetContextMethod(int level, const CallStack& stack) {
    const Frame frame = _GetContext(level, {}, stack);
    const size_t arguments = frame.method.find('(');
    const size_t blank = frame.method.rfind(' ', arguments);
    const size_t start = blank == std::string::npos ? 0 : blank + 1;
    const std::string name = Engine::ReplaceAll(frame.method.substr(start, arguments - start), "::", ".");
    return fmt::format("{}{}:{}", name, frame.method.substr(std::min(arguments, frame.method.size())), frame.line);
}

std::string PxBaseClass::_GetStackTraceShort(int level, const CallStack& trace) {
    std::string text;
    for (const Frame& frame : trace.frames) text += fmt::format("{} at {}:{}\n", frame.method, frame.file, frame.line);
    return _ShortenStackTraceOutput(text, level);
}

std::string PxBaseClass::_ShortenStackTraceOutput(std::string_view callstack, int level) {
    if (!IsDebug()) return {};
    std::string lines(callstack);
    // Cuts "void F() at src/a.cpp:12" into "void F()", "src" and "a.cpp:12", of which the last
    // names a source file and becomes "(a.cpp:12) ".
    for (const char* separator : {"/", "\\", " at ", "\r"}) lines = Engine::ReplaceAll(lines, separator, "\n");
    std::string shortened;
    for (const std::string& piece : Engine::Split(lines, '\n')) {
        // The order of the tests matters: `level` drops only for pieces that name a source file,
        // so it counts frames and not path parts. With level 1 the first such piece is skipped and
        // the rest are kept.
        if (NamesSourceFile(piece) && level-- <= 0) shortened += "(" + piece + ") ";
    }
    return shortened;
}

void PxBaseClass::SceneObjectChildCallback(Engine::SceneObject& object,
                                           const std::function<void(Engine::SceneObject&)>& action) {
    // Runs before ChildCount is first read, so children that the action adds to this object are
    // counted too.
    action(object);
    // By index, since the action may add children.
    for (int i = 0; i < object.ChildCount(); ++i) SceneObjectChildCallback(*object.Child(i), action);
}

}  // namespace Pellix::CoreClasses
