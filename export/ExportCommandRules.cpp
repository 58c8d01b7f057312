#include "export/ExportCommandRules.h"

#include "export/ExportFileName.h"

#include <cstring>

namespace {

// Windows drops the dots and spaces at the end of a file name, so "CHECK1.TLR. " names
// the account file.
std::string AsWindowsKeepsIt(const std::string& name)
{
    size_t end = name.find_last_not_of(". ");
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

// The offset of the last dot of the name, or npos when there is none. When that dot is in
// a folder name, what follows holds a backslash and is none of our extensions.
size_t ExtensionStart(const std::string& name)
{
    return name.rfind('.');
}

bool HasExtension(const std::string& name, size_t start, const char* extension)
{
    size_t length = std::strlen(extension);
    if (start == std::string::npos || name.size() - start != length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        char c = name[start + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != extension[i])
            return false;
    }
    return true;
}

// The type whose extension the name ends in, or -1.
int TypeOfExtension(const std::string& name, size_t start)
{
    for (int type = 0; type < EXPORT_FILE_TYPE_COUNT; ++type) {
        if (HasExtension(name, start, ExportExtension(static_cast<ExportFileType>(type))))
            return type;
    }
    return -1;
}

std::string Count(int count, const char* one, const char* many)
{
    return std::to_string(count) + (count == 1 ? one : many);
}

} // namespace

ExportFileType ExportTypeForFileName(const std::string& name, ExportFileType chosen)
{
    std::string kept = AsWindowsKeepsIt(name);
    int type = TypeOfExtension(kept, ExtensionStart(kept));
    return type < 0 ? chosen : static_cast<ExportFileType>(type);
}

std::string NameForExportType(const std::string& name, ExportFileType type)
{
    size_t start = ExtensionStart(name);
    if (TypeOfExtension(name, start) < 0)
        return name;
    return name.substr(0, start) + ExportExtension(type);
}

bool IsAccountFileName(const std::string& name)
{
    std::string kept = AsWindowsKeepsIt(name);
    return HasExtension(kept, ExtensionStart(kept), ".tlr");
}

std::string ExportDoneMessage(int exported, int leftOut, const std::string& path)
{
    std::string text = Count(exported, " transaction was exported to ", " transactions were exported to ") + path + ".";
    if (leftOut > 0)
        text += "\n\n" + Count(leftOut, " transaction without a date was left out.",
                               " transactions without a date were left out.");
    return text;
}

std::string ExportFailedMessage(const std::string& path)
{
    return "The account could not be exported to " + path + ".";
}

std::string AccountFileRefusedMessage(const std::string& path)
{
    return "Tillora keeps its accounts in .TLR files, so the export cannot be written to " + path +
           ".\n\nChoose another name.";
}
