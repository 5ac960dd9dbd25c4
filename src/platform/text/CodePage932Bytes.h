#pragma once

namespace platform::detail {

// The bytes of code page 932 that start a byte pair, and those that may end one. After an
// invalid sequence decoding goes on two bytes later when these two began it, else one later:
// both decoders follow this rule, so that they read every text alike.
constexpr bool isLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool isTrailByte(unsigned char b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

}  // namespace platform::detail
