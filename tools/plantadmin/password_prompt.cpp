/*
 * Reads a password from standard input: at a terminal it asks twice with echo turned off,
 * otherwise it reads one line with no prompt. Windows builds always take the one-line path.
 */
#include "plantadmin/password_prompt.h"

#include <iostream>

#ifndef _WIN32
#include <termios.h>
#include <unistd.h>
#endif

namespace plantadmin {

namespace {

#ifdef _WIN32
bool AtTerminal() { return false; }  // one line, as from a pipe
std::string ReadLineWithoutEcho(const std::string&) { return {}; }
#else
bool AtTerminal() { return isatty(STDIN_FILENO); }

std::string ReadLineWithoutEcho(const std::string& prompt) {
  std::cerr << prompt << std::flush;
  termios before{};
  tcgetattr(STDIN_FILENO, &before);
  termios quiet = before;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  std::string line;
  std::getline(std::cin, line);
  // The saved settings are put back so the terminal echoes again.
  tcsetattr(STDIN_FILENO, TCSANOW, &before);
  std::cerr << "\n";
  return line;
}
#endif

}  // namespace

std::string ReadPassword(const std::string& prompt, bool& ok) {
  ok = true;
  if (!AtTerminal()) {
    std::string line;
    std::getline(std::cin, line);
    // Drops the carriage return of a CRLF line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
  std::string first = ReadLineWithoutEcho(prompt);
  // Empty means no password, so there is no second asking.
  if (first.empty()) return first;
  ok = ReadLineWithoutEcho("Again: ") == first;
  return first;
}

}  // namespace plantadmin
