// Turns mouse-wheel distances into register moves: one row per notch at most per message,
// whatever the system's lines per notch, and nothing when the system asks for 0 lines.
#pragma once

class WheelAccumulator {
public:
    static constexpr int ms_Notch = 120;
    static constexpr unsigned ms_LineCap = 18;
    // The count used when the system cannot say how many lines a notch scrolls.
    static constexpr unsigned ms_DefaultLines = 3;

    explicit WheelAccumulator(unsigned linesPerNotch) : m_LinesPerNotch(linesPerNotch) {}

    // Adds a signed wheel distance; above 0 means one row down, below 0 one row up. A
    // distance away from the user (positive) moves up.
    int Turn(int distance);

private:
    unsigned m_LinesPerNotch;
    int m_Remainder = 0;
};
