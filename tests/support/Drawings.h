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

// The settings file (UTF-8 with mark) of the release package's test, as scripts/package-test.sh
// writes it: table 1 selected; table 1 gives group 0 layer 1 width 50 and group 1 layer 2 width 30,
// table 3 gives them 70 and 25; every other width is -1.
inline std::string PackageTestSettings() {
  std::string settings = "\xEF\xBB\xBF" "50\r\n50\r\n\r\n0\r\n0\r\n0\r\n0\r\n1\r\n";
  for (int t = 1; t <= 20; ++t) {
    settings += "table " + std::to_string(t) + "\r\n";
    for (int i = 0; i < 256; ++i) {
      int width = -1;
      if (t == 1 && i == 1) width = 50;
      if (t == 1 && i == 18) width = 30;
      if (t == 3 && i == 1) width = 70;
      if (t == 3 && i == 18) width = 25;
      settings += std::to_string(width) + "\r\n";
    }
  }
  return settings;
}
