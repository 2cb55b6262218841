#pragma once

#include <string>

namespace plantadmin {

// A password read from standard input, never from the command line: asked for twice without
// echo at a terminal, else one line (from a pipe or a file). Empty: none given.
// `ok` false when the two typed at a terminal differ.
std::string ReadPassword(const std::string& prompt, bool& ok);

}  // namespace plantadmin
