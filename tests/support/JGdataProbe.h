// Gives the tests access to the private working attributes of TJGdata.
#pragma once

#include "exchange/FieldSplitter.h"
#include "exchange/JwwGaibu.h"
#include "platform/rtl/TextFile.h"

// Hands tests references to TJGdata's private working fields, so the same call can set a value
// before a step and read it back afterwards. GetColorNo and GetLtpNo instead forward to the
// object's own methods and return plain values, while Read pushes text through its line parser.
// The probe holds only a reference: the TJGdata object must outlive it, and every change lands in
// that object.
struct TJGdataProbe {
  TJGdata& d;

  bool& FlgLGrp() { return d.w_FlgLGrp; }
  bool& FlgLay() { return d.w_FlgLay; }
  bool& FlgCol() { return d.w_FlgCol; }
  bool& FlgLtp() { return d.w_FlgLtp; }
  bool& FlgWid() { return d.w_FlgWid; }
  bool& FlgMjs() { return d.w_FlgMjs; }
  bool& FlgMbs() { return d.w_FlgMbs; }
  bool& FlgFont() { return d.w_FlgFont; }
  bool& FlgPCol() { return d.w_FlgPCol; }
  bool& FlgSCol() { return d.w_FlgSCol; }
  int32_t& IPNo() { return d.w_IPNo; }
  int32_t& LGrp() { return d.w_LGrp; }
  int32_t& Lay() { return d.w_Lay; }
  int32_t& Col() { return d.w_Col; }
  int32_t& Ltp() { return d.w_Ltp; }
  int32_t& Wid() { return d.w_Wid; }
  int32_t& Mjs() { return d.w_Mjs; }
  double& MjsW() { return d.w_MjsW; }
  double& MjsH() { return d.w_MjsH; }
  double& MjsD() { return d.w_MjsD; }
  int32_t& MjsC() { return d.w_MjsC; }
  int32_t& Mbs() { return d.w_Mbs; }
  std::u16string& Font() { return d.w_Font; }
  int32_t& Attr() { return d.w_Attr; }
  int32_t& CrvNo() { return d.w_CrvNo; }
  bool& CrvFl() { return d.w_CrvFl; }
  bool& DimFl() { return d.w_DimFl; }
  int32_t& PtCol() { return d.w_PtCol; }
  int32_t& SlCol() { return d.w_SlCol; }
  int32_t GetColorNo(int32_t col) { return d.GetColorNo(col); }
  int32_t GetLtpNo(int32_t ltp) { return d.GetLtpNo(ltp); }
  // Reads the lines of text as if they stood in the exchange file (without the file's decoding).
  void Read(std::u16string_view text) {
    // One splitter is reused for all lines of a call; nothing in d is reset here first, so a
    // second Read carries on from the state the first left.
    TFieldSplitter fields;
    rtl::LineCutter lines(text);
    std::u16string_view line;
    while (lines.Next(line)) d.ParseTempLine(line, fields);
  }
};
