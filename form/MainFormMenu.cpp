// The grid's context-menu commands that fill cells with widths the drafter did not type, and the
// choice of how curve groups are written back.
#include "converter/DrawingWidths.h"
#include "form/MainForm.h"
#include "form/MainFormCells.h"

void TForm1::StandardWidthClick(int32_t width) {
  if (!EditorOpen()) return;
  BeginAction();
  FillSelection(ClampWidth(width));
  ShowUsage();
}

void TForm1::DrawingWidthsClick() {
  if (!EditorOpen() || !usage_) return;
  BeginAction();
  const TDrawingWidths taken =
      TakeDrawingWidths(*usage_, CheckedKinds(), CellRange(window_.Selection()), Tables.Table());
  Tables.ReplaceWidths(taken.Table);
  ShowShownTable();
  Note(DrawingWidthsNote(taken.Cells));
  ShowUsage();
}

void TForm1::KeepCurvesClick() {
  if (!EditorOpen()) return;
  BeginAction();
  Settings.KeepCurves = !Settings.KeepCurves;
  Note(KeepCurvesNote(losses_, CurveGroupsBack()));
}
