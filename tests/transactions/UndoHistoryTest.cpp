// The history of Undo and Redo on a list that is changed the way the register changes it:
// records written and told, transactions linked in and taken out, the edited one moved to
// its place, and a commit at every save.
#include "transactions/UndoHistory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Snapshot = std::vector<std::string>;

TransactionRecord Record(const std::string& description, int day, double payment = 0.0, bool reconciled = false)
{
    TransactionRecord record = {};
    if (reconciled)
        record.reconciled[0] = 'R';
    std::snprintf(record.dateKey, sizeof record.dateKey, "2024%02d%02d", 1 + (day - 1) / 28, 1 + (day - 1) % 28);
    record.year = 2024;
    record.dayOfYear = static_cast<uint16_t>(day);
    std::snprintf(record.description, sizeof record.description, "%s", description.c_str());
    record.payment = payment;
    return record;
}

ACCOUNTDATA Header(const char* name)
{
    ACCOUNTDATA header = {};
    header.marker = ACCOUNT_MARKER;
    std::snprintf(header.accountName, sizeof header.accountName, "%s", name);
    return header;
}

class UndoHistoryTest : public ::testing::Test {
protected:
    void SetUp() override { m_List.SetObserver(&m_History); }

    // An account of count transactions "T0", "T1", ... one a day, as loaded.
    void Load(int count)
    {
        m_List.SetObserver(nullptr);
        for (int i = 0; i < count; ++i)
            *m_List.Append()->record = Record("T" + std::to_string(i), i + 1, 1.0 + i);
        m_List.SetObserver(&m_History);
        m_History.Start(m_Header);
    }

    TransactionNode* At(int index)
    {
        TransactionNode* node = m_List.m_Head;
        for (int i = 0; i < index; ++i)
            node = node->next;
        return node;
    }

    // A write the way the register makes it: the record changed, then told.
    template <typename Edit> void Write(TransactionNode* node, Edit edit)
    {
        const TransactionRecord before = *node->record;
        edit(*node->record);
        m_History.NoteRecordWritten(m_List, *node->record, before);
    }

    // A save with the edited transaction going to its place first.
    void Save(TransactionNode* edited = nullptr)
    {
        m_List.MoveEditedIntoPlace(edited, 0, VIEW_ALL);
        m_History.Commit(m_List, m_Header);
    }

    Snapshot Now() const
    {
        Snapshot now;
        for (const TransactionNode* node = m_List.m_Head; node; node = node->next)
            now.emplace_back(reinterpret_cast<const char*>(node->record), sizeof(TransactionRecord));
        return now;
    }

    std::vector<std::string> Descriptions() const
    {
        std::vector<std::string> texts;
        for (const TransactionNode* node = m_List.m_Head; node; node = node->next)
            texts.emplace_back(node->record->description);
        return texts;
    }

    bool Undo()
    {
        TransactionNode* shown = nullptr;
        bool done = m_History.Undo(m_List, m_Header, shown);
        m_Shown = shown;
        return done;
    }

    bool Redo()
    {
        TransactionNode* shown = nullptr;
        bool done = m_History.Redo(m_List, m_Header, shown);
        m_Shown = shown;
        return done;
    }

    std::string ShownDescription() const { return m_Shown ? m_Shown->record->description : "(none)"; }

    TransactionList m_List;
    UndoHistory m_History;
    ACCOUNTDATA m_Header = Header("Household");
    TransactionNode* m_Shown = nullptr;
};

