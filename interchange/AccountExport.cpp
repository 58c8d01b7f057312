/*
 * Hands the account to the encoder of the chosen format; CSV also takes a type value the switch
 * does not name.
 */
#include "interchange/AccountExport.h"

#include "interchange/CsvExport.h"
#include "interchange/OfxExport.h"
#include "interchange/QifExport.h"

ExportResult EncodeAccountExport(ExportFileType type, const ExportInput& input)
{
    switch (type) {
    case EXPORT_QIF: return EncodeQifExport(input);
    case EXPORT_OFX: return EncodeOfxExport(input);
    case EXPORT_CSV: break;
    }
    return EncodeCsvExport(input);
}
