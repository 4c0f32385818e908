// The display list written as an SVG picture: sheet millimetres as user units, y upwards as the
// host has it (the writer negates y, as SVG counts downwards), stroke widths in millimetres, the
// elements' colours on a white sheet, texts as SVG text.
#pragma once

#include <string>

#include "picture/DisplayList.h"
#include "platform/rtl/FileError.h"
#include "platform/rtl/FileSystem.h"

// The whole picture as the bytes of an SVG file (UTF-8).
std::string SvgPicture(const TDisplayList& list);

// The same bytes handed to write a block at a time, each about rtl::WriteBlockSize; false when a
// write failed, after which nothing more is written.
bool WriteSvgPicture(const TDisplayList& list, const rtl::BlockWriter& write);

// Writes the picture to path, replacing the file atomically. False, with error set, when it could
// not be written; the old file then stays as it was.
bool SaveSvgPicture(const TDisplayList& list, const std::u16string& path, rtl::FileError& error);
