// The exceptions of the serializer and the account-information record. Each carries one
// error code and describes itself in two lines through a ReportSink. They are thrown by
// value, caught by reference close to where they are thrown, and never shown to the user.
#pragma once

#include "diag/Log.h"

#include <cstdint>

class ExceptionBase {
public:
    virtual ~ExceptionBase() = default;
    // Writes the class prefix, then the text for the code, each with severity 0.
    virtual void Report(ReportSink& sink) const = 0;
};

enum SerializerErrorCode : int32_t {
    SERIALIZER_FILE_NOT_FOUND = 0,
    SERIALIZER_WRITE_FAILED = 1,
    SERIALIZER_WRITE_SHORT = 2,
};

enum DeSerializerErrorCode : int32_t {
    DESERIALIZER_FILE_NOT_FOUND = 0,
    DESERIALIZER_INVALID_SIZE = 1,
    DESERIALIZER_READ_FAILED = 2,
    DESERIALIZER_READ_SHORT = 3,
    DESERIALIZER_BOOL_CORRUPTED = 4,
};

enum AcctInfoErrorCode : int32_t {
    ACCT_INFO_VERSION_TYPE = 0,
    ACCT_INFO_VERSION_NUMBER = 1,
};

class ExceptionsSerializer : public ExceptionBase {
public:
    explicit ExceptionsSerializer(int32_t code) : m_Code(code) {}
    void Report(ReportSink& sink) const override;
    int32_t Code() const { return m_Code; }

private:
    int32_t m_Code;
};

class ExceptionsDeSerializer : public ExceptionBase {
public:
    explicit ExceptionsDeSerializer(int32_t code) : m_Code(code) {}
    void Report(ReportSink& sink) const override;
    int32_t Code() const { return m_Code; }

private:
    int32_t m_Code;
};

class ExceptionsAcctInfoCreditCard : public ExceptionBase {
public:
    explicit ExceptionsAcctInfoCreditCard(int32_t code) : m_Code(code) {}
    void Report(ReportSink& sink) const override;
    int32_t Code() const { return m_Code; }

private:
    int32_t m_Code;
};
