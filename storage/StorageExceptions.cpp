/*
 * Describes a storage exception in two writes to a ReportSink, a fixed prefix for the class and a
 * text picked by its code. Each Report hands its own table to the shared WriteReport, so the order
 * of a table must follow the error code enum of its class.
 */
#include "storage/StorageExceptions.h"

namespace {

void WriteReport(ReportSink& sink, const char* prefix, const char* const* texts, int32_t count, int32_t code,
                 const char* unknown)
{
    sink.Write(prefix, 0);
    // The range check keeps a code outside the table from indexing it: with count 3, codes 0 to 2
    // pick a text, while -1 and 3 give the unknown text.
    sink.Write(code >= 0 && code < count ? texts[code] : unknown, 0);
}

} // namespace

void ExceptionsSerializer::Report(ReportSink& sink) const
{
    static const char* const texts[] = {
        "Serializer: File not found.",
        "Serializer: WriteFile was not successful.",
        "Serializer: Number of bytes written not correct.",
    };
    // The count is passed by hand and must grow with the table, or a new code reports as unknown.
    WriteReport(sink, "ExceptionsSerializer Error: ", texts, 3, m_Code, "Serializer unknown problem,");
}

void ExceptionsDeSerializer::Report(ReportSink& sink) const
{
    static const char* const texts[] = {
        "DeSerializer: File not found.",
        "DeSerializer: Invalid file size.",
        "DeSerializer: ReadFile not successful.",
        "DeSerializer: Number of bytes read is not correct.",
        "DeSerializer: Boolean value read is corrupted.",
    };
    WriteReport(sink, "DeSerializerExceptions Error: ", texts, 5, m_Code, "Serializer unknown problem,");
}

void ExceptionsAcctInfoCreditCard::Report(ReportSink& sink) const
{
    static const char* const texts[] = {
        "Initialization: Version type is incorrect.",
        "Initialization: Version number is incorrect.",
    };
    WriteReport(sink, "ExceptionsInitialization Error: ", texts, 2, m_Code, "Initialization class unknown problem,");
}
