// Splitting a comma list by the rules of the platform's string lists (quote ", not strict).
// Fields shown in brackets:
//   1,2, 3          -> [1] [2] [3]       (blanks and control units U+0001..U+0020 separate too)
//   a b             -> [a] [b]
//   "x,""y""",z     -> [x,"y"] [z]       (quotes group; two quotes inside stand for one)
//   ,,              -> [] [] []          (a comma at the very end adds one empty field)
//   "open           -> [open]            (a missing closing quote runs to the end)
// Nothing is an error; only running out of memory makes the split fail.
#include "helpers/MyFunc.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace {

bool IsSeparator(char16_t unit) { return unit >= 0x0001 && unit <= 0x0020; }

size_t SkipSeparators(std::u16string_view s, size_t position) {
  while (position < s.size() && IsSeparator(s[position])) ++position;
  return position;
}

// From the opening quote at position to the matching closing one; returns the position after it.
size_t ReadQuotedField(std::u16string_view s, size_t position, std::u16string& field) {
  ++position;
  while (position < s.size()) {
    const char16_t unit = s[position];
    ++position;
    if (unit != u'"') {
      field.push_back(unit);
      continue;
    }
    if (position >= s.size() || s[position] != u'"') return position;
    field.push_back(u'"');
    ++position;
  }
  return position;
}

// Up to the first comma or separator; returns the position where the field ends.
size_t ReadPlainField(std::u16string_view s, size_t position, std::u16string& field) {
  const size_t start = position;
  while (position < s.size() && s[position] != u',' && !IsSeparator(s[position])) ++position;
  field.assign(s.substr(start, position - start));
  return position;
}

// Stores the fields that the caller has room for (up to the high index and the array's size) and
// counts every field.
class FieldSink {
 public:
  FieldSink(std::vector<std::u16string>& fields, int32_t highIndex)
      : fields_(fields), room_(RoomFor(fields, highIndex)) {}

  void Add(const std::u16string& field) {
    if (count_ < room_) fields_[count_] = field;
    ++count_;
  }
  int32_t Count() const {
    return static_cast<int32_t>(std::min<size_t>(count_, std::numeric_limits<int32_t>::max()));
  }

 private:
  static size_t RoomFor(const std::vector<std::u16string>& fields, int32_t highIndex) {
    if (highIndex < 0) return 0;
    return std::min(fields.size(), static_cast<size_t>(highIndex) + 1);
  }

  std::vector<std::u16string>& fields_;
  size_t room_ = 0;
  size_t count_ = 0;
};

}  // namespace

int32_t SplitCommaText(std::u16string_view s, std::vector<std::u16string>& fields,
                       int32_t highIndex) {
  try {
    FieldSink sink(fields, highIndex);
    std::u16string field;
    size_t position = SkipSeparators(s, 0);
    while (position < s.size()) {
      field.clear();
      position = s[position] == u'"' ? ReadQuotedField(s, position, field)
                                     : ReadPlainField(s, position, field);
      sink.Add(field);
      position = SkipSeparators(s, position);
      if (position < s.size() && s[position] == u',') {
        if (position + 1 == s.size()) sink.Add(u"");
        position = SkipSeparators(s, position + 1);
      }
    }
    return sink.Count();
  } catch (const std::bad_alloc&) {
    return -1;
  }
}
