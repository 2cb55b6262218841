#pragma once

namespace stall {

// serial_stress stall [tests] [files in the second folder] [files graphed] [rounds]
//   the stalls of the user-interface thread, action by action, over a history of `tests`
//   indexed tests (default 50,000) while the simulator streams at the line's pace in the
//   automatic retriggering mode, and the packets lost meanwhile; the actions run `rounds`
//   times (default 3), the table gives each one's worst. Targets: every action's worst stall
//   at most 50 ms, no packet lost.
int RunStall(int argc, char** argv);

}  // namespace stall
