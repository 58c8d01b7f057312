// The account-information record: seven free texts about the open account, kept in a
// small file beside the account file. The file holds the version tag and number, then
// the seven texts scrambled, each written with the typed serializer.
#pragma once

#include "storage/SerializerBase.h"

#include <cstdint>
#include <string>

constexpr int ACCT_INFO_TEXT_COUNT = 7;

// Texts 0 to 6, in the order of the account-information dialog's entries: financial
// institution, address, phone, account number, account type, interest rate, notes.
extern std::string g_AcctInfoTexts[ACCT_INFO_TEXT_COUNT];

extern const std::string g_AcctInfoVersionTag;

// The information file of an account: its path with "I" before the last four characters
// (the extension), "C:\Data\CHECK1.TLR" giving "C:\Data\CHECK1I.TLR". A path of four
// characters or fewer gets the "I" in front.
std::string InfoFilePath(const std::string& accountPath);

// Byte i of a text is stored as byte minus key[i mod 9], modulo 256.
void ScrambleInfoText(std::string& text);
void UnscrambleInfoText(std::string& text);

// The record's layout: writes the tag, the number and the seven texts scrambled.
void SerializeAcctInfo(SerializerBase& out);
// Checks the tag and the number (throwing ExceptionsAcctInfoCreditCard), then reads the
// texts in order, storing each at once, so a file cut short keeps the texts before the cut.
void DeSerializeAcctInfo(DeSerializerBase& in);

class Initialization {
public:
    virtual void Serialize(SerializerBase& out) = 0;
    virtual void DeSerialize(DeSerializerBase& in) = 0;

protected:
    ~Initialization() = default;
};

// A short-lived object that writes or reads the information file of one account.
// Neither operation ever throws.
class AcctInfoCreditCard : public Initialization {
public:
    static constexpr int32_t ms_VersionNumber = -284054579;

    void Serialize(SerializerBase& out) override { SerializeAcctInfo(out); }
    void DeSerialize(DeSerializerBase& in) override { DeSerializeAcctInfo(in); }
    virtual ~AcctInfoCreditCard() = default;
    // Writes the file from the seven texts; a failure leaves the previous file as it was.
    virtual void Save(const std::string& accountPath);
    // Empties the texts and reads them from the file; a missing or damaged file is
    // written anew from the texts as they then stand.
    virtual void LoadSaved(const std::string& accountPath);

private:
    std::string m_InfoPath;
};
