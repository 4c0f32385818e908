/*
 * Chooses between a table's comment, passed on untrimmed, and a fixed placeholder.
 */
#include "form/TabHint.h"

#include <algorithm>

namespace {

bool IsBlank(char16_t ch) {
  return ch == u' ' || ch == u'\t' || ch == u'\u3000' || ch == u'\u00A0' || ch == u'\r' ||
         ch == u'\n';
}

}  // namespace

std::u16string TabHintText(const TLayerTable& table) {
  // all_of is true for an empty range, so an empty comment also gets the placeholder.
  if (std::all_of(table.Comment.begin(), table.Comment.end(), IsBlank)) return u"（コメントなし）";
  return table.Comment;
}
