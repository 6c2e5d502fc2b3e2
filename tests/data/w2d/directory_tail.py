"""Checks the tail of a W2D stream of version 0.55 to 5.99 from its bytes alone: the trailer,
the directory offset in front of it, the directory there, and every entry's block: each entry's
offset must hold the start of a block reference record ('{' or the CR of its line break), and
the offsets plus the block sizes must chain from the first block to the directory.

Usage: directory_tail.py FILE [EXPECTED_ENTRIES]. Prints "ok N" for N entries, else the fault,
and exits 1 on a fault."""
import locale
import struct
import sys

ENDINGS = [b'\r\n(EndOfDWF)\r\n', b'\r\r\n(EndOfDWF)\r\r\n', b'(EndOfDWF)\r\n']


def fail(text):
    print(text)
    sys.exit(1)


def skip_named(data, at):
    """The index after the ')' that closes the '(' at `at`; quotes hide parentheses."""
    depth = 0
    quoted = False
    i = at
    while i < len(data):
        c = data[i:i + 1]
        if quoted:
            if c == b'\\':
                i += 1
            elif c == b"'":
                quoted = False
        elif c == b"'":
            quoted = True
        elif c == b'(':
            depth += 1
        elif c == b')':
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    fail('unclosed record at %d' % at)


def ascii_entries(data, at):
    """The entries of an ASCII directory whose '(' is at `at`: (offset, size) pairs, and the
    directory's own offset."""
    text_start = at + len(b'(Directory ')
    count = int(data[text_start:text_start + 11])
    i = text_start + 11
    entries = []
    for _ in range(count):
        j = data.index(b'(BlockRef ', i)
        if data[i:j].strip(b' \r\n') != b'':
            fail('bytes between entries at %d' % i)
        name_end = data.index(b"' ", j + len(b"(BlockRef '")) + 2
        offset = int(data[name_end:name_end + 11])
        size = int(data[name_end + 12:name_end + 23])
        entries.append((offset, size))
        i = skip_named(data, j)
    rest = data[i:].lstrip(b' ')
    return entries, int(rest[:11])


def binary_entries(data, at):
    size, code, count = struct.unpack_from('<iHi', data, at + 1)
    if code != 352:
        fail('code %d at the directory offset' % code)
    i = at + 11
    entries = []
    for _ in range(count):
        if data[i:i + 1] != b'{':
            fail('entry at %d is no block' % i)
        entry_size, entry_code, offset, block = struct.unpack_from('<iHII', data, i + 1)
        if not 335 <= entry_code <= 349:
            fail('entry code %d' % entry_code)
        entries.append((offset, block))
        i += 5 + entry_size
    (directory_offset,) = struct.unpack_from('<I', data, i)
    if at + 5 + size != i + 5:
        fail('directory size %d does not end at its offset field' % size)
    return entries, directory_offset


def main():
    locale.setlocale(locale.LC_ALL, '')
    data = open(sys.argv[1], 'rb').read()
    for ending in ENDINGS:
        if data.endswith(b')' + ending):
            binary = False
            digits = data[-len(ending) - 12:-len(ending) - 1]
            if not digits.isdigit() or len(digits) != 11:
                fail('no 11-digit offset before the trailer')
            offset = int(digits)
            break
        if data.endswith(b'}' + ending):
            binary = True
            (offset,) = struct.unpack_from('<I', data, len(data) - len(ending) - 5)
            break
    else:
        fail('no trailer')
    if binary:
        if data[offset:offset + 1] != b'{':
            fail('no block at the directory offset %d' % offset)
        entries, own = binary_entries(data, offset)
    else:
        if data[offset:offset + 2] != b'\r\n':
            fail('no line break at the directory offset %d' % offset)
        start = data.index(b'(Directory ', offset)
        entries, own = ascii_entries(data, start)
    if own != offset:
        fail('the directory gives its offset as %d, the trailer %d' % (own, offset))
    for number, (entry_offset, size) in enumerate(entries):
        first = data[entry_offset:entry_offset + 1]
        if first not in (b'{', b'\r'):
            fail('entry %d at %d starts with %r' % (number, entry_offset, first))
        end = entries[number + 1][0] if number + 1 < len(entries) else offset
        if entry_offset + size != end:
            fail('entry %d: %d + %d is not %d' % (number, entry_offset, size, end))
    if len(sys.argv) > 2 and len(entries) != int(sys.argv[2]):
        fail('%d entries, not %s' % (len(entries), sys.argv[2]))
    print('ok %d' % len(entries))


main()
