/*
 * Runs the game binary through the shell and returns its merged output and exit code.
 */
#include "support/run_binary.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testing_support {

namespace {
// Inside single quotes the shell takes everything literally except the quote itself, so it's
// becomes 'it'\''s': close, escaped quote, reopen.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
}  // namespace

RunResult RunGame(const std::vector<std::string>& args, const std::vector<std::string>& unsetEnv) {
  std::string command;
  if (!unsetEnv.empty()) {
    command = "env";
    for (auto& name : unsetEnv) command += " -u " + Quote(name);
    command += " ";
  }
  command += Quote(ROLLCHAIN_BINARY);
  for (auto& a : args) command += " " + Quote(a);
  command += " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  // Called after reading to the end, so the game never blocks on a full pipe. An exitCode of -1
  // means no normal exit.
  int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace testing_support
