// The drawing exchange: TJGdata holds the drawing that the host hands over in its exchange file
// (JWC_TEMP.TXT), reads that file, queues the commands that redraw the elements, and writes the
// queue back as the file the host reads when the tool ends.
//
// The store is built in phases: OpenTempFile fills it once, S_Init switches the working
// attributes from reading to writing, the S_ commands queue lines, SaveTempFile writes them.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/JwwLimits.h"
#include "helpers/MyFunc.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileError.h"

// Attributes common to every element.
struct TJwwEntAttr {
  int32_t IPNo = 0;  // element number from an "hhp" line before the element
  int32_t LGrp = 0;  // layer group 0..15
  int32_t Lay = 0;   // layer 0..15 within the group
  int32_t Col = 0;   // colour number (10: the arbitrary colour)
  int32_t Ltp = 0;   // line-type number
  int32_t Wid = 0;   // line width
  int32_t Attr = 0;  // attribute marks: 1, 2, 4, 8, 16 for "z1" to "z5"

  bool operator==(const TJwwEntAttr&) const = default;
};

struct TJwwEntLine {  // kind 1
  TJwwEntAttr att;
  int32_t CrvNo = 0;  // curve group, 0 when none
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  bool operator==(const TJwwEntLine&) const = default;
};

struct TJwwEntCircle {  // kind 2
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0;

  bool operator==(const TJwwEntCircle&) const = default;
};

struct TJwwEntArc {  // kind 3; sa, ea, he, ka are carried unchanged
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0, sa = 0, ea = 0, he = 0, ka = 0;

  bool operator==(const TJwwEntArc&) const = default;
};

struct TJwwEntText {  // kind 4
  TJwwEntAttr att;   // att.Col holds the text colour
  int32_t no = 0;    // text kind 0..9 from the keyword
  int32_t cc = 0;    // the "cc" value
  int32_t cn = 0;    // text style: 1..10 a row of Mojisyu, anything else free size
  double mw = 0, mh = 0, md = 0;  // character width, height, spacing
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::u16string fo;  // font name
  std::u16string st;  // the text

  bool operator==(const TJwwEntText&) const = default;
};

struct TJwwEntPnt {  // kind 5
  TJwwEntAttr att;
  double px = 0, py = 0;

  bool operator==(const TJwwEntPnt&) const = default;
};

struct TJwwEntMark {  // kind 6
  TJwwEntAttr att;
  double px = 0, py = 0, bai = 0, ang = 0;
  int32_t cod = 0;  // mark code

  bool operator==(const TJwwEntMark&) const = default;
};

struct TJwwEntDim {  // kind 7
  TJwwEntAttr att;  // the dimension as a whole
  TJwwEntLine lin;  // the measure line, with its own attributes
  TJwwEntText txt;  // the dimension text, with its own attributes

  bool operator==(const TJwwEntDim&) const = default;
};

struct TJwwEntBlk {  // kind 8
  TJwwEntAttr att;
  double px = 0, py = 0;
  std::u16string nam;  // block name

  bool operator==(const TJwwEntBlk&) const = default;
};

struct TJwwEntSld2 {  // kind 9
  TJwwEntAttr att;
  int32_t Color = 0;  // solid colour value (red + 256 green + 65536 blue)
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  bool operator==(const TJwwEntSld2&) const = default;
};

struct TJwwEntSld3 {  // kind 10
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;

  bool operator==(const TJwwEntSld3&) const = default;
};

struct TJwwEntSld4 {  // kind 11
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;

  bool operator==(const TJwwEntSld4&) const = default;
};

struct TJwwEntSldC {  // kinds 12 ("sc") and 13 ("se")
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
  int32_t fl = 0;

  bool operator==(const TJwwEntSldC&) const = default;
};

struct TJwwEntSldD {  // kinds 14 ("so") and 15 ("sg")
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0, ri = 0;

  bool operator==(const TJwwEntSldD&) const = default;
};

struct TJwwPLine {  // one queued polyline segment
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  bool operator==(const TJwwPLine&) const = default;
};

