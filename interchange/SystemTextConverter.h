// Statement texts into the system code page (CP_ACP) with the system's own conversions:
// MultiByteToWideChar from UTF-8 or Windows-1252, then WideCharToMultiByte without
// best-fit guesses, so a character the code page lacks becomes "?".
#pragma once

#include "interchange/ImportText.h"

class SystemTextConverter : public ImportTextConverter {
public:
    std::string FromUtf8(const std::string& text) const override;
    std::string FromWindows1252(const std::string& text) const override;
    bool IsLeadByte(unsigned char byte) const override;
};
