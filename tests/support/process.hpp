#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/paths.hpp"

namespace Testing {

// Another program, which ends with this object at the latest.
class Process {
public:
    // The program is looked up in PATH. `input` is all that it gets to read.
    explicit Process(std::vector<std::string> command, std::string_view input = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void Signal(int signal) const;

    // The exit status, or 128 plus the signal that ended it.
    int Wait();

    // What it has written so far.
    std::string Output() const { return ReadWholeFile(files_.Path() / "out"); }
    std::string Errors() const { return ReadWholeFile(files_.Path() / "err"); }

private:
    TempDir files_;
    pid_t id_ = 0;
    int status_ = -1;
};

// A desktop that nobody sees, which this process and its children use from now on.
class VirtualDesktop {
public:
    VirtualDesktop();

private:
    Process server_;
};

}  // namespace Testing
