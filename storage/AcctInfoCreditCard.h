// The account-information record: seven free texts about the open account, kept in a
// small file beside the account file. The file holds the version tag and number, then
// the seven texts scrambled, each written with the typed serializer.
#pragma once

#include "storage/SerializerBase.h"

#include <cstdint>
#include <string>

constexpr int ACCT_INFO_TEXT_COUNT = 7;
// Far longer texts than anyone types; a larger file is not read.
constexpr uint64_t ACCT_INFO_FILE_MAX_SIZE = uint64_t(64) << 20;

// What the open account's texts are worth, set by each LoadSaved.
enum AcctInfoState {
    ACCT_INFO_STORED,       // the texts of the information file, which every save writes
    ACCT_INFO_UNREADABLE,   // the file is there but could not be read: the texts are unknown and
                            // the file is not written while the account is open
    ACCT_INFO_MEMORY_ONLY,  // the file's name is taken by an account file (or is too long): the
                            // texts live in memory for this session only
};
extern AcctInfoState g_AcctInfoState;

// The texts hold changes their file does not have yet: set when the account-information
// dialog stores them, cleared once a save has written them and by each LoadSaved.
extern bool g_AcctInfoSavePending;

enum AcctInfoSaveResult {
    ACCT_INFO_SAVED,            // the file holds the texts
    ACCT_INFO_NOT_WRITTEN,      // not written by design (memory-only or unreadable), and logged
    ACCT_INFO_SAVE_FAILED,      // the file could not be written and is as it was
};

// Texts 0 to 6, in the order of the account-information dialog's entries: financial
// institution, address, phone, account number, account type, interest rate, notes.
extern std::string g_AcctInfoTexts[ACCT_INFO_TEXT_COUNT];
constexpr int ACCT_INFO_ACCOUNT_NUMBER = 3;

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

// What the account-information dialog does on OK: makes the texts those of the open
// account and writes its information file at once. Whatever the result, the texts stay in
// memory, so a failed write is tried again by the next save of the account.
AcctInfoSaveResult StoreAcctInfoTexts(const std::string& accountPath, const std::string (&texts)[ACCT_INFO_TEXT_COUNT]);

// Deletes the information file of an account, unless the file of that name is an account
// file or cannot be read; a failure is only logged.
void DeleteAcctInfoFile(const std::string& accountPath);

// A short-lived object that writes or reads the information file of one account.
// Neither operation ever throws.
class AcctInfoCreditCard : public Initialization {
public:
    static constexpr int32_t ms_VersionNumber = -284054579;

    void Serialize(SerializerBase& out) override { SerializeAcctInfo(out); }
    void DeSerialize(DeSerializerBase& in) override { DeSerializeAcctInfo(in); }
    virtual ~AcctInfoCreditCard() = default;
    // Writes the file from the seven texts while they are stored ones, and never over an
    // account file; a failure leaves the previous file as it was.
    virtual AcctInfoSaveResult Save(const std::string& accountPath);
    // Empties the texts and reads them from the file; a missing file is written anew with
    // empty texts, a damaged one is kept as <name>.damaged and written anew from the texts
    // read before the damage. A file that cannot be read leaves the texts unknown.
    virtual void LoadSaved(const std::string& accountPath);

private:
    std::string m_InfoPath;
};
