// Layer states and names as the host writes them when the batch file asks with "REM #gn": read
// from a file on disk through the reader, and accepted by the strict check of the whole file.
#include <gtest/gtest.h>

#include <string>

#include "exchange/ExchangeFileCheck.h"
#include "platform/rtl/Encoding.h"
#include "reader/ReaderTestSupport.h"
#include "support/TempFolder.h"

namespace {

// Reads the bytes from a file as the program does; the strict check must take them too.
void ReadFile(ReadDrawing& r, const std::string& bytes) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", bytes);
  EXPECT_TRUE(LooksLikeExchangeBytes(bytes));
  rtl::FileError error;
  r.d.OpenTempFile(folder.File("JWC_TEMP.TXT"), error);
  EXPECT_FALSE(error.Failed()) << error.message;
}

std::string Utf8File(const std::u16string& text) { return "\xEF\xBB\xBF" + rtl::EncodeUtf8(text); }

}  // namespace

// A drawing as the host hands it over with states and names: each group's state and name, then
// its layers' states and names, then the elements.
TEST(layer_names_test, states_and_names_as_the_host_writes_them) {
  ReadDrawing r;
  ReadFile(r, Utf8File(u"hq\r\nlg0 2\r\nlgn\r\nly0 1\r\nlyn\r\n"
                       u"lg1 2\r\nlgn平面図\r\nly3 1\r\nlyn壁\r\nly4 0\r\nlyn\"通り芯 A\r\n"
                       u"lgF 1\r\nlgn\"  外構  \r\nlyF 3\r\nlyn寸法 線\r\n"
                       u"lg1\r\nly3\r\nlw25\r\n0 0 100 0\r\n"));
  EXPECT_EQ(r.d.LGrpStat[0], 2);
  EXPECT_EQ(r.d.LGrpStat[1], 2);
  EXPECT_EQ(r.d.LGrpStat[15], 1);
  EXPECT_EQ(r.d.LayStat[0x13], 1);
  EXPECT_EQ(r.d.LayStat[0x14], 0);
  EXPECT_EQ(r.d.LayStat[0xFF], 3);
  EXPECT_EQ(r.d.LGrpName[0], u"");  // an empty name
  EXPECT_EQ(r.d.LayName[0x00], u"");
  EXPECT_EQ(r.d.LGrpName[1], u"平面図");
  EXPECT_EQ(r.d.LayName[0x13], u"壁");
  EXPECT_EQ(r.d.LayName[0x14], u"通り芯 A");
  EXPECT_EQ(r.d.LGrpName[15], u"  外構  ");  // the quote keeps the blanks, as written
  EXPECT_EQ(r.d.LayName[0xFF], u"寸法 線");
  EXPECT_EQ(r.d.LayName[0x23], u"");  // group 2 layer 3 has its own name: none
  ASSERT_EQ(r.d.EntLineN, 1);
  EXPECT_EQ(r.d.EntLine[0].att.LGrp, 1);
  EXPECT_EQ(r.d.EntLine[0].att.Lay, 3);
}

// One name line after "lg1" / "ly3", in a UTF-8 file: what the reader keeps.
TEST(layer_names_test, name_lines_read_as_the_reader_keeps_them) {
  const std::u16string long200(200, u'名');
  struct Row {
    std::u16string line;
    std::u16string group, layer;
  };
  const Row rows[] = {
      {u"lgn平面図", u"平面図", u""},
      {u"lyn壁", u"", u"壁"},
      {u"lgnA B", u"A B", u""},
      {u"lgnA   B", u"A B", u""},            // a run of blanks separates fields once
      {u"lgn\"A   B", u"A   B", u""},        // a quote keeps them
      {u"lgn A", u" A", u""},                // "lgn" alone is field 0, then a blank
      {u"lyn", u"", u""},                    // empty
      {u"lyn\"", u"", u""},                  // a lone quote after the keyword
      {u"lyn\"壁\t\x01名", u"", u"壁名"},     // control characters are dropped,
      {u"lyn壁\x01名", u"", u"壁名"},         // with a quote and without one
      {u"lyn" + long200, u"", long200},      // no limit on the length
      {u"lgn\U0001F3E0家", u"\U0001F3E0家", u""},
  };
  for (const Row& row : rows) {
    ReadDrawing r;
    ReadFile(r, Utf8File(u"lg1 2\r\nly3 1\r\n" + row.line + u"\r\n0 0 1 0\r\n"));
    EXPECT_EQ(r.d.LGrpName[1], row.group) << rtl::EncodeUtf8(row.line);
    EXPECT_EQ(r.d.LayName[0x13], row.layer) << rtl::EncodeUtf8(row.line);
  }
}

// Without a byte-order mark the host writes code page 932.
TEST(layer_names_test, names_in_code_page_932) {
  if (rtl::DecodeAnsi("\x95\xC7") != u"壁") {
    GTEST_SKIP() << "the ANSI code page of this system is not 932";
  }
  ReadDrawing r;
  ReadFile(r, "lg1 2\r\nlgn\x95\xBD\x96\xCA\x90\x7D\r\nly3 1\r\nlyn\x95\xC7\r\n"
              "ly4\r\nlyn\"\x92\xCA\x82\xE8\x90\x63 \x90\xA1\x96\x40\r\n0 0 1 0\r\n");
  EXPECT_EQ(r.d.LGrpName[1], u"平面図");
  EXPECT_EQ(r.d.LayName[0x13], u"壁");
  EXPECT_EQ(r.d.LayName[0x14], u"通り芯 寸法");
  EXPECT_EQ(r.d.LGrpStat[1], 2);
  EXPECT_EQ(r.d.LayStat[0x13], 1);
}

// The state lines are exchange lines of their own; the name lines carry no number, so a file of
// names alone is not taken for the host's.
TEST(layer_names_test, the_strict_check_of_state_and_name_lines) {
  struct Row {
    std::u16string line;
    bool exchange;
  };
  const Row rows[] = {
      {u"lg1 2", true}, {u"ly3 1", true}, {u"lgF 0", true},  {u"lg1", true},
      {u"lgn平面図", false}, {u"lyn壁", false}, {u"lyn", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IsExchangeLine(row.line), row.exchange) << rtl::EncodeUtf8(row.line);
  }
  EXPECT_FALSE(LooksLikeExchangeFile(u"lgn平面図\r\nlyn壁\r\n"));
}
