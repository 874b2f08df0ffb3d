/*
 * Packs the first byte of a time packet and reads time stamps from its bytes. Both constructors
 * leave exactly 48 bytes, so the first byte is there to change.
 */
#include "framework/foundation/network/NtpDatagram.h"

namespace Kelto {

std::uint64_t NtpDatagram::ToTimestamp(std::string_view data, int offset) {
    if (offset < 0 || static_cast<size_t>(offset) + 8 > data.size()) throw ArgumentOutOfRangeError("offset");
    std::uint64_t stamp = 0;
    for (const char byte : data.substr(offset, 8))
        stamp = stamp << 8 | static_cast<unsigned char>(byte);
    // The high half counts seconds and the low half fractions of 2^32: 1 and 0x80000000 give 1000
    // + 500 = 1500.
    const std::uint64_t seconds = stamp >> 32;
    const std::uint64_t fraction = stamp & 0xFFFFFFFF;
    return seconds * 1000 + (fraction * 1000 >> 32);
}

NtpDatagram::NtpDatagram(std::string bytes) : _bytes(std::move(bytes)) {
    if (_bytes.size() != Size) throw ArgumentError("A time packet has 48 bytes.", "bytes");
}

NtpDatagram::NtpDatagram(NtpMode mode, NtpVersion version, LeapSecondIndicator leapIndicator) : _bytes(Size, '\0') {
    SetLeapIndicator(leapIndicator);
    SetCurrentMode(mode);
    SetCurrentVersion(version);
}

void NtpDatagram::SetHeaderBits(int shift, int mask, int value) {
    // Bits outside the mask are kept. Client, V4 and NoWarning together give 3 + 4 * 8 + 0 = 35.
    _bytes[0] = static_cast<char>((_bytes[0] & ~(mask << shift)) | (value & mask) << shift);
}

}
