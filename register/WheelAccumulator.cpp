#include "register/WheelAccumulator.h"

int WheelAccumulator::Turn(int distance)
{
    // The page-at-a-time setting is the largest unsigned value, which the cap turns into 18.
    int lines = static_cast<int>(m_LinesPerNotch < ms_LineCap ? m_LinesPerNotch : ms_LineCap);
    int total = distance + m_Remainder;
    m_Remainder = total % ms_Notch;
    return -(total / ms_Notch) * lines;
}
