/*
 * Chooses the encoder by file type; a value outside the enumeration is also written as CSV.
 */
#include "export/AccountExport.h"

#include "export/CsvExport.h"
#include "export/OfxExport.h"
#include "export/QifExport.h"

ExportResult EncodeAccountExport(ExportFileType type, const ExportInput& input)
{
    switch (type) {
    case EXPORT_QIF: return EncodeQifExport(input);
    case EXPORT_OFX: return EncodeOfxExport(input);
    case EXPORT_CSV: break;
    }
    return EncodeCsvExport(input);
}
