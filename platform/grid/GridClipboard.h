// The text that spreadsheets (Excel, LibreOffice Calc) put on the clipboard for a block of
// cells, and read back from it, so that the grid's values can go to and come from them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gui {

using GridBlock = std::vector<std::vector<std::u16string>>;  // rows of fields

// Tab between the fields of a row, CR LF after every row (the last one too). A field holding a
// tab, CR, LF or a double quote is written in double quotes with inner quotes doubled. A row
// without fields is an empty line, which reads back as a row of one empty field.
std::u16string FormatGridBlock(const GridBlock& rows);

// The reverse, forgiving whatever a program may have written: CR LF, LF or a lone CR ends a row,
// a quoted field may hold tabs and line breaks, rows keep their own lengths, and no value is
// judged. The rules for half-broken text are given at the definition.
GridBlock ParseGridBlock(std::u16string_view text);

}  // namespace gui
