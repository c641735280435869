#pragma once

namespace platform {

// What every program of ours does first, before it touches a file. A write past the file-size
// limit (ulimit -f) then fails with an error (223) that is reported and rolled back, instead of
// killing the program halfway through a save.
void PrepareProcess();

}  // namespace platform
