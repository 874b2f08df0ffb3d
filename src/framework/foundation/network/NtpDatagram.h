/*
 * Holds a time packet as raw bytes, with accessors that pack small enumerations into the first
 * byte and read a stamp in place. A client builds one from mode, version and leap indicator and
 * sends its bytes; a reply goes through the byte constructor.
 */
#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

// The position of each name is the number written to the packet, Client being 3, so the order must
// not change.
enum class NtpMode {
    Reserved,
    SymmetricActive,
    SymmetricPassive,
    Client,
    Server,
    Broadcast,
    NtpControlMessage,
    ReservedForPrivateUse
};
// Written by position too: V4 is 4.
enum class NtpVersion { Unspecified, V1, V2, V3, V4 };
enum class LeapSecondIndicator { NoWarning, PlusOneSecond, MinusOneSecond, Reserved };

/// The packet of the Simple Network Time Protocol (RFC 4330).
class NtpDatagram {
public:
    static constexpr size_t Size = 48;

    /// The time stamp at that offset, in milliseconds since 1900.
    static std::uint64_t ToTimestamp(std::string_view data, int offset);

    /// Throws unless there are exactly `Size` bytes.
    explicit NtpDatagram(std::string bytes);
    NtpDatagram(NtpMode mode, NtpVersion version, LeapSecondIndicator leapIndicator);

    const std::string& GetBytes() const { return _bytes; }
    // The last eight bytes of the packet, 40 to 47.
    std::uint64_t GetTransmitTimestamp() const { return ToTimestamp(_bytes, 40); }
    NtpMode GetCurrentMode() const { return static_cast<NtpMode>(_bytes[0] & 0b111); }

    // Takes bits 6 and 7, above the version in bits 3 to 5 and the mode in bits 0 to 2.
    void SetLeapIndicator(LeapSecondIndicator indicator) { SetHeaderBits(6, 0b11, static_cast<int>(indicator)); }
    void SetCurrentVersion(NtpVersion version) { SetHeaderBits(3, 0b111, static_cast<int>(version)); }
    void SetCurrentMode(NtpMode mode) { SetHeaderBits(0, 0b111, static_cast<int>(mode)); }

private:
    void SetHeaderBits(int shift, int mask, int value);

    std::string _bytes;
};

}
