// The register's messages to the user, owned by the main window. The shell names what is
// to close before each (the Find dialog), so that the user answers with the row in view.
#pragma once

void SetBeforeRegisterMessage(void (*close)());

void ShowRegisterMessage(const char* text, const char* caption);
// A question with the buttons and icon of type; returns the button chosen.
int AskRegisterQuestion(const char* text, const char* caption, unsigned type);
// The accepted forms of a date in the current format.
void ShowRegisterDateMessage();
// The message of a ComputeBalances result; nothing for BALANCES_OK.
void ShowBalancesMessage(int balancesResult);