struct TJwwIndPoint {  // a numbered point that the host passes
  bool flg = false;
  double x = 0, y = 0;
  int32_t sta = 0;  // 0..4: which marker its key carried

  bool operator==(const TJwwIndPoint&) const = default;
};

struct TJwwEntNo {  // one entry of the element order list
  int32_t yn = 0;  // kind code 1..15
  int32_t no = 0;  // index in the array of that kind

  bool operator==(const TJwwEntNo&) const = default;
};

struct TJwwMojisyu {  // one text-style row
  double MjsW = 0, MjsH = 0, MjsD = 0;
  int32_t MjsC = 0;

  bool operator==(const TJwwMojisyu&) const = default;
};

// Kind codes of the element order list.
enum TJwwKind : int32_t {
  kindLine = 1, kindCircle = 2, kindArc = 3, kindText = 4, kindPoint = 5, kindMark = 6,
  kindDim = 7, kindBlock = 8, kindSolid2 = 9, kindSolid3 = 10, kindSolid4 = 11,
  kindSolidC = 12, kindSolidE = 13, kindSolidO = 14, kindSolidG = 15
};

// The overrides of S_EntAll and S_EntAllp, by name (a1 .. a8 in their order). -1 keeps each
// element's own value; a layer group or layer outside 0..15 keeps it too. Any other value is
// handed to the attribute command, which applies its own limits.
struct TEntOverrides {
  int32_t LGrp = -1;        // a1: layer group, all kinds
  int32_t Lay = -1;         // a2: layer, all kinds
  int32_t Col = -1;         // a3: line colour; point colour of points and marks; solid colour
  int32_t Ltp = -1;         // a4: line type of segments, circles, arcs, dimension lines
  int32_t Wid = -1;         // a5: width of the kinds that carry one
  int32_t TextColour = -1;  // a6: text colour (the text then goes out in the free form)
  int32_t Mbs = -1;         // a7: the texts' "cc" value
  int32_t SolidColour = 0;  // a8: colour value of every solid, read only when Col is 10
};

// The curve groups as the write-back that keeps them (S_EntAllCurves) writes them: each group's
// drawable segments in their order, written at the place of the first of them in the order list.
struct TJwwCurvePlan {
  struct Group {
    size_t Place = 0;  // the position in EntNo of the group's first drawable segment
    size_t First = 0;  // its segments are Lines[First] .. Lines[End - 1]
    size_t End = 0;
  };
  std::vector<int32_t> Lines;  // indexes in EntLine, group by group
  std::vector<Group> Groups;   // in the order of their places
};

// The command queue: the lines already encoded as the file will hold them, each followed by CR LF,
// one after the other in one buffer (after the UTF-8 mark when the queue is in UTF-8). A million
// queued lines are then one allocation the size of the file, written as they are. A line with
// characters beyond ASCII is also kept as it was given, so that reading the queue gives back every
// line unchanged, whatever the code page could hold. q[i] gives line i; the lines are numbered
// from 0 and there are size() of them.
class TJwwQueue {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::u16string;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::u16string;
    Iterator(const TJwwQueue* queue, size_t index) : queue_(queue), index_(index) {}
    std::u16string operator*() const { return (*queue_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    Iterator operator+(difference_type n) const {
      return Iterator(queue_, index_ + static_cast<size_t>(n));
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    const TJwwQueue* queue_;
    size_t index_;
  };

  // Appends a line, in UTF-8 or in the ANSI code page as the queue's first line chose.
  void Push(std::u16string_view line, bool utf8);
  // Makes room for about this many more lines and bytes; room never used is never touched.
  void Reserve(size_t lines, size_t bytes);
  // Keeps the first count lines.
  void Truncate(size_t count);
  // Empties the queue and gives its memory back.
  void Release();
  std::u16string operator[](size_t index) const;
  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, size()); }
  bool Utf8() const { return utf8_; }
  // The file's bytes for the first count lines (count <= size()), mark included.
  std::string_view Bytes(size_t count) const;

