// What a command-line program needs of its process: its arguments as UTF-16 texts and its two
// output streams. Messages are UTF-8; on a Windows console they are shown as UTF-16.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// The program's arguments after its own name.
std::vector<std::u16string> CommandLineArguments(int argc, char** argv);

void WriteOutput(std::string_view utf8);
void WriteError(std::string_view utf8);

// A write beyond the process's file-size limit must fail with an error, not end the process.
void IgnoreFileSizeSignal();

}  // namespace rtl
