// The start and the end that most window tests share: k805.exe opened on the typical drawing with
// the given settings, and the settings file it leaves after ending well.
#pragma once

#include <gtest/gtest.h>

#include "tests/gui/Drawings.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/SystemDialogs.h"
#include "tests/gui/Text.h"

namespace guitest {

inline K805Window StartWith(K805Run& run, const Settings& settings) {
  run.WriteFile(L"JWC_TEMP.TXT", TypicalDrawing);
  run.WriteSettings(settings);
  return K805Window(run, run.Start());
}

// The question asked when the window closes without OK while the shown table has edits that are
// not stored: it must ask exactly that, with はい, いいえ and キャンセル, and gets reply.
inline void AnswerStoreQuestion(K805Window& window, Reply reply, AnswerBy by) {
  const ConfirmationBox box = WaitForConfirmation(window);
  // 「表①の変更を保存しますか？（図面は変わりません）」, with the shown table's mark.
  EXPECT_TRUE(box.text.size() == 24 && box.text.starts_with(L"表") && box.text[1] >= L'①' &&
              box.text[1] <= L'⑳' && box.text.ends_with(L"の変更を保存しますか？（図面は変わりません）"))
      << Utf8(box.text);
  EXPECT_TRUE(box.hasYes && box.hasNo && box.hasCancel && !box.hasOther)
      << "the question must offer はい, いいえ and キャンセル";
  Answer(window, box, reply, by);
}

inline WrittenSettings SettingsAfterEnd(K805Run& run) {
  EXPECT_EQ(run.WaitForEnd(), 0u);
  return run.ReadSettings();
}

}  // namespace guitest
