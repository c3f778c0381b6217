#include "resources/update/file_streaming.hpp"

#include <array>
#include <chrono>
#include <istream>
#include <ostream>

#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/settings.hpp"

namespace SoftUpdate {

using namespace Engine;

namespace {

using Stat = FileStreaming::Stat;
using Clock = std::chrono::steady_clock;

constexpr int kWholeFile = 200;
constexpr int kPartialContent = 206;

// Escapes what no address may hold, and leaves its punctuation and earlier escapes alone.
std::string EscapeUri(std::string_view address) {
    constexpr std::string_view kKept = "%:/?#[]@!$&'()*+,;=";
    std::string escaped;
    for (const char& c : address) escaped += kKept.find(c) != kKept.npos ? std::string(1, c) : EscapeForUrl({&c, 1});
    return escaped;
}

// "http://host" is no prefix of "http://host.example".
bool IsUnder(std::string_view address, std::string_view prefix) {
    if (prefix.empty() || !address.starts_with(prefix)) return false;
    return prefix.ends_with('/') || address.size() == prefix.size() || address[prefix.size()] == '/';
}

// One attempt at one file.
class Transfer {
public:
    enum class Source { Http, File };

    Transfer(FileStreaming::Request options, FileStreaming::Path file, Source source)
        : file_(std::move(file)), source_(source) {
        Guarded([&] {
            DataFolder::Append(file_, "");
            offset_ = DataFolder::FileSize(file_).value_or(0);
            if (source_ == Source::Http) options.rangeFrom = offset_;
            options.receive = std::bind_front(&Transfer::Receive, this);
            request_ = WebRequest::Send(std::move(options));
        });
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    bool IsRunning() const { return request_ && !request_->IsDone(); }

    void Block() {
        if (request_) request_->Block();
    }

    // Once it is no longer running.
    Stat Conclude(const FileStreaming::Finish& finish) {
        if (request_) Guarded([this] { stat_ = Judge(*request_); });
        const bool hasFile = stat_ != Stat::Exception && stat_ != Stat::Timeout;
        finish(stat_, error_, hasFile ? std::optional(file_) : std::nullopt);
        return stat_;
    }

private:
    template <class Work>
    void Guarded(Work work) {
        try {
            work();
        } catch (const std::runtime_error& error) {
            stat_ = Stat::Exception;
            error_ = error.what();
        }
    }

    void Receive(const WebRequest& request, std::string_view bytes) {
        if (stat_ == Stat::Connecting) BeginResponse(request);
        DataFolder::Append(file_, bytes);
    }

    void BeginResponse(const WebRequest& request) {
        stat_ = Stat::GetingResponse;
        Log::Info("BeginGetResponse : {}", (Clock::now() - started_) / std::chrono::milliseconds(1));
        if (source_ == Source::File || request.Status() == kWholeFile) {
            DataFolder::Write(file_, "");
        } else if (request.Status() != kPartialContent ||
                   !request.Header("Content-Range").starts_with(fmt::format("bytes {}-", offset_))) {
            throw std::runtime_error(fmt::format("the answer does not go on from byte {}", offset_));
        }
        stat_ = Stat::StreamingData;
    }

    Stat Judge(const WebRequest& request) {
        if (request.GetOutcome() == WebRequest::Outcome::TimedOut) return Stat::Timeout;
        if (request.GetOutcome() == WebRequest::Outcome::Interrupted) return Stat::StreamingDataInterrupted;
        if (!request.Succeeded()) throw std::runtime_error(request.Error());
        // An answer without a body has not been looked at yet.
        if (stat_ == Stat::Connecting) BeginResponse(request);
        return request.ReceivedBytes() < request.ExpectedBytes().value_or(0) ? Stat::StreamingDataInterrupted
                                                                             : Stat::StreamingDataDone;
    }

    const FileStreaming::Path file_;
    const Source source_;
    const Clock::time_point started_ = Clock::now();
    int64_t offset_ = 0;
    Stat stat_ = Stat::Connecting;
    std::optional<std::string> error_;
    std::shared_ptr<WebRequest> request_;
};

Routine Run(FileStreaming::Request request, FileStreaming::Path file, Transfer::Source source, float timeout,
            FileStreaming::Finish finish) {
    request.responseTimeoutSeconds = timeout;
    Transfer transfer(std::move(request), std::move(file), source);
    do {
        co_await NextFrame();
    } while (transfer.IsRunning());
    transfer.Conclude(finish);
}

}  // namespace

RoutineHandle FileStreaming::StartProcess(const std::string& address, Path file, float timeout, Finish finish) {
    Request request{.url = EscapeUri(address)};
    if (IsUnder(request.url, EscapeUri(Settings::Text("fileStreaming.prefix")))) {
        request.user = Settings::Text("fileStreaming.user");
        request.password = Settings::Text("fileStreaming.password");
    }
    const auto start = ToLower(address).starts_with("file:") ? StartFile : Start;
    return start(std::move(request), std::move(file), timeout, std::move(finish));
}

RoutineHandle FileStreaming::Start(Request request, Path file, float timeout, Finish finish) {
    return StartRoutine(kApplication,
                        Run(std::move(request), std::move(file), Transfer::Source::Http, timeout, finish));
}

RoutineHandle FileStreaming::StartFile(Request request, Path file, float timeout, Finish finish) {
    return StartRoutine(kApplication,
                        Run(std::move(request), std::move(file), Transfer::Source::File, timeout, finish));
}

Stat FileStreaming::StartDirectly(const std::string& address, Path file) {
    Transfer transfer({.url = address}, std::move(file), Transfer::Source::Http);
    transfer.Block();
    return transfer.Conclude({});
}

void FileStreaming::CopyStream(std::istream& source, std::ostream& target) {
    std::array<char, 32768> block;
    while (source.read(block.data(), block.size()).gcount() > 0) target.write(block.data(), source.gcount());
}

}  // namespace SoftUpdate
