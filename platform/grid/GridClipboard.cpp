// The spreadsheets' clipboard text. A block of two rows reads
//
//   25<TAB>-1<TAB>"two<LF>lines"<CR><LF>
//   7<TAB><TAB>"say ""hi"""<CR><LF>
//
// Reading forgives everything and judges no value (that is the caller's business):
// - CR LF, LF and a lone CR each end a row; a line break at the very end ends the last row and
//   adds none, so an empty text gives no rows. Every line break ends a row, so a second line
//   break at the end gives a last row of one empty field, as an empty line anywhere does.
// - A field that begins with a double quote runs to the matching closing quote ("" inside is one
//   quote) and may hold tabs and line breaks; an unclosed quote runs to the end of the text.
//   Text after the closing quote, up to the next tab or line break, is appended as it stands.
// - Rows keep their own lengths, blank fields are empty texts, and every other character,
//   NUL included, is kept as it is.
#include "platform/grid/GridClipboard.h"

#include <utility>

namespace gui {
namespace {

bool NeedsQuotes(std::u16string_view field) {
  return field.find_first_of(u"\t\r\n\"") != std::u16string_view::npos;
}

void AppendField(std::u16string& out, std::u16string_view field) {
  if (!NeedsQuotes(field)) {
    out += field;
    return;
  }
  out += u'"';
  for (char16_t ch : field) {
    if (ch == u'"') out += u'"';
    out += ch;
  }
  out += u'"';
}

class BlockParser {
 public:
  explicit BlockParser(std::u16string_view text) : text_(text) {}

  GridBlock Run() {
    while (at_ < text_.size()) Step();
    if (rowOpen_) EndRow();
    return std::move(rows_);
  }

 private:
  void Step() {
    const char16_t ch = text_[at_];
    if (fieldStart_ && ch == u'"') return ReadQuoted();
    ++at_;
    if (ch == u'\t') return EndField();
    if (ch == u'\r' || ch == u'\n') {
      if (ch == u'\r' && at_ < text_.size() && text_[at_] == u'\n') ++at_;
      return EndRow();
    }
    field_ += ch;
    fieldStart_ = false;
    rowOpen_ = true;
  }

  // From the opening quote to just past the closing one, or to the end when there is none.
  void ReadQuoted() {
    fieldStart_ = false;
    rowOpen_ = true;
    for (++at_; at_ < text_.size(); ++at_) {
      if (text_[at_] != u'"') {
        field_ += text_[at_];
      } else if (at_ + 1 < text_.size() && text_[at_ + 1] == u'"') {
        field_ += u'"';
        ++at_;
      } else {
        ++at_;
        return;
      }
    }
  }

  void EndField() {
    row_.push_back(std::move(field_));
    field_.clear();
    fieldStart_ = true;
    rowOpen_ = true;
  }

  void EndRow() {
    EndField();
    rows_.push_back(std::move(row_));
    row_.clear();
    rowOpen_ = false;
  }

  std::u16string_view text_;
  size_t at_ = 0;
  GridBlock rows_;
  std::vector<std::u16string> row_;
  std::u16string field_;
  bool fieldStart_ = true;  // nothing of the current field read yet
  bool rowOpen_ = false;    // something of the current row read since the last line break
};

}  // namespace

std::u16string FormatGridBlock(const GridBlock& rows) {
  std::u16string out;
  for (const std::vector<std::u16string>& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += u'\t';
      AppendField(out, row[i]);
    }
    out += u"\r\n";
  }
  return out;
}

GridBlock ParseGridBlock(std::u16string_view text) { return BlockParser(text).Run(); }

}  // namespace gui
