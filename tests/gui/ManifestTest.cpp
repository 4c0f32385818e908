// The manifest inside k805.exe, read from its resources as Windows reads it when the program
// starts. Wine 8 takes no notice of the DPI settings in it (every program is aware of the DPI
// there), so only this shows that Windows will be told: a setting in the wrong place or under the
// wrong namespace is silently ignored by Windows, and the window would be stretched as a bitmap.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "tests/gui/Driver.h"

namespace guitest {
namespace {

// The manifest that Windows reads for a program: resource 1 of type RT_MANIFEST.
std::string ManifestOf(const std::wstring& exe) {
  HMODULE module =
      LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return {};
  std::string text;
  if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
    const HGLOBAL loaded = LoadResource(module, found);
    const auto* bytes = static_cast<const char*>(loaded ? LockResource(loaded) : nullptr);
    if (bytes) text.assign(bytes, SizeofResource(module, found));
  }
  FreeLibrary(module);
  return text;
}

// The text between open and the first close after it, from position start on; nullopt when
// either is missing.
std::optional<std::string> Between(const std::string& text, const std::string& open,
                                   const std::string& close, size_t start = 0) {
  const size_t begin = text.find(open, start);
  if (begin == std::string::npos) return std::nullopt;
  const size_t end = text.find(close, begin + open.size());
  if (end == std::string::npos) return std::nullopt;
  return text.substr(begin + open.size(), end - begin - open.size());
}

struct Element {
  std::string xmlns;
  std::string content;
};

// The element <name ...>content</name> in text, with the namespace that it declares itself.
std::optional<Element> FindElement(const std::string& text, const std::string& name) {
  const std::optional<std::string> attributes = Between(text, "<" + name + " ", ">");
  const std::optional<std::string> inner = Between(text, "<" + name + " ", "</" + name + ">");
  if (!attributes || !inner) return std::nullopt;
  Element element;
  element.xmlns = Between(*attributes, "xmlns=\"", "\"").value_or("");
  element.content = inner->substr(inner->find('>') + 1);
  element.content.erase(std::remove(element.content.begin(), element.content.end(), ' '),
                        element.content.end());
  return element;
}

TEST(manifest_test, declares_per_monitor_dpi_awareness_where_windows_reads_it) {
  const std::string manifest = ManifestOf(Options().k805Exe);
  ASSERT_FALSE(manifest.empty()) << "k805.exe carries no manifest";
  // Windows reads the DPI settings only from windowsSettings in the application element of the
  // asm.v3 namespace.
  const std::optional<std::string> settings =
      Between(manifest, "<application xmlns=\"urn:schemas-microsoft-com:asm.v3\">", "</application>");
  ASSERT_TRUE(settings) << "no application element of asm.v3";
  const std::optional<std::string> windowsSettings =
      Between(*settings, "<windowsSettings>", "</windowsSettings>");
  ASSERT_TRUE(windowsSettings) << "no windowsSettings";

  const struct {
    const char* name;
    const char* xmlns;
    const char* content;  // without blanks
  } expected[] = {
      // Windows 8.1 and Windows 10 before version 1607: per monitor.
      {"dpiAware", "http://schemas.microsoft.com/SMI/2005/WindowsSettings", "true/pm"},
      // Windows 10 from version 1607: the first one it knows.
      {"dpiAwareness", "http://schemas.microsoft.com/SMI/2016/WindowsSettings",
       "PerMonitorV2,PerMonitor"},
  };
  for (const auto& row : expected) {
    SCOPED_TRACE(row.name);
    const std::optional<Element> element = FindElement(*windowsSettings, row.name);
    ASSERT_TRUE(element) << "missing";
    EXPECT_EQ(element->xmlns, row.xmlns);
    EXPECT_EQ(element->content, row.content);
  }
  // What the manifest gave before: Common Controls 6, and no elevation.
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos);
  EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos);
}

}  // namespace
}  // namespace guitest
