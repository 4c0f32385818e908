/*
 * Decodes the arguments from UTF-8 and writes messages to the standard descriptors as the bytes
 * they are, with no buffer in between.
 */
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/rtl/Console.h"
#include "platform/rtl/Encoding.h"

namespace rtl {

namespace {

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    // write may take only part of the text, so the loop goes on with the rest; an error other than
    // EINTR drops what remains.
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

std::vector<std::u16string> CommandLineArguments(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) args.push_back(DecodeUtf8(argv[i]));
  return args;
}

void WriteOutput(std::string_view utf8) { WriteAll(STDOUT_FILENO, utf8); }

void WriteError(std::string_view utf8) { WriteAll(STDERR_FILENO, utf8); }

void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace rtl
