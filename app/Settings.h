// Settings of the application shell.
#pragma once

// The help page, installed in the program's folder beside Tillora.exe.
constexpr char HELP_PAGE_FILE_NAME[] = "Tillora.html";

// The calculator, started from the system folder by its full path.
constexpr char CALCULATOR_FILE_NAME[] = "\\calc.exe";
