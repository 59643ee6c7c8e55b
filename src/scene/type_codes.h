// Four-character codes of scene files: object kinds, sections and record extensions.
//
// A code is a 32-bit value whose first character is the most significant byte ('2DOB' is
// 0x32444F42). Files store it as a little-endian uint32, so the bytes on disk read backwards
// ("BOD2"). FourCC turns the readable form into the value; FourCCText turns it back (tools,
// diagnostics).
#pragma once

#include <cstdint>
#include <string>

constexpr uint32_t FourCC(const char (&text)[5]) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8) |
         static_cast<uint32_t>(static_cast<uint8_t>(text[3]));
}

// The readable form; bytes outside printable ASCII are written as '?'.
std::string FourCCText(uint32_t code);
// The code of a 4-character text, or 0 when `text` is not exactly four characters.
uint32_t ParseFourCC(const std::string& text);

// Object kinds.
constexpr uint32_t kType2DOB = FourCC("2DOB");  // SpriteObject
constexpr uint32_t kType2DAN = FourCC("2DAN");  // AnimationObject
constexpr uint32_t kTypeITEM = FourCC("ITEM");  // ItemObject
constexpr uint32_t kTypePART = FourCC("PART");  // particle system
constexpr uint32_t kTypeSPOT = FourCC("SPOT");  // HotspotObject
constexpr uint32_t kTypeBINK = FourCC("BINK");  // known to the record reader, made by no class

// Scene file sections.
constexpr uint32_t kSectionSCEN = FourCC("SCEN");
constexpr uint32_t kSectionPUZZ = FourCC("PUZZ");
constexpr uint32_t kSectionSHOW = FourCC("SHOW");
constexpr uint32_t kSectionOUTD = FourCC("OUTD");
constexpr uint32_t kSectionFAKE = FourCC("FAKE");
constexpr uint32_t kSectionNVNT = FourCC("NVNT");
constexpr uint32_t kSectionMUSC = FourCC("MUSC");
constexpr uint32_t kSectionEVNT = FourCC("EVNT");
constexpr uint32_t kSectionDONE = FourCC("DONE");

// Record extensions written after an object's base record.
constexpr uint32_t kExtensionSPRT = FourCC("SPRT");  // SpriteObject
constexpr uint32_t kExtension2DSP = FourCC("2DSP");  // AnimationObject
constexpr uint32_t kExtensionHOTS = FourCC("HOTS");  // HotspotObject
// ItemObject. The same value as the kind's own code: a reader takes the next record's code
// for this magic when an 'ITEM' record without its extension is followed by another 'ITEM'
// record, so writers always write the extension.
constexpr uint32_t kExtensionITEM = FourCC("ITEM");
constexpr uint32_t kExtensionSYST = FourCC("SYST");  // ParticleSystem
