// The preview beside the main window: the picture of the selection with the widths OK would give
// (or those the file has, with 「変換前」), redrawn after every edit, the current cell's layer
// highlighted, its widths in screen pixels (「画面の線幅」) or to scale (「用紙の線幅」), with the
// legend of its widths. Made on its first opening; the picture is built only while it is shown.
// The way, the step and the legend live in the settings (TForm1::Settings.PreviewWidths).
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "app/MainWindowGlyphs.h"
#include "converter/SettingsFile.h"  // TPreviewPlace
#include "converter/WidthDrawing.h"
#include "picture/PictureSource.h"
#include "picture/PreviewPicture.h"
#include "platform/grid/GridKeys.h"
#include "platform/gui/Form.h"
#include "platform/gui/ImageWindow.h"

class PreviewWindow {
 public:
  // widths: the kept choice of how the picture draws widths, read when the preview is made and
  // written on each change; source: what the picture shows now, asked whenever the picture may
  // follow the editor; command: the tables' undo and redo, which the preview's keys give too.
  PreviewWindow(gui::Form& owner, TWidthDrawing& widths, std::function<TPictureSource()> source,
                std::function<void(gui::GridCommand)> command)
      : owner_(owner), widths_(widths), source_(std::move(source)), command_(std::move(command)) {}

  // F5, the menus: shows it where it was last (or at its default place), or hides it.
  void Toggle();
  // Shows it at a kept place (fitted to the screen), or at its default place beside the main
  // window when the place is none. It never takes the focus.
  void Show(const TPreviewPlace& place);
  void Hide();
  bool IsShown() const;
  // Whether it was shown in this run, and its place now: shown or not, left and top on the
  // screen, client size at 96 DPI.
  bool Opened() const { return opened_; }
  TPreviewPlace Place() const;
  // The editor changed what OK gives or the current cell: the picture follows.
  void Follow();
  // A wheel turned where the system gave it to the main window: true when the cursor was over
  // the picture, which then zoomed.
  bool TakeWheel(POINT screen, int delta);

 private:
  void Create();
  void Zoom(int x, int y, int delta);
  bool OnKey(WPARAM key);
  void ToggleBefore();
  void OnBar(size_t item);
  // The drafter changed how the widths are drawn: the settings, the bar and the picture follow.
  void SetDrawing(TWidthDrawing drawing);
  void ShowDrawing();
  void Restyle();

  gui::Form& owner_;
  TWidthDrawing& widths_;
  std::function<TPictureSource()> source_;
  std::function<void(gui::GridCommand)> command_;
  std::unique_ptr<gui::ImageWindow> window_;
  std::unique_ptr<PreviewGlyphs> glyphs_;  // before the picture, which asks it for glyphs
  TPreviewPicture picture_;
  bool opened_ = false;
};
