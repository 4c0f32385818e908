// Whether a text is the host's exchange file at all, before it is read.
//
// The reader (TJGdata::OpenTempFile) is forgiving on purpose: the host expects a bad line to be
// passed over and a bad number to read as 0, so the reader takes any bytes at all and finds
// nothing, or worse, finds elements in a text that the host never wrote. Whether a file is the
// host's is therefore a separate, strict question, asked of the same lines split the same way.
#pragma once

#include <string_view>

namespace rtl {
class ByteLineCutter;
}

// True when the line is one the host writes (or k805 writes back), with every field in place:
//   hq  hd                              the first line of the host's and of k805's file
//   hk 0   hzs 420 297   hcw 2 2.5 ...  a header value with its count of valid numbers
//   lg1 2  ly0  lc3  lc10 255  lt1  lw25  pn2  cn3  cn0 5 5 1 2  cc1  hhp7  hp12ln 100 200
//   ci 0 0 5   pt 1 2   ch 0 0 5 0 "text   BL 0 0 name   sl 0 0 1 0 1 1   sc ... 8 values
//   0 0 100 0                           a line segment: exactly four numbers
// Lines that carry no number (file=, lgn and lyn names, cn$ fonts, bz, pl, msg, #, z1..z5) are the
// host's too, but they do not count: a text that is not the host's could hold them as easily.
bool IsExchangeLine(std::u16string_view line);

// True when at least one line of text is an exchange line. Random bytes, an empty file, a letter
// in any language are not the host's file; every drawing the host writes is.
bool LooksLikeExchangeFile(std::u16string_view text);
// The same of a file's bytes as read, decoded as the reader decodes them; the lines form reads
// only as far as the first exchange line.
bool LooksLikeExchangeBytes(std::string_view bytes);
bool LooksLikeExchangeLines(rtl::ByteLineCutter& lines);
