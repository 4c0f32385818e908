// One run of k805.exe as the host would start it: a fresh folder under the temporary folder with a
// copy of the program, the exchange file and the settings file that the test puts there, the
// process, and the files it leaves behind. The folder is removed, and a program still running is
// ended, when the run object goes.
#pragma once

#include <windows.h>

#include <string>

#include "tests/gui/SettingsFile.h"

namespace guitest {

extern const std::wstring WindowCaption;  // "k805－レイヤ→線幅変換"

class K805Run {
 public:
  K805Run();
  ~K805Run();
  K805Run(const K805Run&) = delete;
  K805Run& operator=(const K805Run&) = delete;

  const std::wstring& Folder() const { return folder_; }  // ends with a backslash
  std::wstring PathOf(const std::wstring& name) const { return folder_ + name; }

  void WriteFile(const std::wstring& name, const std::string& bytes) const;
  // The file's bytes, or "<no file>" when there is none.
  std::string ReadFile(const std::wstring& name) const;
  bool HasFile(const std::wstring& name) const;
  void WriteSettings(const Settings& settings) const { WriteFile(L"k805.dat", settings.Bytes()); }
  WrittenSettings ReadSettings() const { return WrittenSettings(ReadFile(L"k805.dat")); }

  // Starts the program and returns its window once it is shown and in the foreground. A run can
  // be started again after the program has ended.
  HWND Start();
  // The two halves of Start, for a run whose program says something in a message box before its
  // window appears.
  void Launch();
  HWND WaitForWindow();
  DWORD ProcessId() const { return process_.dwProcessId; }
  HANDLE Process() const { return process_.hProcess; }
  bool HasEnded() const;
  // Waits for the program to end and returns its exit code; throws when it does not end.
  DWORD WaitForEnd();

 private:
  void CloseProcess();

  std::wstring folder_;
  PROCESS_INFORMATION process_{};
};

}  // namespace guitest
