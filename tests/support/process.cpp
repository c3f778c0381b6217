/*
 * Runs a program as a child whose standard streams are files in a temporary folder, so it can be
 * watched while it runs. The exit status is collected once and kept, and destruction ends the
 * child first. VirtualDesktop uses this to start an X server and points the environment at it.
 */
#include "support/process.hpp"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/base/text.hpp"

namespace Testing {

Process::Process(std::vector<std::string> command, std::string_view input) {
    // The order matters: the index of each file is the descriptor that it replaces in the child.
    const std::filesystem::path streams[] = {files_.Write("in", input), files_.Write("out", ""),
                                             files_.Write("err", "")};
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    id_ = fork();
    if (id_ < 0) throw std::runtime_error("cannot start " + command.front());
    if (id_ > 0) return;
    // A test that crashes must not leave it behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The flag closes the opened descriptors at exec, but the copies made by dup2 do not inherit
    // it and stay open.
    for (int stream = 0; stream < 3; ++stream) dup2(open(streams[stream].c_str(), O_RDWR | O_CLOEXEC), stream);
    execvp(arguments.front(), arguments.data());
    // Reached only when execvp fails. 127 is what a shell reports for a missing command, and _exit
    // skips the exit handlers inherited from the test.
    _exit(127);
}

Process::~Process() {
    Signal(SIGTERM);
    Wait();
}

void Process::Signal(int signal) const {
    // Once the child has been waited for, its id may belong to another process.
    if (status_ < 0) kill(id_, signal);
}

int Process::Wait() {
    for (int status = 0; status_ < 0;) {
        // Death by a signal is reported as a shell does: SIGTERM, 15, gives 143.
        if (waitpid(id_, &status, 0) == id_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return status_;
}

VirtualDesktop::VirtualDesktop() : server_({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-noreset"}) {
    using namespace std::chrono;
    // Once it is ready, it prints the number that it has chosen.
    for (const auto deadline = steady_clock::now() + 60s; !server_.Output().ends_with('\n');) {
        if (steady_clock::now() > deadline) throw std::runtime_error("Xvfb did not start: " + server_.Errors());
        std::this_thread::sleep_for(10ms);
    }
    // Output of "99" and a newline becomes ":99".
    setenv("DISPLAY", (":" + std::string(Engine::Trim(server_.Output()))).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace Testing
