// The table model on its own, as numbers: each editing operation on a range, its undo and redo,
// and whether the shown table has edits that are not stored.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "converter/LayerCell.h"
#include "converter/TableEditor.h"

namespace {

// Table 1 with every width 7 and a comment; the other tables as a new settings file has them.
TLayerTables Stored() {
  // Only table 1 is changed, so table 2 still equals a default TLayerTable, which the undo test
  // below relies on.
  TLayerTables tables;
  tables[1].lay.fill(7);
  tables[1].Comment = u"元";
  return tables;
}

// Taken from a new Stored() at each call, so the expected value never follows edits made to the
// tables under test.
TLayerTable Sevens() { return Stored()[1]; }

// The table with the cells given as (group, layer, width) changed.
TLayerTable With(TLayerTable table, std::initializer_list<std::array<int32_t, 3>> cells) {
  // The table comes in by value, so the caller's own stays as it was. Groups and layers run from 0
  // to 15 and must be inside that range here, since the index is used as it comes.
  for (const auto& [group, layer, width] : cells) table.lay[TLayerCell{group, layer}.Index()] = width;
  return table;
}

// One row of the test below. The whole table is compared with `after`, so a cell changed outside
// the range fails as well. `changed` is nullopt when no width changes, as for a comment.
struct Operation {
  const char* name;
  std::function<void(TTableEditor&)> run;
  TLayerTable after;  // the shown table afterwards
  std::optional<TLayerRange> changed;  // what undo and redo report as changed
};

}  // namespace

TEST(table_model_test, each_operation_changes_its_range_and_undo_and_redo_restore_it) {
  TLayerTable allZero;
  allZero.lay.fill(0);
  TLayerTable renamed = Sevens();
  renamed.Comment = u"新";
  // Its comment is left empty while the stored one is 元. The expected result differs from it only
  // in the comment, which shows that ReplaceWidths takes the widths and nothing else.
  TLayerTable imported = allZero;
  imported.lay[0] = 5;
  TLayerTable importedKeepsComment = imported;
  importedKeepsComment.Comment = u"元";

  // Two rows run over the edge. The fill from (15, 14) to (19, 19) keeps only layers 14 and 15 of
  // group 15. The block placed at (0, 14) puts 1 and 2 in layers 14 and 15 and drops the 3, which
  // would need layer 16; its short second row sets (1, 14) to 4 and leaves (1, 15) at 7, though
  // the reported range covers that cell too.
  const std::vector<Operation> operations = {
      {"a typed value", [](TTableEditor& e) { e.Fill({{3, 2}, {3, 2}}, 25); },
       With(Sevens(), {{3, 2, 25}}), TLayerRange{{3, 2}, {3, 2}}},
      {"clear a range", [](TTableEditor& e) { e.Fill({{1, 1}, {2, 2}}, KeepWidth); },
       With(Sevens(), {{1, 1, -1}, {1, 2, -1}, {2, 1, -1}, {2, 2, -1}}),
       TLayerRange{{1, 1}, {2, 2}}},
      {"fill clipped to the table", [](TTableEditor& e) { e.Fill({{15, 14}, {19, 19}}, 0); },
       With(Sevens(), {{15, 14, 0}, {15, 15, 0}}), TLayerRange{{15, 14}, {15, 15}}},
      {"a width out of range is -1", [](TTableEditor& e) { e.Fill({{0, 0}, {0, 0}}, 30001); },
       With(Sevens(), {{0, 0, -1}}), TLayerRange{{0, 0}, {0, 0}}},
      {"a block with a short row",
       [](TTableEditor& e) { e.PlaceBlock({0, 14}, {{1, 2, 3}, {4}}); },
       With(Sevens(), {{0, 14, 1}, {0, 15, 2}, {1, 14, 4}}), TLayerRange{{0, 14}, {1, 15}}},
      {"ALL 0 and its empty comment", [&](TTableEditor& e) { e.Replace(allZero); }, allZero,
       TLayerRange::Whole()},
      {"an import keeps the comment", [&](TTableEditor& e) { e.ReplaceWidths(imported); },
       importedKeepsComment, TLayerRange::Whole()},
      {"a comment", [](TTableEditor& e) { e.SetComment(u"新"); }, renamed, std::nullopt},
  };
  // Each row gets its own store and editor, so the history holds this one operation and a single
  // Undo must bring back the sevens.
  for (const Operation& op : operations) {
    TLayerTables stored = Stored();
    TTableEditor editor(stored);
    op.run(editor);
    EXPECT_EQ(editor.Table(), op.after) << op.name;
    EXPECT_EQ(stored[1], Sevens()) << op.name << ": an edit is not stored by itself";

    const std::optional<TTableChange> undone = editor.Undo();
    ASSERT_TRUE(undone) << op.name;
    EXPECT_EQ(editor.Table(), Sevens()) << op.name;
    EXPECT_EQ(undone->Table, 1) << op.name;
    // The range reported is the clipped one: (15, 14) to (15, 15) for the fill that asked for (19,
    // 19).
    EXPECT_EQ(undone->Cells, op.changed) << op.name;
    // True for ALL 0, which empties the comment, and for the typed comment; false for the import,
    // which keeps 元.
    EXPECT_EQ(undone->Comment, op.after.Comment != u"元") << op.name;

    const std::optional<TTableChange> redone = editor.Redo();
    ASSERT_TRUE(redone) << op.name;
    EXPECT_EQ(editor.Table(), op.after) << op.name;
    EXPECT_EQ(redone->Cells, op.changed) << op.name;
    EXPECT_FALSE(editor.CanRedo()) << op.name;
  }
}

