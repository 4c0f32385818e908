/*
 * Picks the Enter note for the focused place and joins it ahead of the status text.
 */
#include "form/KeysHint.h"

std::u16string KeysHint(TKeysPlace place) {
  switch (place) {
    case TKeysPlace::TabStrip:
    case TKeysPlace::KindBox:
      return u"Enter で ＯＫ";
    case TKeysPlace::Table:
    case TKeysPlace::Comment:
    case TKeysPlace::Button:
    case TKeysPlace::Elsewhere:
      break;
  }
  return {};
}

std::u16string StatusLineText(const std::u16string& keysHint, const std::u16string& text) {
  // An empty part drops the separator too.
  if (keysHint.empty()) return text;
  if (text.empty()) return keysHint;
  return keysHint + u"｜ " + text;
}
