// The conversion: the selected width table applied to the stored elements, and the exchange file
// rewritten as "hd" followed by every element with its new width.
#pragma once

#include <functional>
#include <string>

#include "converter/WidthTables.h"
#include "exchange/JwwGaibu.h"

// Which element kinds take part besides lines, circles and arcs (the four check boxes).
struct TElementKinds {
  bool Points = false;      // points and marks
  bool Dimensions = false;  // the measure lines of dimensions
  bool Solids = false;      // two-corner and "se" solids
  bool AnyColour = false;   // with Solids: also the solids of the arbitrary colour (colour 10)
};

// The status texts shown while the conversion runs.
extern const std::u16string StatusConverting;  // "処理中です"
extern const std::u16string StatusWriting;     // "ファイル生成中です"

// Receives each status text; the window repaints its status line at once.
using StatusReport = std::function<void(const std::u16string& text)>;

// Sets the width of one attribute record from the table; -1 leaves it, and so does a layer group or
// layer outside 0..15 (it has no cell).
void ApplyWidthRule(const TLayerTable& table, TJwwEntAttr& a);

// Applies the table to every element kind that takes part; changes nothing but widths.
void ApplyWidthTable(TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds);

// Applies the table and queues "hd" and every stored element; writes nothing.
void QueueConversion(TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds);

// True when the queue holds a whole conversion: the Escape key stops the queuing of the elements
// and discards the queue, "hd" included.
bool ConversionComplete(const TJGdata& JG);

// The whole conversion of a store that has been read and switched to writing (S_Init): widths, "hd",
// every element, and the exchange file written to exchangeFile. Returns false when the file could
// not be written (the old file then stays as it was), with the reason in error when given.
bool RunGaibuProc(TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds,
                  const std::u16string& exchangeFile, const StatusReport& status,
                  std::string* error = nullptr);
