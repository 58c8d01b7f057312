#include "register/QuickFill.h"

#include "register/EditWindw.h"
#include "transactions/AccountState.h"
#include "transactions/CheckNumbers.h"
#include "transactions/CompletionIndex.h"

#include <string>

namespace {

// The proposal a Description cell shows, with what was typed before it. The completion is
// a copy: the index is built again at the next save.
struct ShownProposal {
    HWND cell = nullptr;
    std::string typed;
    Completion completion;
};

ShownProposal g_Shown;

std::string CellText(HWND cell)
{
    char text[FIELD_TEXT_SIZE] = {};
    GetWindowTextA(cell, text, CELL_READ_SIZE);
    return text;
}

int RowOfCell(HWND cell)
{
    return (GetWindowLongA(cell, GWL_ID) - IDC_FIRST_CELL) / REGISTER_FIELDS;
}

bool CaretIsAtEnd(HWND cell, size_t length)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(cell, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start == end && end == length;
}

// Only a new transaction whose payment and deposit are both empty is given an amount; an
// existing one keeps its own.
void BringAmount(int row, const Completion& completion)
{
    EditWindw& grid = g_EditWindw;
    if (row != grid.m_Focus || !grid.FocusedRowIsNew())
        return;
    EditRecord& record = grid.editR[row];
    if (!record.Fields[PAYMENT_FLD].IsEmpty() || !record.Fields[DEPOSIT_FLD].IsEmpty())
        return;
    int field = completion.payment != 0.0 ? PAYMENT_FLD : completion.deposit != 0.0 ? DEPOSIT_FLD : -1;
    if (field == -1)
        return;
    char text[FIELD_TEXT_SIZE];
    FormatAmount(field == PAYMENT_FLD ? completion.payment : completion.deposit, text);
    record.Fields[field].ShowText(text);
    g_AccountState.MarkDirty();
}

// The cell still shows the proposal, whatever the user did to the cell meanwhile.
bool ShowsProposal(HWND cell)
{
    return cell && cell == g_Shown.cell && CellText(cell) == g_Shown.completion.description;
}

// What the user has typed: a character typed over a shown proposal replaced its selected
// part and goes on from what was typed before, whose case the proposal may have changed.
std::string TypedText(const ShownProposal& before, HWND cell, const std::string& text, char character)
{
    if (before.cell == cell && text == before.completion.description.substr(0, before.typed.size()) + character)
        return before.typed + character;
    return text;
}

// The proposal is taken back: the cell shows what was typed, the caret at its end.
void ShowTyped(const ShownProposal& shown)
{
    HWND cell = shown.cell;
    std::string typed = shown.typed;
    g_Shown = ShownProposal();
    SetWindowTextA(cell, typed.c_str());
    SendMessageA(cell, EM_SETSEL, typed.size(), typed.size());
}

} // namespace

void ProposeDescription(HWND cell, WPARAM character)
{
    ShownProposal before = g_Shown;
    g_Shown = ShownProposal();
    if (character < 0x20 || character == 0x7F || !g_AccountState.m_IsOpen)
        return;
    std::string text = CellText(cell);
    if (!CaretIsAtEnd(cell, text.size()))
        return;
    std::string typed = TypedText(before, cell, text, static_cast<char>(character));
    const Completion* completion = g_AccountState.m_Completions.Propose(typed);
    const std::string& shown = completion ? completion->description : typed;
    if (shown != text)
        SetWindowTextA(cell, shown.c_str());
    SendMessageA(cell, EM_SETSEL, typed.size(), -1);
    if (completion)
        g_Shown = {cell, typed, *completion};
}

void TakeProposal()
{
    if (!ShowsProposal(g_Shown.cell))
        return;
    ShownProposal shown = g_Shown;
    g_Shown = ShownProposal();
    BringAmount(RowOfCell(shown.cell), shown.completion);
}

bool TakeBackProposal(HWND cell)
{
    if (!ShowsProposal(cell))
        return false;
    ShowTyped(g_Shown);
    return true;
}

bool RemoveSelectedProposal(HWND cell)
{
    if (!ShowsProposal(cell))
        return false;
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(cell, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start != g_Shown.typed.size() || end != g_Shown.completion.description.size() || start == end)
        return false;
    ShowTyped(g_Shown);
    return true;
}

void ForgetProposal(HWND cell)
{
    if (cell == g_Shown.cell)
        g_Shown = ShownProposal();
}

void StepCheckNumberCell(HWND cell, int step)
{
    AccountState& account = g_AccountState;
    if (!account.m_IsOpen)
        return;
    TransactionNode* node = RowNodes[RowOfCell(cell)];
    std::string number;
    if (!StepCheckNumber(CellText(cell).c_str(), step, account.m_List, node ? node->record : nullptr, number))
        return;
    SetWindowTextA(cell, number.c_str());
    SendMessageA(cell, EM_SETSEL, 0, -1);
    account.MarkDirty();
}
