// The atomic replacement of a file, step by step, for both platforms; the platform halves give
// only the system calls (FileAttempts.h).
//
// It writes "<target>.k805-<process>-<counter>.tmp" beside the target, so that the final move
// stays on one volume and the host never sees half a file:
//   create (new only) -> write blocks -> flush to the disk -> close -> move over the target.
// Each step asks the test seam first (WriteStep). Any failing step removes the temporary file and
// leaves the target as it was.
#include <new>

#include "platform/rtl/FileAttempts.h"
#include "platform/rtl/FileSystem.h"

namespace rtl {
namespace {

constexpr const char* InjectedFault = "injected fault";
constexpr const char* UnfinishedContent = "the content stopped before its end";

class Replacement {
 public:
  Replacement(const std::u16string& target, FileError& error) : target_(target), error_(error) {}
  ~Replacement() { Discard(); }
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  bool Run(const FileContent& content) {
    error_ = RefusedTarget(target_);
    if (error_.Failed()) return false;
    if (!Create() || !Write(content) || !Flush() || !Close() || !Move()) return false;
    MakeMoveDurable(target_);
    return true;
  }

 private:
  bool Fail(SystemCode code) {
    error_ = FailureOf(FileOperation::Replace, target_, code);
    return false;
  }
  bool FailWith(const std::string& reason) {
    error_ = FailureOf(FileOperation::Replace, target_, FileErrorKind::Other, reason);
    return false;
  }

  bool Create() {
    if (WriteFaultInjected(WriteStep::Create, 0)) return FailWith(InjectedFault);
    SystemCode code = 0;
    return CreateTemporaryFile(target_, file_, temp_, code) || Fail(code);
  }

  // What content hands over goes out in writes of at most WriteBlockSize bytes (WriteInPieces).
  bool Write(const FileContent& content) {
    const auto writePiece = [&](std::string_view piece) {
      SystemCode code = 0;
      return WriteToFile(file_, piece, code) || Fail(code);
    };
    switch (WriteInPieces(content, writePiece, [&] { return FailWith(InjectedFault); })) {
      case PiecesWritten::All:
        return true;
      case PiecesWritten::Failed:
        return false;
      case PiecesWritten::Unfinished:
        break;
    }
    return FailWith(UnfinishedContent);
  }

  bool Flush() {
    if (WriteFaultInjected(WriteStep::Flush, 0)) return FailWith(InjectedFault);
    SystemCode code = 0;
    return FlushFile(file_, code) || Fail(code);
  }

  bool Close() {
    if (WriteFaultInjected(WriteStep::Close, 0)) return FailWith(InjectedFault);
    SystemCode code = 0;
    return file_.Close(code) || Fail(code);
  }

  // A target that another program holds open refuses the move: real Windows says "sharing
  // violation", Wine "access denied". Both pass when the other program closes the file.
  bool Move() {
    if (WriteFaultInjected(WriteStep::Rename, 0)) return FailWith(InjectedFault);
    const auto attempt = [this](FileError& failure) {
      SystemCode code = 0;
      if (MoveFileOver(temp_, target_, code)) return true;
      failure = FailureOf(FileOperation::Replace, target_, code);
      return false;
    };
    if (!RetryWhileHeld(FileOperation::Replace, target_, error_, attempt)) return false;
    temp_.clear();  // it is the target now
    return true;
  }

  // Whatever is left of a failed replacement goes away; the target was never touched.
  void Discard() {
    file_.Close();
    if (!temp_.empty()) DeleteFileAt(temp_);
    temp_.clear();
  }

  std::u16string target_;
  std::u16string temp_;  // set while a temporary file of ours exists
  SystemFile file_;
  FileError& error_;
};

}  // namespace

bool CreateTemporaryFile(const std::u16string& base, SystemFile& file, std::u16string& name,
                         SystemCode& code) {
  // How many names are tried when earlier runs that died left their files.
  constexpr int Attempts = 100;
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    name = TemporaryNameFor(base);
    const Created created = CreateNewFile(name, file, code);
    if (created == Created::Yes) return true;
    if (created == Created::Failed) break;
  }
  name.clear();
  return false;
}

// The small file is written a byte, so that a full disk shows too.
bool FolderWritable(const std::u16string& folder, FileError& why) {
  const auto fail = [&](SystemCode code) {
    why = FileError{SystemKindOf(code),
                    "cannot write in folder " + PathToNative(folder) + ": " + SystemReason(code),
                    folder, code};
    why.operation = FileOperation::Replace;
    why.reason = SystemReason(code);
    return false;
  };
  SystemCode code = 0;
  if (!UsableName(folder)) return fail(BadNameCode(folder));
  const bool ended = folder.back() == PathDelim || folder.back() == u'/';
  const std::u16string base = ended ? folder + u"k805" : folder + PathDelim + u"k805";
  SystemFile probe;
  std::u16string name;
  if (!CreateTemporaryFile(base, probe, name, code)) return fail(code);
  // Each call sets its code only when it fails.
  SystemCode written = 0, closed = 0, removed = 0;
  WriteToFile(probe, "k", written);
  probe.Close(closed);
  RemoveFile(name, removed);
  for (const SystemCode failure : {written, closed, removed}) {
    if (failure != 0) return fail(failure);
  }
  why = FileError{};
  return true;
}

bool ReplaceFileOnce(const std::u16string& path, const FileContent& content, FileError& error) {
  try {
    Replacement replacement(path, error);
    return replacement.Run(content);
  } catch (const std::bad_alloc&) {
    error = FailureOf(FileOperation::Replace, path, OutOfMemoryCode());
    return false;
  }
}

}  // namespace rtl
