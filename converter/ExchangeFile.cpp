// Reading the exchange file with a verdict. The bytes are read once; the strict check and the
// forgiving reader both work on them, decoding them a piece at a time as they go.
#include "converter/ExchangeFile.h"

#include <exception>

#include "exchange/ExchangeFileCheck.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/TextFile.h"

TExchangeRead ReadExchangeFile(TJGdata& JG, const std::u16string& path) {
  JG.MojiCode = false;  // as OpenTempFile leaves it when nothing is read
  TExchangeRead read;
  std::string bytes;
  try {
    if (!rtl::ReadFileBytes(path, bytes, read.error)) {
      read.state = read.error.kind == rtl::FileErrorKind::NotFound ? TExchangeState::Missing
                                                                   : TExchangeState::Unreadable;
      return read;
    }
    if (!LooksLikeExchangeBytes(bytes)) {
      read.state = TExchangeState::Foreign;
      return read;
    }
    JG.OpenTempBytes(bytes);
    read.state = TExchangeState::Read;
  } catch (const std::exception&) {
    // Only memory can run out while reading: a store with part of the drawing must not be written.
    read.state = TExchangeState::Unreadable;
    read.error = {rtl::FileErrorKind::Other,
                  "cannot read " + rtl::PathToNative(path) + ": out of memory"};
  }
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

bool RunGaibuProc(TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds,
                  const std::u16string& exchangeFile, const StatusReport& status,
                  rtl::FileError& error) {
  if (status) status(StatusConverting);
  QueueConversion(JG, table, kinds);
  if (status) status(StatusWriting);
  return JG.SaveTempFile(exchangeFile, &error);
}
