// What the image tests share: Python helpers for the expected bytes of both image classes.
#ifndef TESTS_W2D_IMAGETESTSUPPORT_H
#define TESTS_W2D_IMAGETESTSUPPORT_H

#include <string>

#include "tests/w2d/DrawableTestSupport.h"

namespace w2d_test {

// Python helpers: a colour map's binary body and its ASCII opcode, hex data as the ASCII form
// writes it (a line break and a TAB before every 30 bytes), and a binary image block.
inline const std::string Image_Prologue = std::string(Python_Prologue) + R"(
import zlib
def body(m): return bytes([len(m) & 0xFF]) + b''.join(bytes(c) for c in m)
def map_text(m):
    out = b'\r\n(ColorMap %d' % len(m)
    for i, c in enumerate(m): out += (b'\r\n\t' if i % 4 == 0 else b' ') + rgba_text(c)
    return out + b')'
def hexdata(d): return b''.join(b'\r\n\t' + d[i:i+30].hex().upper().encode() for i in range(0, len(d), 30))
def image(fmt, cols, rows, mn, mx, ident, data, m=None, base=(0, 0)):
    b = body(m) if m else b''
    return (b'{' + struct.pack('<iHHH', len(data) + len(b) + 31, fmt, cols, rows)
            + struct.pack('<iiii', mn[0] - base[0], mn[1] - base[1], mx[0] - mn[0], mx[1] - mn[1])
            + struct.pack('<i', ident) + b + struct.pack('<i', len(data)) + data + b'}')
def image_text(name, cols, rows, mn, mx, ident, data, m=None, opcode=b'(Image ', marker=False):
    out = nlb(0) + opcode + b"'" + name + b"' %d %d,%d %d,%d %d,%d" % (ident, cols, rows, *mn, *mx)
    if m: out += b' ' + (b'%d ' % len(body(m)) if marker else b'') + map_text(m)
    return out + b' (%d ' % len(data) + hexdata(data) + b'))'
)";

}  // namespace w2d_test

#endif
