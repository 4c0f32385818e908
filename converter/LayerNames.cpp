/*
 * Tidies the layer group and layer names of a drawing and builds the titles shown for a cell, a
 * group or a layer. The constructor takes the names from the store, cleans and cuts them, and
 * keeps its own copies; the title methods read only these copies. Lengths are counted in
 * characters, not UTF-16 units, so that a cut never splits a surrogate pair.
 */
#include "converter/LayerNames.h"

#include <algorithm>

namespace {

bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\u3000'; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The UTF-16 length of the first `length` characters of text.
size_t UnitsOf(const std::u16string& text, size_t length) {
  // For "A", a surrogate pair and "B" with length 2, the units go 1, then 3: the low surrogate is
  // taken along with its high one.
  size_t units = 0;
  for (size_t characters = 0; units < text.size() && characters < length; ++characters) {
    ++units;
    if (units < text.size() && IsLowSurrogate(text[units])) ++units;
  }
  return units;
}

// A pair counts once, because its low half is left out.
size_t CharactersOf(const std::u16string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(),
                                           [](char16_t c) { return !IsLowSurrogate(c); }));
}

std::u16string Trimmed(const std::u16string& text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
  // In a text of blanks only, first stands at the end and last at the beginning, so the order must
  // be tested before a string is made of them.
  return first < last ? std::u16string(first, last) : std::u16string();
}

// The name at index, or no name where the file gave none.
std::u16string_view NameAt(const std::vector<std::u16string>& names, size_t index) {
  const std::u16string* name = UsedAt(names, index);
  return name ? std::u16string_view(*name) : std::u16string_view();
}

}  // namespace

std::u16string WholeLayerName(std::u16string_view name) {
  std::u16string text;
  for (char16_t c : name) {
    // Control characters go before the trimming, so a blank that stood behind one at either end is
    // trimmed too. They leave no gap: a tab between "a" and "b" gives "ab".
    if (!IsControl(c)) text += c;
  }
  return Trimmed(text);
}

// Trimmed again after the cut, which may end on a blank inside the name.
std::u16string ShownLayerName(std::u16string_view name) {
  const std::u16string text = WholeLayerName(name);
  return Trimmed(text.substr(0, UnitsOf(text, ShownNameLength)));
}

std::u16string ShortenedName(const std::u16string& name, size_t length) {
  if (CharactersOf(name) <= length) return name;
  std::u16string shortened = name.substr(0, UnitsOf(name, length));
  shortened += u'…';
  return shortened;
}

TLayerNames::TLayerNames(const TJGdata& JG) {
  for (size_t g = 0; g < groups_.size(); ++g) groups_[g] = ShownLayerName(NameAt(JG.LGrpName, g));
  for (size_t c = 0; c < layers_.size(); ++c) layers_[c] = ShownLayerName(NameAt(JG.LayName, c));
  const auto named = [](const std::u16string& name) { return !name.empty(); };
  any_ = std::any_of(groups_.begin(), groups_.end(), named) ||
         std::any_of(layers_.begin(), layers_.end(), named);
}

const std::u16string& TLayerNames::Group(int32_t group) const {
  // The result is a reference, so the empty name must outlive the call.
  static const std::u16string none;
  return IsLayerNumber(group) ? groups_[static_cast<size_t>(group)] : none;
}

const std::u16string& TLayerNames::Layer(size_t cell) const {
  static const std::u16string none;
  return cell < layers_.size() ? layers_[cell] : none;
}

std::u16string TLayerNames::CellTitle(TLayerCell cell, size_t nameLength) const {
  if (!cell.InTable()) return CellName(cell);
  const std::u16string& group = groups_[static_cast<size_t>(cell.Group)];
  const std::u16string& layer = layers_[cell.Index()];
  // Without this the title of a cell with no names would read "G1 / L3" instead of "G1 L3".
  if (group.empty() && layer.empty()) return CellName(cell);
  // Appended piece by piece: GCC 12 warns falsely about literal + string.
  std::u16string title = u"G";
  title += HexText(cell.Group);
  if (!group.empty()) {
    title += u' ';
    title += ShortenedName(group, nameLength);
  }
  title += u" / L";
  title += HexText(cell.Layer);
  if (!layer.empty()) {
    title += u' ';
    title += ShortenedName(layer, nameLength);
  }
  return title;
}

size_t TLayerNames::LongestName(TLayerCell cell) const {
  if (!cell.InTable()) return 0;
  return std::max(CharactersOf(groups_[static_cast<size_t>(cell.Group)]),
                  CharactersOf(layers_[cell.Index()]));
}

std::u16string TLayerNames::GroupTitle(int32_t group) const {
  const std::u16string& name = Group(group);
  // Group gives an empty name for a number out of range, so this test covers that case as well.
  if (name.empty()) return {};
  std::u16string title = u"G";  // appended piece by piece: GCC 12 warns falsely about literal + string
  title += HexText(group);
  title += u' ';
  title += name;
  return title;
}

std::u16string TLayerNames::LayerTitle(int32_t layer) const {
  std::u16string title;
  if (layer < 0 || layer >= LayerSide) return title;
  for (int32_t group = 0; group < LayerSide; ++group) {
    const TLayerCell cell{group, layer};
    const std::u16string& name = layers_[cell.Index()];
    if (name.empty()) continue;
    // The break goes before each line but the first, so the title never ends in an empty line.
    if (!title.empty()) title += u"\r\n";
    title += CellName(cell);
    title += u' ';
    title += name;
  }
  return title;
}
