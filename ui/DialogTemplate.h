// Turns one dialog's descriptors into the bytes of an in-memory dialog template in the
// platform's DLGTEMPLATE / DLGITEMTEMPLATE layout (little-endian, items DWORD-aligned),
// scaling descriptor units by the dialog base units that the caller passes in.
#pragma once

#include "ui/DialogTables.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Every template of the catalogue fits in a block of this size.
constexpr size_t DIALOG_TEMPLATE_BLOCK_SIZE = 4096;

// value × 8 / baseUnitX and value × 16 / baseUnitY, truncated, kept to 16 bits.
uint16_t ScaleHorizontal(uint16_t value, int baseUnitX);
uint16_t ScaleVertical(uint16_t value, int baseUnitY);

// Where a window of innerSize starts when centred over outerSize starting at outerOrigin;
// the halving truncates toward zero, so a larger inner window starts before the origin.
int CentredOrigin(int outerOrigin, int outerSize, int innerSize);

// Owns the bytes of one template as it is written.
class DialogTemplateBuilder {
public:
    void WriteWord(uint16_t value);
    void WriteDword(uint32_t value);
    // A zero-terminated UTF-16 string; a null text writes the terminator alone.
    void WriteText(const char16_t* text);
    // Pads with zeros to the next multiple of 4 bytes from the start.
    void AlignToDword();
    void PatchWord(size_t offset, uint16_t value);
    size_t Size() const { return m_Bytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

// The template of one dialog and its control list (up to the record without a class).
// Empty when the list is missing or a base unit is below 1.
std::vector<uint8_t> BuildTemplateBytes(const DialogDescriptor& dialog, const ControlDescriptor* controls,
                                        int baseUnitX, int baseUnitY);
// The same for a dialog of the catalogue; empty for a number outside it or before
// InitDialogControlTables.
std::vector<uint8_t> BuildTemplateBytes(DialogId id, int baseUnitX, int baseUnitY);
