// The tooltip of a table's tab: the tabs show only ① to ⑳, so the comment that names the table
// ("平面図用") is what tells a drafter which tab to pick without clicking through them.
#pragma once

#include <string>

#include "converter/WidthTables.h"

// The table's comment as it is written; 「（コメントなし）」 for a comment that is empty or only
// blanks, so that a hover always answers (an empty tooltip would not show at all, and a drafter
// could not tell a table without a name from a tab that has no tooltip).
std::u16string TabHintText(const TLayerTable& table);
