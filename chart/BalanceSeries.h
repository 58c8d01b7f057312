// The balance of the open account over time, as the balance chart draws it: one step for
// each day with transactions, the totals of each month, the days a span shows, and the
// line reduced to the columns of pixels it is drawn into. Money is counted in cents.
#pragma once

#include "transactions/Amount.h"

#include <cstdint>
#include <vector>

class TransactionList;

using Cents = int64_t;
// Consecutive numbers for consecutive days; day 1 is 1 January of year 1.
using DayNumber = int32_t;

struct CalendarDate {
    int m_Year;
    int m_Month;    // 1 to 12
    int m_Day;      // 1 to 31
};

// The day of a year (1 to 9999) and its day of the year; -1 when there is no such day.
DayNumber DayOfYearDay(int year, int dayOfYear);
DayNumber CalendarDay(int year, int month, int day);
CalendarDate CalendarDateOf(DayNumber day);
// The key yyyymmdd of a day.
void KeyOfDay(DayNumber day, char (&key)[9]);
// The first day of the month that lies `months` months after the month of day (before it
// for a negative count).
DayNumber FirstOfMonth(DayNumber day, int months = 0);

struct BalanceStep {
    DayNumber m_Day;
    Cents m_Balance;    // after the day's last transaction
    Cents m_Deposits;   // the day's deposits
    Cents m_Payments;   // the day's payments
};

struct BalanceSeries {
    // What transactions without a date add up to: the balance before the first day.
    Cents m_StartBalance = 0;
    // One step for each day with dated transactions, ascending by day.
    std::vector<BalanceStep> m_Steps;

    bool IsEmpty() const { return m_Steps.empty(); }
    // The balance at the end of day: the last step on or before it, else the start balance.
    Cents BalanceAt(DayNumber day) const;
};

// The running balance of the All view, from 0 before the first transaction, summed in
// cents, and taken at the end of each day. Register order keeps the days ascending; a
// list that is not in order (a file written by another program) is taken day by day all
// the same, each day's transactions in list order.
BalanceSeries BuildBalanceSeries(const TransactionList& list);

// The spans the chart offers, as the settings store them.
enum ChartSpan {
    CHART_SPAN_3_MONTHS = 0,
    CHART_SPAN_12_MONTHS = 1,
    CHART_SPAN_ALL = 2,
};
constexpr int CHART_SPAN_COUNT = 3;
constexpr ChartSpan DEFAULT_CHART_SPAN = CHART_SPAN_12_MONTHS;

// Days from m_First to m_Last, both included.
struct DayRange {
    DayNumber m_First = 0;
    DayNumber m_Last = -1;
    int Count() const { return m_Last - m_First + 1; }
    bool Contains(DayNumber day) const { return day >= m_First && day <= m_Last; }
};

// The days a span shows: it ends with the account's last day and begins on the first of
// the month two (3 months) or eleven (12 months) months before that day's month, or with
// the first day (All), never before the account's first day. Empty for an empty series.
DayRange SpanDays(const BalanceSeries& series, ChartSpan span);

struct MonthTotals {
    int m_Year;
    int m_Month;
    Cents m_Deposits;
    Cents m_Payments;
    Cents m_EndingBalance;  // at the end of the month's last day in the range
    Cents Net() const { return m_Deposits - m_Payments; }
};

// Every month of the range, oldest first, months without transactions included.
std::vector<MonthTotals> MonthlyTotals(const BalanceSeries& series, DayRange range);

// The line within one column of pixels: the balance it enters with, the lowest and the
// highest it takes, and the one it leaves with.
struct ColumnRange {
    Cents m_Entry;
    Cents m_Low;
    Cents m_High;
    Cents m_Last;
};

// The line over the range drawn into `width` columns (at least 1): column c stands for the
// time from (c / width) to ((c + 1) / width) of the range, so a day may cover several
// columns or a column several days. Every balance the line takes is in its column's low
// to high; one pass over the steps of the range.
std::vector<ColumnRange> ReduceToColumns(const BalanceSeries& series, DayRange range, int width);
// The column of the range's width columns in which day begins.
int ColumnOfDay(DayRange range, int width, DayNumber day);
// The day shown at column (clamped to the range): the last that begins in or before it.
DayNumber DayOfColumn(DayRange range, int width, int column);
