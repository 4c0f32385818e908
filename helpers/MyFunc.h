// The helper routines: conversions between text, numbers and truth values, cutting and searching
// texts by 0-based positions in UTF-16 units, comma lists, paths, files and the Escape key.
// Plain functions without state; none reports an error, each returns a neutral value instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Conversions.
bool TextToBool(std::u16string_view s);
std::u16string BoolToText(bool b);
int32_t TextToInt(std::u16string_view s);
std::u16string IntToText(int32_t n);
double TextToFloat(std::u16string_view s);
std::u16string FloatToText(double x);
// FloatToText appended to out, without a text of its own (for the writers' hot paths).
void AppendFloatText(std::u16string& out, double x);
double RoundDecimals(int32_t places, int32_t mode, double x);
double PointDistance(double x1, double y1, double x2, double y2);
int32_t RgbValue(int32_t red, int32_t green, int32_t blue);
// The hexadecimal digits that number layer groups and layers in the host's exchange file, the
// settings file and the window: HexDigitValue reads one digit (0..9, A..F, a..f) and gives -1 for
// any other unit; HexText writes a number in upper case without leading zeros, a negative one as
// its 32-bit two's complement (-1 is "FFFFFFFF"), so that 0..15 take one digit each.
int32_t HexDigitValue(char16_t unit);
std::u16string HexText(int32_t value);

// Texts.
int32_t TextLength(std::u16string_view s);
std::u16string CharAt(std::u16string_view s, int32_t index);
std::u16string UpperText(std::u16string_view s);
std::u16string LowerText(std::u16string_view s);
int32_t FindText(std::u16string_view pattern, std::u16string_view s);
std::u16string TextFrom(std::u16string_view s, int32_t index);
std::u16string TextMid(std::u16string_view s, int32_t index, int32_t count);
// TextFrom and TextMid as views into s, for readers that must not allocate for every line.
std::u16string_view TextFromView(std::u16string_view s, int32_t index);
std::u16string_view TextMidView(std::u16string_view s, int32_t index, int32_t count);
std::u16string StripBlanks(std::u16string_view s);
bool IsHalfWidthChar(std::u16string_view s);
bool IsHalfWidthChar(char16_t c);
int32_t SurrogateKind(std::u16string_view s);
void TextToBuffer(char16_t* buffer, std::u16string_view s);
// Splits a comma list into fields[0..highIndex]; returns the number of fields found (fields past
// highIndex are counted but not stored), or -1 when the splitting fails.
int32_t SplitCommaText(std::u16string_view s, std::vector<std::u16string>& fields, int32_t highIndex);

// Paths, files and keyboard.
std::u16string AddPathDelim(std::u16string_view path);
std::u16string FolderOf(std::u16string_view path);
std::u16string FileNameOf(std::u16string_view path);
std::u16string ExtOf(std::u16string_view path);
bool FileThere(const std::u16string& path);
bool RemoveFile(const std::u16string& path);
bool EscapePressed();
