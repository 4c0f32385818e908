// The host's files that tests of every kind start from, defined once.
#pragma once

#include <string>

// The host's file of a typical run: one line segment from (0, 0) to (100, 0) on layer group 1,
// layer 2, with colour 3, line type 1 and width 5.
inline const std::string TypicalDrawing = "lg1\r\nly2\r\nlc3\r\nlt1\r\nlw5\r\n0 0 100 0\r\n";

// The same file after OK with a table whose cell for group 1, layer 2 holds width.
inline std::string TypicalDrawingWithWidth(const std::string& width) {
  return "hd\r\nlg1\r\nly2\r\nlc3\r\nlt1\r\nlw" + width + "\r\n0 0 100 0\r\n";
}
