// Reading the exchange file with a verdict. The file is read from its start in blocks, never held
// whole: the strict check reads until the first line that is the host's, then the forgiving reader
// reads it all, decoding a piece at a time as it goes.
#include "exchange/ExchangeFile.h"

#include "exchange/ExchangeFileCheck.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/TextFile.h"

TExchangeRead ReadExchangeFile(TJGdata& JG, const std::u16string& path) {
  JG.MojiCode = false;  // as OpenTempFile leaves it when nothing is read
  TExchangeRead read;
  const bool ran = rtl::CatchOutOfMemory(rtl::FileOperation::Read, path, read.error, [&] {
    rtl::FileReader file;
    if (!file.Open(path, read.error)) {
      read.state = read.error.kind == rtl::FileErrorKind::NotFound ? TExchangeState::Missing
                                                                   : TExchangeState::Unreadable;
      return true;
    }
    bool looksLike = false;
    {
      rtl::FileBlocks blocks(file);
      rtl::ByteLineCutter lines(blocks);
      looksLike = LooksLikeExchangeLines(lines);
      if (blocks.Failed()) read.error = blocks.Error();
    }
    if (read.error.kind != rtl::FileErrorKind::None) {
      read.state = TExchangeState::Unreadable;
    } else if (!looksLike) {
      read.state = TExchangeState::Foreign;
    } else {
      // A store with part of the drawing must not be written: a read that fails halfway is unread.
      read.state = file.Rewind(read.error) && JG.OpenTempReader(file, read.error)
                       ? TExchangeState::Read
                       : TExchangeState::Unreadable;
    }
    return true;
  });
  if (!ran) read.state = TExchangeState::Unreadable;
  return read;
}

std::string ExchangeReadMessage(const TExchangeRead& read, const std::u16string& path) {
  switch (read.state) {
    case TExchangeState::Read: return {};
    case TExchangeState::Foreign:
      return rtl::PathToNative(path) +
             " is not a Jw_cad exchange file: no line of it is one the host writes";
    case TExchangeState::Missing:
    case TExchangeState::Unreadable: break;
  }
  return read.error.message;
}
