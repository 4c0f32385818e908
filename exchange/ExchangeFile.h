// The host's exchange file as the window and the batch command read it: with a verdict on what was
// found, so that a missing file, a file that could not be read and a file that is not the host's
// are told apart from a drawing, and nothing is written over a file that was not read.
#pragma once

#include <string>

#include "exchange/JwwGaibu.h"
#include "platform/rtl/FileError.h"

enum class TExchangeState {
  Read,        // the host's file, read into the store (it may hold no element)
  Missing,     // no file of that name
  Unreadable,  // the file is there but could not be read, after waiting for it a while
  Foreign,     // read, but no line of it is one the host writes: the store stays as it was
};

struct TExchangeRead {
  TExchangeState state = TExchangeState::Missing;
  rtl::FileError error;  // the file layer's failure when Missing or Unreadable
};

// Reads the file once, checks it with LooksLikeExchangeFile and reads it into JG when it passes.
TExchangeRead ReadExchangeFile(TJGdata& JG, const std::u16string& path);

// The verdict in English words that name the file, for messages; empty when the file was read.
std::string ExchangeReadMessage(const TExchangeRead& read, const std::u16string& path);
