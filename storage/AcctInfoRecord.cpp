/*
 * Defines the layout of the account-information record and the naming of its file. Writing and
 * reading go through the same global texts, which are plain in memory and scrambled only in the
 * serialized form, so the two functions must keep the same order of fields.
 */
#include "diag/Log.h"
#include "storage/AcctInfoCreditCard.h"
#include "storage/StorageExceptions.h"

std::string g_AcctInfoTexts[ACCT_INFO_TEXT_COUNT];

const std::string g_AcctInfoVersionTag = "PELDRAVO";

namespace {

const unsigned char g_InfoScrambleKey[9] = {0x3D, 0x91, 0xE6, 0x28, 0x7F, 0xB4, 0x0C, 0x55, 0xA9};

} // namespace

std::string InfoFilePath(const std::string& accountPath)
{
    // The size test keeps the unsigned subtraction from wrapping on a path shorter than four
    // characters.
    size_t at = accountPath.size() > 4 ? accountPath.size() - 4 : 0;
    std::string path = accountPath;
    path.insert(at, "I");
    return path;
}

void ScrambleInfoText(std::string& text)
{
    // The cast keeps the low eight bits: 5 minus 0x3D is -56, stored as 200, and adding 0x3D gives
    // 261, which is 5 again.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) - g_InfoScrambleKey[i % 9]);
}

void UnscrambleInfoText(std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) + g_InfoScrambleKey[i % 9]);
}

void SerializeAcctInfo(SerializerBase& out)
{
    out.PutString(g_AcctInfoVersionTag);
    out.PutLong(AcctInfoCreditCard::ms_VersionNumber);
    // No count is written, so changing ACCT_INFO_TEXT_COUNT changes the file layout.
    for (const std::string& text : g_AcctInfoTexts) {
        // Scrambles a copy, since the global text must stay readable.
        std::string scrambled = text;
        ScrambleInfoText(scrambled);
        out.PutString(scrambled);
    }
}

void DeSerializeAcctInfo(DeSerializerBase& in)
{
    if (in.GetString() != g_AcctInfoVersionTag) {
        LogPrintf("AcctInfoCreditCard::DeSerialize: VersionText is wrong");
        throw ExceptionsAcctInfoCreditCard(ACCT_INFO_VERSION_TYPE);
    }
    int32_t number = in.GetLong();
    LogPrintf("versionNumber %i  ms_VersionNumber %i", static_cast<int>(number),
              static_cast<int>(AcctInfoCreditCard::ms_VersionNumber));
    if (number != AcctInfoCreditCard::ms_VersionNumber)
        throw ExceptionsAcctInfoCreditCard(ACCT_INFO_VERSION_NUMBER);
    for (std::string& text : g_AcctInfoTexts) {
        text = in.GetString();
        UnscrambleInfoText(text);
    }
}
