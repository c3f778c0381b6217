#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/net/web_request.hpp"

namespace SoftUpdate {

// Downloads one file into the data folder, going on from where an earlier attempt stopped. Only an answer that starts
// exactly at the local file's end is appended; a whole file replaces it, and anything else leaves it as it is.
class FileStreaming {
public:
    enum class Stat {
        Connecting,
        GetingResponse,
        StreamingData,
        StreamingDataInterrupted,
        StreamingDataDone,
        Timeout,
        Exception,
    };

    using Path = std::filesystem::path;
    using Request = Engine::WebRequest::Options;
    // Runs exactly once, on the main thread. There is an error text with Exception, and the file unless it is that or
    // Timeout.
    using Finish = Engine::Delegate<Stat, const std::optional<std::string>&, const std::optional<Path>&>;

    // For an HTTP or a file address, which is escaped first. One under the setting "fileStreaming.prefix" is shown that
    // setting's credential. The time-out, in seconds, limits only the wait for the response.
    static Engine::RoutineHandle StartProcess(const std::string& address, Path file, float timeout, Finish finish);
    static Engine::RoutineHandle Start(Request request, Path file, float timeout, Finish finish);
    static Engine::RoutineHandle StartFile(Request request, Path file, float timeout, Finish finish);

    // Waits for the whole transfer, however long it takes.
    static Stat StartDirectly(const std::string& address, Path file);

    static void CopyStream(std::istream& source, std::ostream& target);
};

}  // namespace SoftUpdate