// Each kind of change, one after another, undone back to the loaded account and redone to
// the end, with the Edit menu's name and the transaction shown at every step.
TEST_F(UndoHistoryTest, EachKindOfChangeIsUndoneAndRedoneInOrder)
{
    Load(6);
    std::vector<Snapshot> states{Now()};
    std::vector<std::string> names;

    // Typing: an amount changed where it stands.
    Write(At(2), [](TransactionRecord& r) { r.payment = 99.0; });
    Save(At(2));
    states.push_back(Now());
    // Delete Transaction.
    m_List.Remove(At(4));
    Save();
    states.push_back(Now());
    // New Transaction: inserted before T1, typed, and moved to its date's place.
    TransactionNode* added = m_List.InsertBefore(At(1));
    Write(added, [](TransactionRecord& r) { r = Record("Groceries", 5, 12.5); });
    Save(added);
    states.push_back(Now());
    // Reconcile.
    Write(At(0), [](TransactionRecord& r) { r.reconciled[0] = 'R'; });
    Save(At(0));
    states.push_back(Now());
    // Typing that moves a transaction: T0 gets a later date.
    Write(At(0), [](TransactionRecord& r) { r = Record("T0 moved", 20, 1.0, true); });
    Save(At(0));
    states.push_back(Now());
    ASSERT_EQ(Descriptions(), (std::vector<std::string>{"T1", "T2", "T3", "Groceries", "T5", "T0 moved"}));

    const ChangeKind kinds[] = {CHANGE_TYPING, CHANGE_DELETE_TRANSACTION, CHANGE_NEW_TRANSACTION, CHANGE_RECONCILE,
                                CHANGE_TYPING};
    const char* shownAfterUndo[] = {"T2", "T4", "T5", "T0", "T0"};
    const char* shownAfterRedo[] = {"T2", "T5", "Groceries", "T0", "T0 moved"};
    ASSERT_EQ(m_History.UndoCount(), 5u);
    for (int step = 4; step >= 0; --step) {
        EXPECT_EQ(m_History.UndoKind(), kinds[step]) << "undo " << step;
        ASSERT_TRUE(Undo()) << "undo " << step;
        EXPECT_EQ(Now(), states[step]) << "undo " << step;
        EXPECT_EQ(ShownDescription(), shownAfterUndo[step]) << "undo " << step;
    }
    EXPECT_FALSE(m_History.CanUndo());
    EXPECT_FALSE(Undo());
    for (int step = 0; step < 5; ++step) {
        EXPECT_EQ(m_History.RedoKind(), kinds[step]) << "redo " << step;
        ASSERT_TRUE(Redo()) << "redo " << step;
        EXPECT_EQ(Now(), states[step + 1]) << "redo " << step;
        EXPECT_EQ(ShownDescription(), shownAfterRedo[step]) << "redo " << step;
    }
    EXPECT_FALSE(m_History.CanRedo());
    EXPECT_EQ(std::string(ChangeName(CHANGE_DELETE_TRANSACTION)), "Delete Transaction");
}

TEST_F(UndoHistoryTest, KeepsTheLastHundredChanges)
{
    Load(3);
    std::vector<Snapshot> states{Now()};
    for (int i = 0; i < 105; ++i) {
        Write(At(1), [i](TransactionRecord& r) { r.payment = 10.0 + i; });
        Save(At(1));
        states.push_back(Now());
    }
    EXPECT_EQ(m_History.UndoCount(), UndoHistory::ms_Limit);
    int undone = 0;
    while (Undo())
        ++undone;
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(Now(), states[5]) << "the five oldest changes are no longer kept";
}

TEST_F(UndoHistoryTest, ANewChangeAfterAnUndoDropsTheChangesToRedo)
{
    Load(4);
    m_List.Remove(At(1));
    Save();
    m_List.Remove(At(1));
    Save();
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(m_History.CanRedo());
    Write(At(0), [](TransactionRecord& r) { r.payment = 3.0; });
    Save(At(0));
    EXPECT_FALSE(m_History.CanRedo());
    EXPECT_EQ(m_History.UndoCount(), 2u);
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Descriptions(), (std::vector<std::string>{"T0", "T1", "T2", "T3"}));
}

// A save that changed nothing keeps nothing: rows read back as they were, a blank
// transaction appended and taken away again, a record written and put back.
TEST_F(UndoHistoryTest, ASaveThatChangedNothingKeepsNothing)
{
    Load(4);
    Save();
    Write(At(1), [](TransactionRecord&) {});
    Save(At(1));
    TransactionNode* blank = m_List.Append();
    EXPECT_FALSE(m_History.HasOpenChange()) << "a blank transaction alone is nothing to keep";
    m_List.Remove(blank);
    Save();
    const TransactionRecord kept = *At(2)->record;
    Write(At(2), [](TransactionRecord& r) { r.payment = 50.0; });
    EXPECT_TRUE(m_History.HasOpenChange());
    Write(At(2), [&](TransactionRecord& r) { r = kept; });
    Save(At(2));
    EXPECT_FALSE(m_History.CanUndo());
}

// The history never writes over what it did not leave: a list changed behind its back is
// left as it is, and the history starts again.
TEST_F(UndoHistoryTest, AListThatDoesNotHoldWhatTheChangeLeftIsNotTouched)
{
    Load(4);
    Write(At(1), [](TransactionRecord& r) { r.payment = 7.0; });
    Save(At(1));
    At(1)->record->payment = 8.0;       // not told
    const Snapshot changed = Now();
    EXPECT_FALSE(Undo());
    EXPECT_EQ(Now(), changed);
    EXPECT_FALSE(m_History.CanUndo());
    EXPECT_FALSE(m_History.CanRedo());
}

