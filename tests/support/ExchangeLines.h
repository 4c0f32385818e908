// The host's lines that carry no number (file=, names, fonts, brackets and marks): they are the
// host's, but the strict check does not count them on their own. Tests use this to see that every
// line of a drawing is either an exchange line or one of these.
#pragma once

#include <string_view>

#include "exchange/ExchangeFileCheck.h"
#include "exchange/FieldSplitter.h"

inline bool CarriesNoNumber(std::u16string_view line) {
  TFieldSplitter f;
  f.Split(line);
  const std::u16string_view f0 = f.Field(0);
  for (const std::u16string_view head : {u"file=", u"lgn", u"lyn", u"cn$"}) {
    if (f0.starts_with(head)) return true;
  }
  for (const std::u16string_view alone :
       {u"", u"bz", u"pl", u"msg", u"#", u"z1", u"z2", u"z3", u"z4", u"z5"}) {
    if (f0 == alone) return true;
  }
  return false;
}

inline bool IsHostsLine(std::u16string_view line) {
  return IsExchangeLine(line) || CarriesNoNumber(line);
}
