// The field splitter of the exchange-file reader (see FieldSplitter.h for the line format).
//
// All fields of a line live one after the other in one buffer that keeps its capacity from line to
// line, so splitting the million short lines of a big drawing allocates nothing after the first.
#include "exchange/FieldSplitter.h"

#include "helpers/MyFunc.h"

namespace {

// Units that steer the splitter in split mode; every other unit is part of a field.
bool SteersSplit(char16_t c) { return c <= u' ' || c == u'"' || c == u'='; }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// After the first quote or equals sign everything belongs to the open field; tabs and the other
// control characters are dropped.
void AppendRestOfLine(std::u16string& text, std::u16string_view rest) {
  for (const char16_t c : rest) {
    if (c >= u' ') text.push_back(c);
  }
}

}  // namespace

// The rule for characters beyond the printable single-byte set (Japanese text among them: kept in
// either mode, a surrogate pair together) and the one for the half-width katakana (ordinary
// characters, kept in either mode too) come down to this: every unit from U+007F up is kept, and
// only ASCII units steer the splitter. Both halves of a surrogate pair are kept, so a pair is never
// cut, not even where the line runs out of fields (that happens at a blank).
int32_t TFieldSplitter::Split(std::u16string_view line) {
  text_.clear();
  start_[0] = 0;
  size_t field = 0;
  size_t p = 0;
  while (p < line.size()) {
    size_t end = p;
    while (end < line.size() && !SteersSplit(line[end])) ++end;
    text_.append(line.substr(p, end - p));
    if (end == line.size()) break;
    const char16_t c = line[end];
    p = end + 1;
    if (c == u'"' || c == u'=') {
      if (c == u'=') text_.push_back(c);  // the quote itself is not part of the text
      AppendRestOfLine(text_, line.substr(p));
      break;
    }
    // Control characters are dropped; a run of blanks ends a field only once.
    if (!IsBlank(c) || text_.size() == start_[field]) continue;
    if (field + 1 == static_cast<size_t>(MaxFields)) break;  // no room: the rest of the line is dropped
    ++field;
    start_[field] = static_cast<uint32_t>(text_.size());
  }
  count_ = static_cast<int32_t>(field + 1);
  start_[field + 1] = static_cast<uint32_t>(text_.size());
  return count_;
}

double TFieldSplitter::Real(int32_t k) const { return TextToFloat(Field(k)); }

int32_t TFieldSplitter::Integer(int32_t k) const { return TextToInt(Field(k)); }

std::u16string_view TFieldSplitter::Field(int32_t k) const {
  if (k < 0 || k >= count_) return {};
  const auto index = static_cast<size_t>(k);
  const uint32_t begin = start_[index];
  return std::u16string_view(text_).substr(begin, start_[index + 1] - begin);
}
