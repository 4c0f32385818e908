// The status line's text between the handlers and the window: every text set during one action of
// the drafter (a typed width and Enter set it for the committed cell, then for the next one) is
// written once, after the action, and only when it differs from what the line already shows.
#pragma once

#include <optional>
#include <string>

class TStatusLine {
 public:
  // The text the line is to show. True when this makes a write pending that was not before: the
  // window is then asked for one flush after the action.
  bool Set(std::u16string text) {
    wanted_ = std::move(text);
    const bool asked = !pending_;
    pending_ = true;
    return asked;
  }
  // The text to write now, or nothing when the line already shows it.
  std::optional<std::u16string> Take() {
    pending_ = false;
    if (wanted_ == shown_) return std::nullopt;
    shown_ = wanted_;
    return shown_;
  }
  // The line was written directly (the conversion's progress, the window's first text).
  void Shown(const std::u16string& text) {
    shown_ = text;
    wanted_ = text;
    pending_ = false;
  }

 private:
  std::u16string shown_;
  std::u16string wanted_;
  bool pending_ = false;
};
