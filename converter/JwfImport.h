// The widths of a host's environment file (".jwf"), read from its "LAYWID_" lines, one per layer
// group:
//
//   LAYWID_0=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16     group 0, layers 0..F
//   LAYWID_a=5                                           group A: layer 0 gets "5", the rest empty
//
// Every other line, and every "LAYWID_" line without a hexadecimal group digit or without "=", is
// skipped without a word. A later line for the same group fills its row again; fields after the
// sixteenth are ignored.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "converter/WidthTables.h"

struct TJwfLayWid {
  // The field texts as the file has them, cell by cell (TLayerCell::Index); empty where no line
  // gave one (a group no line names, a short line).
  std::array<std::u16string, LayerTableCells> Texts;
  std::array<bool, 16> Named{};  // per group: a valid line named it
};

TJwfLayWid ReadJwfLayWid(const std::vector<std::u16string>& lines);

// The widths the texts stand for in a table: read as integers, so an empty field or one that is
// not a number is 0, and -2 or 30001 is -1 ("leave it"), as the host's files mean them.
TLayerTable JwfWidths(const TJwfLayWid& read);

// The groups that no line named, as the headers show them, with runs of three or more written as
// a range: "2, 4〜F". Empty when every group was named.
std::u16string UnnamedGroups(const TJwfLayWid& read);
