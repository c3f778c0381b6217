#pragma once

#include <iosfwd>

namespace Playtest {

class Driver;

// Answers each line of `input` with one line of JSON, until "quit", the end of the input or the end of the game:
//
//     wait SECONDS    tap X Y    drag X1 Y1 X2 Y2 SECONDS    wheel STEPS    resize W H
//     key NAME        type TEXT  shot FILE                   state          quit
void Serve(Driver& driver, std::istream& input, std::ostream& output);

}  // namespace Playtest