 private:
  std::string bytes_;
  std::vector<size_t> ends_;  // where each line's CR LF ends in bytes_
  std::vector<std::pair<size_t, std::u16string>> wide_;  // the lines beyond ASCII, by number
  bool utf8_ = false;
};

// The valid part of an element array (or of the order list): its first count entries,
// never more than the array holds, none for a count below 1. Every loop over elements goes
// through it, so that a count and an index cannot disagree.
template <class T>
std::span<const T> Used(const std::vector<T>& array, int32_t count) {
  const size_t n = count > 0 ? std::min(static_cast<size_t>(count), array.size()) : 0;
  return std::span<const T>(array.data(), n);
}
template <class T>
std::span<T> Used(std::vector<T>& array, int32_t count) {
  const size_t n = count > 0 ? std::min(static_cast<size_t>(count), array.size()) : 0;
  return std::span<T>(array.data(), n);
}

// The entry at index of an array or of a valid part (Used(array, count)), or nullptr when index
// is outside it: the one bounds-checked way to a single entry, as an order-list number or a layer
// read from the file may name any index.
template <class Entries, std::integral Index>
auto* UsedAt(Entries&& entries, Index index) {
  const bool inside = std::cmp_greater_equal(index, 0) && std::cmp_less(index, std::size(entries));
  return inside ? &entries[static_cast<size_t>(index)] : nullptr;
}

// The font that the host assumes before any font line: "<ＭＳ ゴシック>".
extern const std::u16string DefaultJwwFont;

// The defaults of a store, stated once: the members below are declared with them, DataInit and
// S_Init set them back to them.
namespace JwwDefaults {
inline constexpr double SheetWidth = 1189.0, SheetHeight = 841.0;  // A0
inline constexpr double GroupScale = 1.0;
inline constexpr TJwwMojisyu StyleRow{3.0, 3.0, 0.0, 2};  // each of the rows 1..10
// The attributes in force where nothing has set them: before the host's first line, at the start
// of the writing phase, and as the first-seen values of a file that has none.
inline constexpr int32_t LGrp = 0, Lay = 0, Col = 1, Ltp = 1, Wid = 0, Mjs = 1;
inline constexpr double MjsW = 2.0, MjsH = 2.0, MjsD = 0.0;
inline constexpr int32_t MjsC = 1, Mbs = 0, PtCol = 1, SlCol = 0;
}  // namespace JwwDefaults

// Which members the two programs use, and which exist for other callers.
//
// k805.exe and k805-batch use the reader (OpenTempText), S_Init, SendMem (for "hd"), S_EntAll (every
// override -1, a8 0) or, when the drafter keeps curve groups, S_EntAllCurves (no override, and
// PlanCurveGroups and CurveGroupBreaks to count the groups) with the attribute and element
// commands they call, StopJwwGaibu (Escape),
// SaveTempFile, the element arrays with their counts and the order list (the widths are set and
// counted there), MojiCode, and t_Mem / t_MemN (to see that the queue holds a whole conversion).
// The write-back also reads Zusun, WidF, the text-style rows and the first-seen values; the picture
// of the result (k805-batch --svg) reads LGrpScale, Zusun and GetColorDisp.
//
// Kept for other callers, and tested as such, but used by neither program: the adders (A_LGrp ..
// A_SolidG, aCol, aSCol), S_EntAllp (curve groups as polyline blocks), S_Comment,
// S_Area, the polyline list (S_PLineSet, S_PLineReset, S_PLine), the mode-1 number mappings of the
// attribute commands, OpenTempFile, CopyEntAttr, the other header values (Jikukaku, ZumenFile,
// the sheet size, RGB, the area), the layer names and states, and the numbered points.

namespace rtl {
class ByteLineCutter;
class FileReader;
}  // namespace rtl

struct TJGdataProbe;  // lets the tests look at the working attributes
class TFieldSplitter;

