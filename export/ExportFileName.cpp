#include "export/ExportFileName.h"

#include "export/ExportRows.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsForbidden(unsigned char c)
{
    return c < 0x20 || std::strchr("\\/:*?\"<>|", c) != nullptr;
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Windows takes these names as devices whatever follows the first dot, and with spaces
// before it; the digit may also be a superscript one, two or three (B9, B2, B3 in
// Windows-1252).
bool IsDeviceName(std::string stem)
{
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (char& c : stem)
        c = Upper(c);
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        return true;
    if (stem.size() != 4 || (stem.compare(0, 3, "COM") != 0 && stem.compare(0, 3, "LPT") != 0))
        return false;
    unsigned char digit = static_cast<unsigned char>(stem[3]);
    return (digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

} // namespace

const char* ExportExtension(ExportFileType type)
{
    switch (type) {
    case EXPORT_QIF: return ".qif";
    case EXPORT_OFX: return ".ofx";
    case EXPORT_CSV: break;
    }
    return ".csv";
}

std::string ExportFileName(const char* accountName, size_t size, ExportFileType type, const TextConverter& converter)
{
    size_t length = FieldLength(accountName, size);
    std::string name;
    name.reserve(length + 5);
    size_t keptEnd = 0;   // end of the name before any trailing dots and spaces
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(accountName[i]);
        if (converter.IsLeadByte(c) && i + 1 < length) {
            name += static_cast<char>(c);
            name += accountName[++i];
            keptEnd = name.size();
            continue;
        }
        name += IsForbidden(c) ? '_' : static_cast<char>(c);
        if (c != '.' && c != ' ')
            keptEnd = name.size();
    }
    for (size_t i = keptEnd; i < name.size(); ++i)
        name[i] = '_';
    if (name.empty())
        name = "Account";
    size_t stemEnd = std::min(name.find('.'), name.size());
    if (IsDeviceName(name.substr(0, stemEnd)))
        name.insert(stemEnd, 1, '_');
    return name + ExportExtension(type);
}
