// A file that the system has opened, owned: closed when its owner goes.
#pragma once

#include <cstdint>

namespace rtl {

// A descriptor, or a Windows HANDLE held as an integer.
class SystemFile {
 public:
  static constexpr intptr_t None = -1;  // also INVALID_HANDLE_VALUE

  SystemFile() = default;
  explicit SystemFile(intptr_t handle) : handle_(handle) {}
  ~SystemFile() { Close(); }
  SystemFile(SystemFile&& other) noexcept : handle_(other.handle_) { other.handle_ = None; }
  SystemFile& operator=(SystemFile&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = other.handle_;
      other.handle_ = None;
    }
    return *this;
  }
  SystemFile(const SystemFile&) = delete;
  SystemFile& operator=(const SystemFile&) = delete;

  bool IsOpen() const { return handle_ != None; }
  intptr_t Get() const { return handle_; }

  // Closes it now; false, with the system's code, when the system reported a failure. The file is
  // closed either way.
  bool Close(uint32_t& code);
  void Close() {
    uint32_t ignored = 0;
    Close(ignored);
  }

 private:
  intptr_t handle_ = None;
};

}  // namespace rtl
