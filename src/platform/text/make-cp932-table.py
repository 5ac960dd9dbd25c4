#!/usr/bin/env python3
"""Writes the code page 932 table of the decoder in CodePage932Table.cpp to the file given: what
the C library's CP932 converter on this machine makes of every byte and of every byte pair, so
that a build without that converter reads data.csv exactly as the desktop build does. The same
bytes on every run with the same C library.

The decoder looks at no more than two bytes at a time, and takes two only for a lead byte
0x81-0x9F or 0xE0-0xFC followed by a trail byte 0x40-0x7E or 0x80-0xFC, as the desktop
decoder's skip rule after an invalid sequence does. The converter is asked whether that holds
for every byte pair; an answer that the table could not carry stops the build.

    make-cp932-table.py OUTPUT
"""

import ctypes
import errno
import sys

LEADS = [*range(0x81, 0xA0), *range(0xE0, 0xFD)]
TRAILS = [*range(0x40, 0x7F), *range(0x80, 0xFD)]
REPLACEMENT = 0xFFFD


class Converter:
    """The C library's converter from code page 932 to UTF-16, one call per byte sequence."""

    def __init__(self):
        libc = ctypes.CDLL(None, use_errno=True)
        libc.gnu_get_libc_version.restype = ctypes.c_char_p
        self.libc_version = libc.gnu_get_libc_version().decode()
        libc.iconv_open.restype = ctypes.c_void_p
        libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        libc.iconv.restype = ctypes.c_size_t
        libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)] * 2
        self.iconv = libc.iconv
        # Little-endian whatever the machine, as the table holds numbers.
        self.cd = libc.iconv_open(b"UTF-16LE", b"CP932")
        if self.cd == ctypes.c_void_p(-1).value:
            reason = errno.errorcode.get(ctypes.get_errno(), "unknown")
            sys.exit(f"make-cp932-table.py: the C library has no CP932 converter ({reason})")

    def step(self, data):
        """What the converter makes of the first character of data: the bytes it takes and the
        UTF-16 unit it gives, or no bytes and its error."""
        source = ctypes.create_string_buffer(data, len(data))
        # Room for one UTF-16 unit: the converter stops after the first character.
        target = ctypes.create_string_buffer(2)
        in_pointer, in_left = ctypes.cast(source, ctypes.c_char_p), ctypes.c_size_t(len(data))
        out_pointer, out_left = ctypes.cast(target, ctypes.c_char_p), ctypes.c_size_t(len(target))
        ctypes.set_errno(0)
        result = self.iconv(self.cd, ctypes.byref(in_pointer), ctypes.byref(in_left), ctypes.byref(out_pointer),
                            ctypes.byref(out_left))
        error = ctypes.get_errno() if result == ctypes.c_size_t(-1).value else 0
        taken = len(data) - in_left.value
        if taken:
            if out_left.value:
                fail(f"gives nothing for {data.hex(' ')}")
            unit = int.from_bytes(target.raw, "little")
            if 0xD800 <= unit <= 0xDFFF:
                fail(f"gives the surrogate {unit:04x} for {data.hex(' ')}")
            return taken, unit
        # E2BIG here would be a character that needs two UTF-16 units, outside the BMP.
        if error not in (errno.EILSEQ, errno.EINVAL):
            fail(f"says {errno.errorcode.get(error, error)} at the start of {data.hex(' ')}")
        return 0, REPLACEMENT


def fail(what):
    sys.exit(f"make-cp932-table.py: the C library's CP932 converter {what}, which the table cannot carry")


def is_pair(data):
    return len(data) == 2 and data[0] in LEADS and data[1] in TRAILS


def check(data, step, table):
    """Stops the build unless the table decoder does with the bytes at the start of a text what
    the desktop decoder does on the converter's step: the same character, or U+FFFD for an
    invalid sequence, after which it goes on two bytes later for a lead byte and a trail byte,
    else one."""
    taken, unit = step
    desktop = (taken, unit) if taken else (2 if is_pair(data) else 1, REPLACEMENT)
    if desktop != table:
        fail(f"reads {data.hex(' ')} as U+{desktop[1]:04X} of {desktop[0]} bytes, not U+{table[1]:04X} of {table[0]}")


def lines_of(values, codes, indent):
    """The values sixteen codes to a line, the line's first code in front, so that a code is
    found by eye: 0x8160 on the line 60 of the row 81."""
    lines, line = [], []
    for value, code in zip(values, codes):
        if line and code % 16 == 0:
            lines.append(line)
            line = []
        line.append((code, value))
    lines.append(line)
    return [f"{indent}/* {line[0][0]:02X} */ " + " ".join(f"0x{value:04X}," for _, value in line) for line in lines]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make-cp932-table.py OUTPUT")
    converter = Converter()
    alone = [converter.step(bytes([byte])) for byte in range(256)]
    pairs = {(first, second): converter.step(bytes([first, second])) for first in range(256) for second in range(256)}
    singles = [unit if taken == 1 else REPLACEMENT for taken, unit in alone]
    doubles = [[unit if taken == 2 else REPLACEMENT for taken, unit in (pairs[lead, trail] for trail in TRAILS)]
               for lead in LEADS]
    # Every byte at the end of a text and every byte before another.
    for first in range(256):
        check(bytes([first]), alone[first], (1, singles[first]))
        for second in range(256):
            data = bytes([first, second])
            table = (2, doubles[LEADS.index(first)][TRAILS.index(second)]) if is_pair(data) else (1, singles[first])
            check(data, pairs[first, second], table)

    lines = [
        f"// Written by make-cp932-table.py from the CP932 converter of the GNU C library {converter.libc_version}.",
        "",
        "// What each byte gives on its own: U+FFFD for a byte outside the code page and for a lead",
        "// byte that no trail byte follows.",
        "constexpr char16_t kSingleByte[256] = {",
        *lines_of(singles, range(256), "    "),
        "};",
        "",
        f"// What each of the {len(LEADS)} lead bytes 0x81-0x9F, 0xE0-0xFC gives before each of the {len(TRAILS)}",
        "// trail bytes 0x40-0x7E, 0x80-0xFC: U+FFFD where the pair is unassigned.",
        f"constexpr char16_t kDoubleByte[{len(LEADS)}][{len(TRAILS)}] = {{",
    ]
    for lead, row in zip(LEADS, doubles):
        lines += [f"    // {lead:02X}", "    {", *lines_of(row, TRAILS, "        "), "    },"]
    lines.append("};")
    with open(sys.argv[1], "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


main()
