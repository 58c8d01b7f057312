#include "transactions/CheckNumbers.h"

#include <cstring>
#include <string_view>

namespace {

std::string_view TrimmedSpaces(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The value of a text of digits alone (spaces around them aside), or -1 for any other
// text, an empty one included.
int NumericValue(std::string_view text)
{
    text = TrimmedSpaces(text);
    // More than 4 digits cannot be typed into the cell; any more could overflow.
    if (text.empty() || text.size() > 9)
        return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

int HighestRecentCheckNumber(const TransactionList& list, const TransactionRecord* typing)
{
    int highest = 0;
    int seen = 0;
    for (const TransactionNode* node = list.m_Tail; node && seen < RECENT_CHECK_NUMBERS; node = node->previous) {
        if (node->record == typing)
            continue;
        const char* text = node->record->numberText;
        int value = NumericValue(std::string_view(text, strnlen(text, sizeof node->record->numberText)));
        if (value < 0)
            continue;
        ++seen;
        if (value > highest)
            highest = value;
    }
    return highest;
}

bool StepCheckNumber(const char* cellText, int step, const TransactionList& list, const TransactionRecord* typing,
                     std::string& number)
{
    int value = TrimmedSpaces(cellText).empty() ? HighestRecentCheckNumber(list, typing) : NumericValue(cellText);
    if (value < 0)
        return false;
    value += step;
    if (value < CHECK_NUMBER_FIRST || value > CHECK_NUMBER_LAST)
        return false;
    number = std::to_string(value);
    return true;
}
