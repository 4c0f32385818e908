/*
 * Reads the arguments from the process's own UTF-16 command line, and decodes each message to
 * UTF-16 before the kind of output handle decides its final form.
 */
#include <windows.h>
#include <shellapi.h>

#include "platform/rtl/Console.h"
#include "platform/rtl/Encoding.h"

namespace rtl {

namespace {

std::u16string FromUtf8(std::string_view utf8) { return DecodeUtf8(utf8); }

// A console shows UTF-16 as it is; a redirected stream gets the ANSI code page, as other Windows
// command-line tools write it.
void WriteTo(DWORD which, std::string_view utf8) {
  HANDLE h = GetStdHandle(which);
  // A process without a console may have no such handle; the message is then dropped.
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return;
  const std::u16string text = FromUtf8(utf8);
  DWORD mode = 0;
  DWORD written = 0;
  // This call succeeds only on a console handle, so it serves as the test; the mode itself goes
  // unused.
  if (GetConsoleMode(h, &mode)) {
    WriteConsoleW(h, reinterpret_cast<const wchar_t*>(text.data()), static_cast<DWORD>(text.size()),
                  &written, nullptr);
    return;
  }
  const std::string bytes = EncodeAnsi(text);
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

std::vector<std::u16string> CommandLineArguments(int, char**) {
  std::vector<std::u16string> args;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (argv == nullptr) return args;
  for (int i = 1; i < count; ++i) args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
  // The array and its strings are one block, freed once after the texts are copied.
  LocalFree(argv);
  return args;
}

void WriteOutput(std::string_view utf8) { WriteTo(STD_OUTPUT_HANDLE, utf8); }

void WriteError(std::string_view utf8) { WriteTo(STD_ERROR_HANDLE, utf8); }

void IgnoreFileSizeSignal() {}

}  // namespace rtl