class TJGdata {
 public:
  TJGdata();
  virtual ~TJGdata();
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  void DataInit();
  void DataFree();
  void StopJwwGaibu();
  void SetEntNo(int32_t a_yn, int32_t a_no);
  void SetEntAttr(TJwwEntAttr& at);
  // Reads the exchange file into the store. The result is false on every path (as callers expect);
  // when the file is missing or cannot be opened, error says why and the store keeps its
  // defaults; when reading fails partway, error says why and the store keeps what was read. The
  // form without error is the same read, for callers that do not ask why.
  bool OpenTempFile(const std::u16string& fn, rtl::FileError& error);
  bool OpenTempFile(const std::u16string& fn);
  // Reads the exchange file's text, already loaded and decoded, as OpenTempFile does after loading
  // it: MojiCode says whether the file came as UTF-8.
  void OpenTempText(std::u16string_view text, rtl::TextEncoding encoding);
  // The same from the file's bytes as read, which are decoded a piece at a time: the drawing is
  // never held as UTF-16 beside its bytes.
  void OpenTempBytes(std::string_view bytes);
  // The same from a file opened for reading, read from its start in blocks: the drawing is never
  // held whole as bytes either. It is read twice, first to count its lines so that the arrays are
  // made big enough at once. False, with error set, when reading fails; what was read so far then
  // stays in the store.
  bool OpenTempReader(rtl::FileReader& file, rtl::FileError& error);
  void OpenTempLines(rtl::ByteLineCutter& lines, size_t lineFeeds);
  // Writes the queue to fn, replacing the file atomically. Returns true when the file was written;
  // on failure the old file stays as it was and error says why (its kind tells a held or read-only
  // file); after a success error has no kind. The form without error is the same write.
  bool SaveTempFile(const std::u16string& fn, rtl::FileError& error);
  bool SaveTempFile(const std::u16string& fn);
  int32_t GetColorDisp(int32_t col) const;
  void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);
  // The width a stored or given width stands for: -1 is the first-seen width, anything outside
  // 0..30000 is 0. The write-back writes it and the adders store it.
  int32_t NormaliseWid(int32_t wid) const;
  // What the other attributes stand for, the same for the adders' setters and the commands:
  // a "cc" value outside 0..8 is 0; a font "" or "<>" is the first-seen font; a solid colour
  // outside 0..0xFFFFFF is 0, and so is a red, green or blue component outside 0..255; of the
  // marks z1 to z5 (bits 1, 2, 4, 8, 16) z4 is dropped beside z5, which the host knows only alone.
  static int32_t NormaliseMbs(int32_t mbs);
  const std::u16string& NormaliseFont(const std::u16string& fnt) const;
  static int32_t NormaliseSolidColour(int32_t col);
  static int32_t SolidColourOf(int32_t r, int32_t g, int32_t b);
  static int32_t NormaliseMarks(int32_t att);
  // The width the write-back gives an element of stored width wid, or -1 when it writes no width
  // at all (the host's file had no "lw" line, so the host keeps the width it has).
  int32_t WrittenWid(int32_t wid) const { return WidF ? NormaliseWid(wid) : -1; }

  // The queue and its framing commands.
  void S_Init();
  void SendMem(const std::u16string& s);
  void SendMem(std::u16string&& s);
  void S_Comment(const std::u16string& s);
  void S_Area();

  // Attribute commands: each queues its line only when forced or when the value changes.
  void S_LGrp(int32_t lgrp);
  void S_Lay(int32_t lay);
  void S_Col(int32_t col, int32_t mode);
  void S_Ltp(int32_t ltp, int32_t mode);
  void S_Wid(int32_t wid);
  void S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void S_Mbs(int32_t mbs);
  void S_Font(const std::u16string& fnt);
  void S_PCol(int32_t col, int32_t mode);
  void S_SCol(int32_t col);
  void S_SColRGB(int32_t r, int32_t g, int32_t b);
  void S_Attr(int32_t att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5);

  // Element commands: each queues the line(s) of one element, or nothing for degenerate geometry.
  void S_Line(double x1, double y1, double x2, double y2);
  void S_PLineStart();
  void S_PLineEnd();
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_PLineReset();
  void S_PLine();
  void S_Ten(double x, double y);
  void S_Mark(double x, double y, double bai, double ang, int32_t cod);
  void S_Circle(double x, double y, double r);
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  void S_Text(int32_t no, double x1, double y1, double x2, double y2, const std::u16string& m);
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // Asked before every hundredth element of S_EntAll and S_EntAllp (and before each curve group
  // of S_EntAllp's second pass); true stops the conversion there (StopJwwGaibu). By default the
  // Escape key wherever it is pressed; the program that runs the conversion sets its own.
  using TStopProbe = bool (*)();
  TStopProbe StopProbe = EscapePressed;

  // Every stored element (blocks excepted) with its attribute commands; -1 keeps an attribute.
  void S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                int32_t a8);
  // The same, with the segments of each curve group written together as one polyline block.
  void S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                 int32_t a8);

  // The same, except that each curve group is written whole at the place of its first drawable
  // segment, in the form the host writes one: the first segment's attribute lines, "pl", the
  // segments with no line between them, and then an attribute line ("lg", "ly", "lc", "lt" or
  // "lw"; the group's "ly" line again when what follows begins otherwise), never "#". A segment
  // whose written attributes differ from the one before it, or that carries marks, starts a group
  // of its own.
  void S_EntAllCurves(const TEntOverrides& o = {});
  // The curve groups of the store, and whether the segment after before, with the attributes
  // next, starts a group of its own in S_EntAllCurves (both with the overrides o applied).
  TJwwCurvePlan PlanCurveGroups() const;
  bool CurveGroupBreaks(const TJwwEntAttr& before, const TJwwEntAttr& next,
                        const TEntOverrides& o) const;

  // Attribute setters for the adders.
  void A_LGrp(int32_t lgrp);
  void A_Lay(int32_t lay);
  void A_Col(int32_t col, int32_t mode);
  void A_Ltp(int32_t ltp, int32_t mode);
  void A_Wid(int32_t wid);
  void A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void A_Mbs(int32_t mbs);
  void A_Font(const std::u16string& fnt);
  void A_PCol(int32_t col, int32_t mode);
  void A_SCol(int32_t col);
  void A_SColRGB(int32_t r, int32_t g, int32_t b);
  void A_Attr(int32_t att);

  // Element adders: append one element built from the working attributes, or from at.
  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Ten(double ax, double ay);
  void A_Ten(const TJwwEntAttr& at, double ax, double ay);
  void A_Mark(double ax, double ay, double abai, double aang, int32_t acod);
  void A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang, int32_t acod);
  void A_Circle(double ax, double ay, double ar);
  void A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar);
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea,
             double ah, double aka);
  void A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2, const std::u16string& am);
  void A_Text(const TJwwEntAttr& at, int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1,
             double ty1, double tx2, double ty2, const std::u16string& m);
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                double ay4);
  void A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3, double ax4, double ay4);
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  void A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, int32_t acod);
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  void A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, int32_t acod);
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);

  // Header values.
  bool MojiCode = false;  // the file was read as UTF-8; it is written back as UTF-8
  double Jikukaku = 0;
  std::u16string ZumenFile;
  std::array<double, JwwLayerCount> LGrpScale{};
  double ZumenXsize = JwwDefaults::SheetWidth, ZumenYsize = JwwDefaults::SheetHeight;
  std::array<TJwwMojisyu, JwwStyleRows + 1> Mojisyu{};  // rows 1..10; row 0 unused
  std::array<int32_t, 356> RGB{};
  bool Zusun = false;
  double AreaX1 = 0, AreaY1 = 0, AreaX2 = 0, AreaY2 = 0;

  // First-seen values.
  int32_t CurLGrp = JwwDefaults::LGrp, CurLay = JwwDefaults::Lay, CurCol = JwwDefaults::Col,
          CurLtp = JwwDefaults::Ltp, CurWid = JwwDefaults::Wid, CurMjs = JwwDefaults::Mjs;
  double CurMjsW = JwwDefaults::MjsW, CurMjsH = JwwDefaults::MjsH, CurMjsD = JwwDefaults::MjsD;
  int32_t CurMjsC = JwwDefaults::MjsC;
  std::u16string CurFont;

  // Numbered points, entries 1..99.
  std::vector<TJwwIndPoint> IPoints;
  int32_t IPointN = 0;

  bool WidF = false;  // the host's file had a line-width line

  // Layer tables; a layer is addressed by its cell, group * 16 + layer (LayerCell).
  std::vector<int32_t> LGrpStat;
  std::vector<std::u16string> LGrpName;
  std::vector<int32_t> LayStat;
  std::vector<std::u16string> LayName;

  // Element order and elements. Only entries 0..count-1 are valid; the arrays grow in blocks of
  // 1000 entries.
  int32_t EntN = 0;
  std::vector<TJwwEntNo> EntNo;
  int32_t EntLineN = 0;
  std::vector<TJwwEntLine> EntLine;
  TJwwEntLine EntSunLine;  // the dimension line waiting for its text
  int32_t EntCircN = 0;
  std::vector<TJwwEntCircle> EntCirc;
  int32_t EntArcN = 0;
  std::vector<TJwwEntArc> EntArc;
  int32_t EntTextN = 0;
  std::vector<TJwwEntText> EntText;
  int32_t EntPntN = 0;
  std::vector<TJwwEntPnt> EntPnt;
  int32_t EntMarkN = 0;
  std::vector<TJwwEntMark> EntMark;
  int32_t EntDimN = 0;
  std::vector<TJwwEntDim> EntDim;
  int32_t EntBlkN = 0;
  std::vector<TJwwEntBlk> EntBlk;
  int32_t EntSld2N = 0;
  std::vector<TJwwEntSld2> EntSld2;
  int32_t EntSld3N = 0;
  std::vector<TJwwEntSld3> EntSld3;
  int32_t EntSld4N = 0;
  std::vector<TJwwEntSld4> EntSld4;
  int32_t EntSldCN = 0;
  std::vector<TJwwEntSldC> EntSldC;
  int32_t EntSldEN = 0;
  std::vector<TJwwEntSldC> EntSldE;
  int32_t EntSldON = 0;
  std::vector<TJwwEntSldD> EntSldO;
  int32_t EntSldGN = 0;
  std::vector<TJwwEntSldD> EntSldG;

  // Output queue and polyline list.
  int32_t t_MemN = 0;
  TJwwQueue t_Mem;
  int32_t t_PLineN = 0;
  std::vector<TJwwPLine> t_PLine;

  int32_t aCol = 0, aSCol = 0;  // display colours kept by the adders

 private:
  friend struct TJGdataProbe;

  void DataFreeElements();
  void ParseTempLine(std::u16string_view line, TFieldSplitter& fields);
  void ReserveElements(size_t lines);
  // The line reader's rules, grouped by keyword: drawing state in JwwReader.cpp, elements in
  // JwwReaderElements.cpp. Each Read...Line returns false when the line is not its own.
  void ReadLines(std::u16string_view text);
  bool ReadStateLine(const TFieldSplitter& f);
  bool ReadElementNumber(std::u16string_view f0);
  bool ReadLayerLine(const TFieldSplitter& f);
  bool ReadAttributeLine(const TFieldSplitter& f);
  void ReadLayerGroup(const TFieldSplitter& f);
  void ReadLayer(const TFieldSplitter& f);
  void ReadColour(const TFieldSplitter& f);
  bool ReadTextStyleLine(const TFieldSplitter& f);
  void ReadFont(std::u16string_view font);
  void ReadTextStyle(const TFieldSplitter& f);
  bool ReadBracketLine(std::u16string_view f0);
  bool ReadElementLine(const TFieldSplitter& f);
  void EndElement();
  bool ReadCircleLine(const TFieldSplitter& f);
  bool ReadTextLine(const TFieldSplitter& f, int32_t no);
  void FillText(TJwwEntText& t, int32_t no, const TFieldSplitter& f);
  bool ReadPointLine(const TFieldSplitter& f);
  bool ReadBlockLine(const TFieldSplitter& f);
  bool ReadSolidLine(const TFieldSplitter& f);
  bool ReadArcSolidLine(const TFieldSplitter& f);
  void ReadSegmentLine(const TFieldSplitter& f);
  bool ReadPlainSegmentLine(std::u16string_view line);
  void StoreSegment(double x1, double y1, double x2, double y2);
  int32_t GetColorNo(int32_t col);
  void NormaliseStyle(int32_t& mjs, double& mw, double& mh, double& md, int32_t& col,
                      int32_t mode);
  int32_t GetLtpNo(int32_t ltp);

  // Fills a new text (or the text part of a dimension) from the working text attributes.
  void SetEntText(TJwwEntText& t, int32_t no, double x1, double y1, double x2, double y2,
                  const std::u16string& st);
  // Writes the order-list entry of kind yn, index no, through its per-kind writer; other kinds
  // queue nothing.
  void S_EntOne(int32_t yn, int32_t no, const TEntOverrides& o);

  // Per-kind writers of S_EntAll and S_EntAllp; each reads the overrides that apply to its kind.
  void S_EntSegment(const TJwwEntLine& e, const TEntOverrides& o, int32_t* openBlock);
  // The layer and line-style lines of a segment (not its marks).
  void S_EntLineStyle(const TJwwEntAttr& at, const TEntOverrides& o);
  // S_EntAllCurves: one curve group, and the line that must end the group written last before
  // whatever was queued after it (at the queue's position openAt, npos when none is open).
  void S_EntCurveGroup(const TJwwCurvePlan& plan, const TJwwCurvePlan::Group& group,
                       const TEntOverrides& o, size_t& openAt);
  void EndCurveGroup(size_t& openAt);
  void S_EntLine(int32_t i, const TEntOverrides& o);
  void S_EntLineCrv(int32_t i, bool lastOfGroup, int32_t& openBlock, const TEntOverrides& o);
  void S_EntCirc(int32_t i, const TEntOverrides& o);
  void S_EntArc(int32_t i, const TEntOverrides& o);
  void S_EntText(int32_t i, const TEntOverrides& o);
  void S_EntPnt(int32_t i, const TEntOverrides& o);
  void S_EntMark(int32_t i, const TEntOverrides& o);
  void S_EntDim(int32_t i, const TEntOverrides& o);
  void S_EntSld2(int32_t i, const TEntOverrides& o);
  void S_EntSld3(int32_t i, const TEntOverrides& o);
  void S_EntSld4(int32_t i, const TEntOverrides& o);
  void S_EntSldC(int32_t i, const TEntOverrides& o);
  void S_EntSldE(int32_t i, const TEntOverrides& o);
  void S_EntSldO(int32_t i, const TEntOverrides& o);
  void S_EntSldG(int32_t i, const TEntOverrides& o);

  // Working-attribute flags: while reading, "no value seen yet"; while writing, "not written yet".
  bool w_FlgLGrp = true, w_FlgLay = true, w_FlgCol = true, w_FlgLtp = true, w_FlgWid = true,
       w_FlgMjs = true, w_FlgMbs = true, w_FlgFont = true, w_FlgPCol = true, w_FlgSCol = true;
  // Working attributes: while reading, the values in force; while writing, the last written.
  int32_t w_IPNo = 0, w_LGrp = JwwDefaults::LGrp, w_Lay = JwwDefaults::Lay,
          w_Col = JwwDefaults::Col, w_Ltp = JwwDefaults::Ltp, w_Wid = JwwDefaults::Wid,
          w_Mjs = JwwDefaults::Mjs;
  double w_MjsW = JwwDefaults::MjsW, w_MjsH = JwwDefaults::MjsH, w_MjsD = JwwDefaults::MjsD;
  int32_t w_MjsC = JwwDefaults::MjsC, w_Mbs = JwwDefaults::Mbs;
  std::u16string w_Font = DefaultJwwFont;
  int32_t w_Attr = 0, w_CrvNo = 0;
  bool w_CrvFl = false, w_DimFl = false;
  int32_t w_PtCol = JwwDefaults::PtCol, w_SlCol = JwwDefaults::SlCol;
};