TEST(table_model_test, an_operation_that_changes_nothing_is_no_step) {
  TLayerTables stored = Stored();
  TTableEditor editor(stored);
  // Each of the four calls writes what is already there: 7 over 7, the same comment, the same
  // whole table. A step recorded for one of them would give the user an undo with no visible
  // effect.
  editor.Fill(TLayerRange::Of({0, 0}), 7);
  editor.PlaceBlock({0, 0}, {{7, 7}});
  editor.SetComment(u"元");
  editor.Replace(Sevens());
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_FALSE(editor.Undo());
}

TEST(table_model_test, showing_a_table_clamps_what_it_should_not_hold) {
  // The values go straight into the store, past the check that Fill makes. -7 and 30001 lie
  // outside -1 to 30000 and show as -1; 30000 is the highest width kept.
  TLayerTables stored;
  stored[6].lay[0] = -7;
  stored[6].lay[1] = 30001;
  stored[6].lay[2] = 30000;
  TTableEditor editor(stored);
  editor.Show(6);
  EXPECT_EQ(editor.Shown(), 6);
  EXPECT_EQ(editor.Width({0, 0}), -1);
  EXPECT_EQ(editor.Width({0, 1}), -1);
  EXPECT_EQ(editor.Width({0, 2}), 30000);
  EXPECT_FALSE(editor.HasUnstoredEdits()) << "a clamped value is what the table stores";
  // Asking for 21 goes to table 1 instead of staying on table 6.
  editor.Show(21);
  EXPECT_EQ(editor.Shown(), 1);
}

// Undo of a change made on another table switches back to it, storing the table left.
TEST(table_model_test, undo_returns_to_the_table_of_the_change_and_stores_the_one_left) {
  TLayerTables stored = Stored();
  TTableEditor editor(stored);
  // One history serves all tables: after these lines it holds the 11 on table 1 and, above it, the
  // 22 on table 2.
  editor.Fill(TLayerRange::Of({0, 0}), 11);
  editor.StoreInto(1);
  editor.Show(2);
  editor.Fill(TLayerRange::Of({1, 1}), 22);  // on table 2, not stored yet

  editor.Undo();  // table 2's change
  EXPECT_EQ(editor.Shown(), 2);
  const std::optional<TTableChange> back = editor.Undo();  // table 1's change
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Table, 1);
  EXPECT_EQ(editor.Shown(), 1);
  EXPECT_EQ(editor.Width({0, 0}), 7);
  EXPECT_EQ(stored[2], TLayerTable()) << "table 2 was stored as it was shown when left";

  // The first redo puts 11 back on table 1, which is already shown; the second has to move to
  // table 2 before it puts 22 back.
  editor.Redo();
  const std::optional<TTableChange> forward = editor.Redo();
  ASSERT_TRUE(forward);
  EXPECT_EQ(forward->Table, 2);
  EXPECT_EQ(editor.Width({1, 1}), 22);
  EXPECT_EQ(stored[1].lay[0], 11) << "table 1 was stored on the way";
}

// Whether closing asks: the shown table differs from what is stored for it.
TEST(table_model_test, edits_not_stored_for_sequences_of_edits) {
  struct Sequence {
    const char* name;
    std::function<void(TTableEditor&)> run;
    bool unstored;
  };
  TLayerTable allZero;
  allZero.lay.fill(0);
  // What counts is the content, not the history. Filling 1 and then 7 leaves two edits behind but
  // matches the stored 7, so nothing is unstored. In the other direction, storing the 1, moving to
  // table 2 and undoing shows 7 against a stored 1, so an undo can itself leave an unstored edit.
  const std::vector<Sequence> sequences = {
      {"nothing", [](TTableEditor&) {}, false},
      {"an edit", [](TTableEditor& e) { e.Fill(TLayerRange::Of({0, 0}), 1); }, true},
      {"an edit and its undo", [](TTableEditor& e) { e.Fill(TLayerRange::Of({0, 0}), 1); e.Undo(); }, false},
      {"an edit undone by hand", [](TTableEditor& e) { e.Fill(TLayerRange::Of({0, 0}), 1); e.Fill(TLayerRange::Of({0, 0}), 7); }, false},
      {"an edit, then stored", [](TTableEditor& e) { e.Fill(TLayerRange::Of({0, 0}), 1); e.StoreInto(1); }, false},
      {"an edit on a table left stored",
       [](TTableEditor& e) { e.Show(2); e.Fill(TLayerRange::Of({0, 0}), 1); e.StoreInto(2); e.Show(1); }, false},
      {"an edit on a table left unstored and its undo coming back",
       [](TTableEditor& e) { e.Fill(TLayerRange::Of({0, 0}), 1); e.StoreInto(1); e.Show(2); e.Undo(); }, true},
      {"an import", [](TTableEditor& e) { TLayerTable t; t.lay[0] = 3; e.ReplaceWidths(t); }, true},
      {"ALL 0", [&](TTableEditor& e) { e.Replace(allZero); }, true},
      {"a comment", [](TTableEditor& e) { e.SetComment(u"x"); }, true},
  };
  for (const Sequence& sequence : sequences) {
    TLayerTables stored = Stored();
    TTableEditor editor(stored);
    sequence.run(editor);
    EXPECT_EQ(editor.HasUnstoredEdits(), sequence.unstored) << sequence.name;
  }
}
