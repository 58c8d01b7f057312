#include "ui/DialogTemplate.h"

namespace {

// Offset of the item count in the DLGTEMPLATE header.
constexpr size_t ITEM_COUNT_OFFSET = 8;

// The product is formed in long before the division, so it cannot overflow 16 bits and is
// truncated only once: 100 × 8 / 10 gives 80. baseUnit must not be zero; BuildTemplateBytes checks
// that before it scales anything.
uint16_t Scale(uint16_t value, int factor, int baseUnit)
{
    return static_cast<uint16_t>(static_cast<long>(value) * factor / baseUnit);
}

} // namespace

uint16_t ScaleHorizontal(uint16_t value, int baseUnitX)
{
    return Scale(value, 8, baseUnitX);
}

uint16_t ScaleVertical(uint16_t value, int baseUnitY)
{
    return Scale(value, 16, baseUnitY);
}

int CentredOrigin(int outerOrigin, int outerSize, int innerSize)
{
    return outerOrigin + (outerSize - innerSize) / 2;
}

void DialogTemplateBuilder::WriteWord(uint16_t value)
{
    m_Bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    m_Bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void DialogTemplateBuilder::WriteDword(uint32_t value)
{
    WriteWord(static_cast<uint16_t>(value & 0xFFFF));
    WriteWord(static_cast<uint16_t>(value >> 16));
}

void DialogTemplateBuilder::WriteText(const char16_t* text)
{
    if (text) {
        for (const char16_t* c = text; *c; ++c)
            WriteWord(static_cast<uint16_t>(*c));
    }
    WriteWord(0);
}

void DialogTemplateBuilder::AlignToDword()
{
    while (m_Bytes.size() % 4 != 0)
        m_Bytes.push_back(0);
}

// Overwrites two bytes that were written earlier, low byte first. The vector does not grow here:
// at() throws when the offset lies past the end.
void DialogTemplateBuilder::PatchWord(size_t offset, uint16_t value)
{
    m_Bytes.at(offset) = static_cast<uint8_t>(value & 0xFF);
    m_Bytes.at(offset + 1) = static_cast<uint8_t>(value >> 8);
}

std::vector<uint8_t> BuildTemplateBytes(const DialogDescriptor& dialog, const ControlDescriptor* controls,
                                        int baseUnitX, int baseUnitY)
{
    if (!controls || baseUnitX < 1 || baseUnitY < 1)
        return {};

    DialogTemplateBuilder builder;
    builder.WriteDword(dialog.style);
    builder.WriteDword(0);
    // Placeholder for the item count. The two DWORDs before it take 8 bytes, which puts it at
    // ITEM_COUNT_OFFSET.
    builder.WriteWord(0);
    builder.WriteWord(dialog.x);
    builder.WriteWord(dialog.y);
    builder.WriteWord(ScaleHorizontal(dialog.cx, baseUnitX));
    builder.WriteWord(ScaleVertical(dialog.cy, baseUnitY));
    builder.WriteText(dialog.menu);
    builder.WriteText(dialog.className);
    builder.WriteText(dialog.title);
    // The platform reads a point size and a face only when this style bit is set, so they must be
    // written under the same condition or the items would be read from the wrong place.
    if (dialog.style & DialogStyle::SetFont) {
        builder.WriteWord(dialog.pointSize);
        builder.WriteText(dialog.face);
    }

    uint16_t count = 0;
    for (const ControlDescriptor* control = controls; control->className; ++control) {
        // The texts before an item vary in length, so it may be due at, say, byte 54; two zero
        // bytes then move it to 56.
        builder.AlignToDword();
        builder.WriteDword(control->style | DialogStyle::Child);
        builder.WriteDword(0);
        builder.WriteWord(ScaleHorizontal(control->x, baseUnitX));
        builder.WriteWord(ScaleVertical(control->y, baseUnitY));
        builder.WriteWord(ScaleHorizontal(control->cx, baseUnitX));
        builder.WriteWord(ScaleVertical(control->cy, baseUnitY));
        builder.WriteWord(control->id);
        builder.WriteText(control->className);
        builder.WriteText(control->text);
        // A zero creation-data size closes the item.
        builder.WriteWord(0);
        ++count;
    }
    builder.PatchWord(ITEM_COUNT_OFFSET, count);
    return builder.Bytes();
}

std::vector<uint8_t> BuildTemplateBytes(DialogId id, int baseUnitX, int baseUnitY)
{
    const DialogDescriptor* dialog = DialogDescriptorOf(id);
    if (!dialog)
        return {};
    return BuildTemplateBytes(*dialog, DialogControlsOf(id), baseUnitX, baseUnitY);
}