// An import marks many transactions and adds lines at their dates; Undo takes back the
// marks and the lines together, Redo brings them again.
TEST_F(UndoHistoryTest, AnImportIsOneChange)
{
    Load(8);
    const Snapshot before = Now();
    std::unordered_set<const TransactionNode*> matched{At(1), At(3), At(6)};
    m_History.NoteRecordsToBeWritten(m_List, matched);
    for (const TransactionNode* node : matched)
        node->record->reconciled[0] = 'R';
    *m_List.InsertBefore(At(2))->record = Record("Added A", 2, 4.0, true);
    *m_List.InsertBefore(nullptr)->record = Record("Added B", 30, 5.0, true);
    m_History.Commit(m_List, m_Header, CHANGE_IMPORT);
    const Snapshot after = Now();

    EXPECT_EQ(m_History.UndoKind(), CHANGE_IMPORT);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Now(), before);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Now(), after);
}

TEST_F(UndoHistoryTest, ARenameIsUndoneInTheHeader)
{
    Load(2);
    std::snprintf(m_Header.accountName, sizeof m_Header.accountName, "%s", "Savings");
    m_History.Commit(m_List, m_Header);
    EXPECT_EQ(m_History.UndoKind(), CHANGE_RENAME);
    ASSERT_TRUE(Undo());
    EXPECT_STREQ(m_Header.accountName, "Household");
    ASSERT_TRUE(Redo());
    EXPECT_STREQ(m_Header.accountName, "Savings");
    EXPECT_EQ(Descriptions(), (std::vector<std::string>{"T0", "T1"}));
}

// Many edits between two saves, in any order, on any transactions: whatever the register
// did, Undo gives back each saved state and Redo each next one.
TEST_F(UndoHistoryTest, AnyEditsBetweenSavesAreUndoneAndRedoneExactly)
{
    std::mt19937 random(20240101);
    for (int round = 0; round < 40; ++round) {
        m_List.Clear();
        Load(12);
        std::vector<Snapshot> states{Now()};
        for (int save = 0; save < 12; ++save) {
            TransactionNode* edited = nullptr;
            int edits = 1 + static_cast<int>(random() % 5);
            for (int e = 0; e < edits; ++e) {
                int count = m_List.Count();
                TransactionNode* node = At(static_cast<int>(random() % static_cast<unsigned>(count)));
                switch (random() % 6) {
                case 0:
                    Write(node, [&](TransactionRecord& r) { r.payment = static_cast<double>(random() % 1000); });
                    break;
                case 1:
                    Write(node, [&](TransactionRecord& r) { r.reconciled[0] = r.reconciled[0] ? '\0' : 'R'; });
                    break;
                case 2:
                    Write(node, [&](TransactionRecord& r) {
                        r = Record("D" + std::to_string(random() % 100), 1 + static_cast<int>(random() % 40));
                    });
                    edited = node;
                    break;
                case 3:
                    if (count > 1) {
                        if (edited == node)
                            edited = nullptr;
                        m_List.Remove(node);
                    }
                    break;
                case 4: {
                    TransactionNode* added = m_List.InsertBefore(random() % 2 ? node : nullptr);
                    if (random() % 3)
                        Write(added, [&](TransactionRecord& r) {
                            r = Record("N" + std::to_string(random() % 100), 1 + static_cast<int>(random() % 40));
                        });
                    break;
                }
                default: m_List.MoveEditedIntoPlace(node, 0, VIEW_ALL); break;
                }
            }
            size_t kept = m_History.UndoCount();
            Save(edited);
            if (m_History.UndoCount() > kept)
                states.push_back(Now());
            else
                ASSERT_EQ(Now(), states.back()) << "round " << round << " save " << save << ": nothing kept";
        }
        for (size_t step = states.size() - 1; step > 0; --step) {
            ASSERT_TRUE(Undo()) << "round " << round << " undo " << step;
            ASSERT_EQ(Now(), states[step - 1]) << "round " << round << " undo " << step;
        }
        for (size_t step = 1; step < states.size(); ++step) {
            ASSERT_TRUE(Redo()) << "round " << round << " redo " << step;
            ASSERT_EQ(Now(), states[step]) << "round " << round << " redo " << step;
        }
    }
}

} // namespace
