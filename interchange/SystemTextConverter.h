// Texts between the system code page (CP_ACP) and the files' UTF-8 and Windows-1252, with
// the system's own conversions: MultiByteToWideChar from one, then WideCharToMultiByte into
// the other without best-fit guesses, so a character the target lacks becomes "?".
#pragma once

#include "interchange/TextConverter.h"

class SystemTextConverter : public TextConverter {
public:
    void AppendUtf8(const char* text, size_t length, std::string& out) const override;
    void AppendWindows1252(const char* text, size_t length, std::string& out) const override;
    std::string FromUtf8(const std::string& text) const override;
    std::string FromWindows1252(const std::string& text) const override;
    bool IsLeadByte(unsigned char byte) const override;
};
