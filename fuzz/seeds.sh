#!/usr/bin/env bash
# Writes the seed corpus of one fuzz target: fuzz/seeds.sh <target-name> <corpus-dir>.
# Seeds are small (a few KB, one of about 17 KB) so that the fuzzer's mutations reach every
# header field quickly. A target without seeds here starts from an empty corpus.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 <target-name> <corpus-dir>" >&2
  exit 2
fi
target=$1
corpus=$2
mkdir -p "$corpus"
corpus=$(cd "$corpus" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

zip_seeds() {
  cd "$work"
  mkdir src
  printf 'Hello, zip!\n' >src/small.txt
  python3 -c '
import sys
sys.stdout.write("<?xml version=\"1.0\"?>\n<root>\n")
for i in range(60):
    sys.stdout.write("  <row id=\"%d\" value=\"%d\"/>\n" % (i, i * 31 % 977))
sys.stdout.write("</root>\n")' >src/big.xml
  : >src/empty.txt
  local names=(small.txt big.xml empty.txt)
  # -X leaves out the extra fields with times and owners, which only make the seeds larger.
  (cd src && zip -q -X -0 "$work/stored.zip" "${names[@]}")
  (cd src && zip -q -X -9 "$work/deflated.zip" "${names[@]}")
  (cd src && zip -q -X -9 -P abc "$work/cipher_deflated.zip" "${names[@]}")
  (cd src && zip -q -X -0 -P abc "$work/cipher_stored.zip" small.txt empty.txt)
  # The reader fetches entry data in 16 KB blocks; one entry larger than that (enciphered
  # random bytes, which deflate keeps in stored blocks) makes the refill and the cipher's
  # carry-over between blocks reachable, at the price of this one larger seed.
  python3 -c 'import random, sys; sys.stdout.buffer.write(random.Random(5).randbytes(16500))' >src/span.bin
  (cd src && zip -q -X -9 -P abc "$work/span.zip" span.bin)
  cp deflated.zip comment.zip
  printf 'An archive comment.\n' | zip -q -z comment.zip
  # Foreign bytes in front (a self-extractor stub, say), once as they are and once with the
  # offsets adjusted by zip -A.
  { printf 'FOREIGNBYTES'; cat stored.zip; } >prefixed.zip
  cp prefixed.zip prefixed_adjusted.zip
  zip -q -A prefixed_adjusted.zip

  python3 - <<'PY'
import io, os, struct, subprocess, zipfile

# Written to a stream that cannot seek: every entry has flag bit 3 and a data descriptor.
class Unseekable(io.RawIOBase):
    def __init__(self):
        self.data = bytearray()
    def writable(self):
        return True
    def write(self, b):
        self.data += b
        return len(b)
sink = Unseekable()
with zipfile.ZipFile(sink, 'w') as z:
    for name, data, method in (('/team/slash.xml', open('src/big.xml', 'rb').read(), zipfile.ZIP_DEFLATED),
                               ('back\\slash.txt', b'stored\n', zipfile.ZIP_STORED)):
        info = zipfile.ZipInfo(name)
        info.compress_type = method
        z.writestr(info, data)
open('descriptor.zip', 'wb').write(bytes(sink.data))

# A DWF-marked entry: its keys come from the entry name and the password "abc" together. zip
# enciphers with the derived key material; the entry is then rebuilt with the 4-byte marker as
# its local extra field (the central directory keeps none).
def material(name, pw):
    n, p = len(name), len(pw)
    c = (32 - n - p) // n + 1 if n + p <= 32 else 0
    buf = bytearray(p + n * (c + 1) + 1)
    buf[:p] = pw
    buf[p:p + n] = name
    for k in range(c):
        buf[p + n + k * n: p + 2 * n + k * n] = name
    for i in range(min(p, n * c) if c else 0):
        buf[p + n + i] ^= pw[i]
    return bytes(buf[:buf.find(0)])
marked = [(b'manifest.xml', open('src/big.xml', 'rb').read()), (b'section/a.txt', b'marked\n')]
local, central = b'', b''
os.makedirs('marked/section')
for name, data in marked:
    open('marked/' + name.decode(), 'wb').write(data)
    if os.path.exists('one.zip'):
        os.remove('one.zip')
    subprocess.run(['zip', '-q', '-X', '-9', '-P', material(name, b'abc'), '../one.zip', name.decode()],
                   cwd='marked', check=True)
    raw = open('one.zip', 'rb').read()
    sig, ver, flg, meth, t, d, crc, cs, us, nl, el = struct.unpack('<IHHHHHIIIHH', raw[:30])
    body = raw[30 + nl + el: 30 + nl + el + cs]
    central += struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 20, ver, flg, meth, t, d, crc, cs, us, nl, 0, 0, 0, 0,
                           0, len(local)) + name
    local += struct.pack('<IHHHHHIIIHH', 0x04034b50, ver, flg, meth, t, d, crc, cs, us, nl, 4) + name + b'DWF\x80' + body
open('dwf.zip', 'wb').write(local + central + struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, len(marked), len(marked),
                                                          len(central), len(local), 0))
with zipfile.ZipFile('dwf.zip') as z:
    for name, data in marked:
        assert z.read(name.decode(), pwd=material(name, b'abc')) == data
PY

  cp stored.zip deflated.zip cipher_deflated.zip cipher_stored.zip span.zip comment.zip prefixed.zip \
     prefixed_adjusted.zip descriptor.zip dwf.zip "$corpus/"
}

# Small W2D streams: the header forms, ASCII and binary opcodes of the kinds the reader knows,
# unknown names and sized blocks, a compressed-run marker, and the two directory trailers. Runs
# with real payloads (zlib with the project's dictionary, and LZ tokens with matches into the
# dictionary and into the run's own output) let the fuzzer reach the decoders' inner states; the
# longest run spans several of the zlib decoder's 512-byte input blocks.
w2d_read_seeds() {
  python3 - "$corpus" "$(cd "$(dirname "$0")/.." && pwd)/w2d/compress/dictionary/w2d_dictionary.bin" <<'PY'
import random, struct, sys, zlib
out = sys.argv[1]
dictionary = open(sys.argv[2], 'rb').read()
def block(code, payload):
    return b'{' + struct.pack('<iH', len(payload) + 3, code) + payload + b'}'
def run_marker(code):
    return b'{' + struct.pack('<iH', 0, code)
def zlib_run(payload):
    c = zlib.compressobj(7, zlib.DEFLATED, 15, 9, zlib.Z_DEFAULT_STRATEGY, zdict=dictionary[:11476])
    return run_marker(0x11) + c.compress(payload) + c.flush() + b'}'
def lz_token(literals, match_length=0, offset=0):
    n = len(literals)
    low = n if n < 15 else 15
    high = 0 if match_length == 0 else (match_length - 3 if match_length < 18 else 15)
    token = bytes([low | high << 4])
    if n >= 15:
        token += bytes([n - 15])
    token += literals
    if match_length:
        if match_length >= 18:
            token += bytes([match_length - 18])
        token += struct.pack('<H', offset)
    return token
end = b'(EndOfDWF)\r\n'
two = [(0, 0, 0, 255), (255, 255, 255, 255)]
def image(code, columns, rows, data, colour_map=None):
    body = bytes([len(colour_map)]) + b''.join(bytes(c) for c in colour_map) if colour_map else b''
    return (b'{' + struct.pack('<iHHH', len(data) + len(body) + 31, code, columns, rows)
            + struct.pack('<iiiii', 5, 5, 10, 10, 7) + body + struct.pack('<i', len(data)) + data
            + b'}')
objects = (b'F' + b'\x0e' + b'(Node 5 Door)' + b'l' + struct.pack('<4i', 1, 2, 3, 4)
           + b'(Foo (bar) \'x)\')' + b'n\x02\x00' + b'f')
rng = random.Random(7)
long_objects = b''.join(b'(Node %d %s)' % (rng.randrange(1000), bytes(rng.choice(b'abcdefghij') for _ in range(8)))
                        + b'(Unknown%d %d)' % (rng.randrange(9), rng.randrange(10**6)) for _ in range(100))
# A match of 5 into the dictionary's last bytes (decimal digits), then matches that repeat the
# run's own output: 16 bytes (match nibble 13) and 18 bytes (nibble 15 and an extra byte 0).
lz_payload = (lz_token(b'F(Node 7 x', 5, 40) + lz_token(b')' + b'\x0c\x02' + struct.pack('<4h', 1, 2, 3, 4))
              + lz_token(b'(Foo 1234567890)', 16, 15) + lz_token(b'(Foo 123456789012)', 18, 17) + b'\x00')
seeds = {
    'minimal.w2d': b'(W2D V06.01)' + end,
    'old_header.w2d': b'(DWF V00.37)\r\n' + end,
    'ascii.w2d': b'(W2D V06.01)\r\n(Foo \'a)b\' (x (y)) \\) z)\r\nF\r\n(Node 5 Door)\r\n'
                 b'(Color 255,0,0,255)\r\n(Layer 1 walls)\r\nf\r\n' + end,
    'binary.w2d': b'(W2D V06.01)' + b'F' + b'\x0e' + b'n\x00\x00' + b'N\x40\x9c\x00\x00'
                  + b'\x03\xff\x00\x00\xff' + b'c\x07' + block(0x1234, b'\x01\x02\x03')
                  + block(371, b'\x01') + b'V' + b'v' + b'(Node 6 {' + struct.pack('<i', 1)
                  + b'\xe9\x00})' + end,
    'shapes.w2d': b'(W2D V06.01)' + b'\x0c\x02' + struct.pack('<4h', 1, 2, 3, 4)
                  + b'L\x02' + struct.pack('<4i', 100000, 5, 10, 2) + b'O' + struct.pack('<ii', 7, 9)
                  + b'F' + b'p\x03' + struct.pack('<6h', 0, 0, 10, 0, 0, 10) + end,
    'run_marker.w2d': b'(W2D V06.01)' + b'{\x00\x00\x00\x00\x11\x00' + b'\x78\xf9' + b'}' + end,
    'zlib_run.w2d': b'(W2D V06.01)' + zlib_run(objects) + b'F' + end,
    'zlib_end_inside.w2d': b'(W2D V06.01)' + zlib_run(objects + end) ,
    'zlib_long.w2d': b'(W2D V06.01)' + zlib_run(long_objects) + end,
    'lz_run.w2d': b'(DWF V00.38)' + run_marker(0x10) + lz_payload + b'}' + end,
    # Below drawing version 23 the history starts empty and offsets count from its oldest byte.
    'lz_old.w2d': b'(DWF V00.22)' + run_marker(0x0123) + lz_token(b'(Node 3 ab)', 11, 0) + b'\x00}' + end,
    'directory_ascii.w2d': b'(DWF V05.99)\r\n(Directory 00000000000  00000000012)\r\n' + end,
    'directory_binary.w2d': b'(DWF V05.99)' + block(352, struct.pack('<ii', 0, 12)) + end,
    # Colours, maps, the background, contrast colour, code page, dash patterns, delineation
    # and URLs in both forms; the old streams take the older URL syntax and the map's
    # background.
    'colors.w2d': b'(W2D V06.01)' + block(1, bytes([3]) + bytes(range(12))) + b'c\x02' + b'C 1 '
                  + b'\x03\x01\x02\x03\x04' + b'(ColorMap 2\r\n\t1,2,3,4 5,6,7,8)(Color 1)'
                  + b'(Color 9,8,7,6)' + block(386, b'\x0a\x14\x1e\xff') + b'(ContrastColor 1,2,3,4)'
                  + b'(CodePage 932)(DashPattern 5 \t10,5)(DashPattern -1)' + block(380, b'')
                  + b'(Delineate)' + end,
    'urls.w2d': b'(W2D V06.01)' + b"(URL (0 http://a/b Link) (1 'x y' \"0041\"))(URL 0 1)(URL)"
                + b'(AttributeURL <52> (2 a b))(AttributeURL <5> 2 3)(AttributeURL)' + end,
    'old_colors.w2d': b'(DWF V00.24)(ColorMap 2 1,2,3,4 5,6,7,8)(Background 1)'
                      + b"(URL http://a/b)(AttributeURL <3> 'x')" + end,
    # Streams as the toolkit writes them at 5.99 (its tests check these bytes): a block
    # reference with its directory entry in both forms, and the objects of the older streams.
    'directory_entry_binary.w2d': b'(DWF V05.99)' + b'{' + struct.pack('<iHI', 9, 346, 14) + b'00}'
                                  + b'{' + struct.pack('<iHi', 29, 352, 1) + b'{'
                                  + struct.pack('<iHII', 13, 346, 12, 14) + b'00}'
                                  + struct.pack('<I', 26) + b'}' + end,
    'directory_entry_ascii.w2d': b"(DWF V05.99)\r\n(BlockRef 'Null' 00000000036 0 0 )"
                                 b"\r\n(Directory 00000000001 \r\n(BlockRef 'Null' 00000000012 "
                                 b"00000000036 0 0 ) 00000000048)\r\n" + end,
    'block_fields.w2d': b"(DWF V05.99)\r\n   (Alignment 'Align_None        ')\r\n   (Psswd '"
                        + b'x' * 32 + b"')\r\n   (Guid 1 2 3 \r\n\t0102030405060708 )"
                        + b'{' + struct.pack('<iHh', 5, 323, 2) + b'}'
                        + b'{' + struct.pack('<iHII', 11, 333, 1, 2) + b'}' + end,
    'groups.w2d': b'(DWF V05.99)(Node 4 a)(GroupBegin c)(GroupEnd)(GuidList 1 (Guid 1 2 3 00 ) )'
                  + b'{' + struct.pack('<iHi', 7, 360, 0) + b'}'
                  + b"(SignData 0 3 \r\n\tAB01FF )(UserData 'a\\'b' 1 \r\n\t00 )"
                  + b'{' + struct.pack('<iH', 9, 354) + b"''" + struct.pack('<i', 0) + b'}' + end,
    'viewport.w2d': b'(W2D V06.01)(Viewport v (Contour 1 3 0,0 1,0 1,1) (Other 1) )(Viewport)' + end,
}
# Line and marker attributes and the user patterns, in both forms.
seeds.update({
    'line_attributes_ascii.w2d': b'(W2D V06.01)\r\n(Layer 7 Walls)\r\n(Layer 7 )'
        b"\r\n(LinePattern '-.-.')\r\n(LineWeight 50)\r\n(LineStyle \r\n(LineJoin bevel)"
        b' \r\n(MiterLength 12) (AdaptPatterns true) (LinePatternScale 2.5) (Foo 1))'
        b"\r\nS 5\r\n   G 3\r\n(LinesOverwrite 'merge')(Projection chop)\r\n" + end,
    'line_attributes_binary.w2d': b'(W2D V06.00)' + b'(Layer 300 L)\xac\x00\x2c\x00'
        + b'\xcc\x00\x24\x01' + b'\x17' + struct.pack('<i', 50) + b's' + struct.pack('<i', 5)
        + b'G 4' + b'(LineStyle (DashStartCap round))' + end,
    'user_patterns.w2d': b'(W2D V06.01)' + block(382, struct.pack('<h', -1))
        + block(382, struct.pack('<hHHII', 7, 8, 8, 98304, 4) + b'\x01\x02\x03\x04')
        + block(384, struct.pack('<hHHH5iI2i', 4, 10, 20, 1, 32768, 65536, 98304, 0, 0, 2, 16384, -1))
        + b'\r\n(UserFillPattern 7 8,8 \r\n(FillPatternScale 1.5) (2 \r\n\tABCD))'
        + b'\r\n(UserHatchPattern 4 10,20 2 (0.5 1 1.5 2) (1 2 3 4 5 2 0.25 -0.75))\r\n' + end,
})
seeds.update({
    # Fonts and texts: every font option in both forms, the text attributes, a trusted list,
    # the three text forms with their options, and the old forms of drawing version 30.
    'text_ascii.w2d': b'(W2D V06.01)\r\n(FontExtension \'a\' \'b\')(Font (Name \'Courier New\')'
                      b' (Charset ANSI) (Pitch fixed) (Family swiss) (Style bold (x) italic)'
                      b' (Height 100) (Rotation 16384) (Widthscale 900) (Spacing 1024)'
                      b' (Oblique 0) (Flags 3) (Foo 1))(TextHAlign Right)(TextVAlign Capline)'
                      b'(TextBackground Solid 5)(TrustedFontList \'A\'  \'B\' )'
                      b'(Text 10,20 \'a b\' (Overscore (2 0,1)) (Underscore (1 3))'
                      b' (Bounds 1,2 3,4 5,6 7,8) (CharPos (1 7)))\r\n' + end,
    'text_binary.w2d': b'(W2D V06.01)' + struct.pack('<BH', 6, 0x7FF) + b"'Arial'"
                       + struct.pack('<BBBBiHHHHi', 0, 2, 0x20, 7, 300, 0, 1024, 1024, 0, 0)
                       + block(371, b'\x02') + block(373, b'\x03')
                       + block(375, b'\x01' + struct.pack('<i', 10))
                       + b'x' + struct.pack('<ii', 10, 20) + b"'abc'"
                       + b'\x18' + struct.pack('<ii', 1, 1) + b'{' + struct.pack('<i', 1) + b'\xe9\x00}'
                       + b'\x02\x01\x00\x00\x00\x01' + struct.pack('<8i', 0, 0, 5, 0, 0, 5, -5, 0)
                       + b'\x02\x08' + end,
    'text_old.w2d': b'(DWF V00.30)' + b'\x06\x05Arial\x03' + struct.pack('<ii', 0, 0x22)
                    + b'\x18' + struct.pack('<Hi', 16384, 100) + struct.pack('<ii', 5, 7)
                    + b'\x02A\x00B\x00'
                    + b'x' + struct.pack('<HHiH', 900, 1024, 9, 16) + b'\x01\x01'
                    + struct.pack('<Hi', 0, 50) + struct.pack('<ii', 100, 101)
                    + struct.pack('<8i', 1, 2, 3, 4, 5, 6, 7, 8) + b'\x01A\x00' + end,
})
seeds.update({
    # The drawing's informational texts and time stamps, wide texts in their binary form, and
    # file times in both forms.
    'drawing_info.w2d': b'(W2D V06.01)(Author \'A B\')(Commentary x)(Creator \'Genuine Draftix Mark4 (T\')'
                        + b'(Title {' + struct.pack('<i', 2) + '\u7b2c\u5c0f'.encode('utf-16-le') + b'})'
                        + b'(Created -5 a \'\')(SourceModified 7 "0041" b)(Time 00000000001 00000000002)'
                        + block(333, struct.pack('<II', 3, 4)) + end,
    # Named views, the view by box and by name, units and plot info.
    'views.w2d': b'(W2D V06.01)(NamedView 100,50 10,5 door)(View \'door\')(View 1,2 3,4)'
                 b'(Units mm ((2 0 0 0)(0 2 0 0)(0 0 1 0)(100 200 0 1)))'
                 b'(PlotInfo show 130 mm 8.5 11 0.25 0.25 8.25 10.75 ((2 0 0)(0 2 0)(0 0 1)))' + end,
    'old_plot_info.w2d': b'(DWF V00.40)(PlotInfo hide flipped in 8.5 11 0 0 8 10 ((1 0 0)(0 1 0)(0 0 1)))' + end,
    # Visibility and the rendering options, pen patterns in both forms, one with a map.
    'options.w2d': b'(W2D V06.01)vV(PlotOptimized 1)(PenPat_Options 1 0 0 1)(InkedArea 0,0 100,0 100,50 0,50)'
                   + b'(PenPattern 3 50 0)' + block(356, struct.pack('<i', 7) + b'0')
                   + block(356, struct.pack('<iI', 2, 40) + b'1\x02' + bytes(range(8))) + end,
    # Embeds and embedded fonts in both forms.
    'embeds.w2d': b'(W2D V06.01)(Embed \'image/png;b\' \'a\\\\b\' \'\' \'c\')'
                  + b'(Embedded_Font 1 1 1 5 Arial 4 Bold (3 00FF10))'
                  + block(318, struct.pack('<iBBi', 257, 1, 1, 2) + b'ab' + struct.pack('<i', 0)
                          + struct.pack('<i', 1) + b'\x7f') + end,
})
seeds.update({
    'images.w2d': b'(W2D V06.01)' + image(5, 2, 2, bytes([1, 0, 0, 1]), two)
                  + image(7, 1, 1, bytes([0x30, 0x20, 0x10, 0x40]))
                  + image(3, 8, 1, bytes([0xB4, 0x01]), two) + image(12, 4, 4, b'\x89PNG\r\n\x1a\n')
                  + image(13, 8, 8, bytes([0x26, 0xA0]), two)
                  + b"(Image 'mapped' 7 2,2 0,0 10,10 (ColorMap 2\r\n\t0,0,0,255 255,255,255,255)"
                  + b" (4 \r\n\t01000001))"
                  + b"(Group4PNGImage 'group 4X' 1 8,8 0,0 8,8 9 (ColorMap 2 0,0,0,255 1,2,3,4)"
                  + b" (2 26A0))(Group4PNGImage 'PNG' 2 1,1 0,0 1,1 (1 89))" + end,
    'macros.w2d': b'(W2D V06.01)' + b'(Macro 3 1 (' + b'\x0c' + struct.pack('<4h', 0, 0, 10, 10)
                  + b'F' + b'\x10\x03' + struct.pack('<6h', 0, 0, 4, 0, 0, 4)
                  + b'O' + struct.pack('<ii', 200, 200) + b'))' + b'(Macro 4 0 )'
                  + b'\x8d\x03' + struct.pack('<6h', 1, 2, 2, 2, 2, 2) + b'M 2 1,1 2,2' + end,
})
for name, data in seeds.items():
    open(out + '/' + name, 'wb').write(data)
PY
  # The round-trip streams (an object of every class, binary and ASCII, at 6.01, at 6.00, at
  # 5.99 with the directory, and in zlib runs), written by the round-trip test of the first test
  # build found.
  local root round_trip
  root=$(cd "$(dirname "$0")/.." && pwd)
  for round_trip in "$root"/build/{ci,asan,release-check}/tests/w2d_RoundTrip_test; do
    if [ -x "$round_trip" ]; then
      W2D_ROUND_TRIP_CORPUS="$corpus" "$round_trip" \
        --gtest_filter='W2DRoundTrip.EveryClassInEveryConfiguration' >/dev/null
      break
    fi
  done
}

# DWF XML documents, each behind the byte that picks the reader: even bytes read an object
# definition document, odd ones build every element by its name and write it back in a form;
# the top values pick the descriptor readers, the manifest and the typed sections.
dwf_xml_seeds() {
  python3 - "$corpus" "$(cd "$(dirname "$0")/.." && pwd)/tests/e2e/expected/A1.objdef.xml" <<'PY'
import sys
out, page = sys.argv[1], sys.argv[2]
identity = ' '.join(['1', '0', '0', '0', '0', '1', '0', '0', '0', '0', '1', '0', '0', '0', '0', '1'])
descriptor = (
    '<dwf:Section xmlns:dwf="urn:a" xmlns:ePlot="urn:b">'
    '<ePlot:Paper units="mm" width="210" height="297" color="255 128 0" clip="1 2 3 4"/>'
    '<dwf:Source provider="p" href="h" objectId="o"/><dwf:Interface name="ePlot" objectId="x" href="y"/>'
    '<ePlot:Units type="mm"/>'
    '<ePlot:GraphicResource role="2d streaming graphics" mime="application/x-w2d" href="g.w2d" show="false"'
    ' zOrder="3" clip="0 0 0 2" transform="' + identity + '" orientation="decoupled">'
    '<dwf:Properties id="p1" refs="a b "><dwf:Property name="n" value="v" category="c"/></dwf:Properties>'
    '<ePlot:CoordinateSystems><ePlot:CoordinateSystem type="markedup" originX="1" rotation="1 0 0 0 1 0 0 0 1"'
    ' name="c" id="cs"/></ePlot:CoordinateSystems>'
    '<dwf:Relationships><dwf:Relationship objectId="t" type="thumbnail"/></dwf:Relationships>'
    '</ePlot:GraphicResource>'
    '<dwf:ImageResource role="thumbnail" mime="image/png" href="t.png" colorDepth="24" scanned="1"'
    ' originalExtents="1 2"/>'
    '<dwf:FontResource role="font" request="2" privilege="editable" characterCode="symbol"'
    ' logfontName="L" canonicalName="C"/>'
    '<dwf:SignatureResource role="signature" href="s.xml"/>'
    '<dwf:Bookmark><dwf:Bookmark name="a" href="#a"><dwf:Bookmark name="b" href="#b"/></dwf:Bookmark>'
    '</dwf:Bookmark><dwf:Dependency id="d"/></dwf:Section>')
seeds = {
    'page.xml': b'\x00' + open(page, 'rb').read(),
    'global.xml': b'\x00<dwf:GlobalObjectDefinition xmlns:dwf="urn:a" version="1.25"><dwf:Properties id="A"'
                  b' refs="B  A "/><dwf:Properties id="B"><dwf:Property name="x" value="1"/></dwf:Properties>'
                  b'<dwf:Objects><dwf:Object id="1" children="2 "/><dwf:Object id="2"/></dwf:Objects>'
                  b'<dwf:Instances><dwf:Instance object="1" nodes="1" children="i2"/><dwf:Instance id="i2"'
                  b' object="2" nodes="2"/></dwf:Instances></dwf:GlobalObjectDefinition>',
    'descriptor_form.xml': b'\x01' + descriptor.encode(),
    'eplot_form.xml': b'\x03' + descriptor.encode(),
    'manifest_form.xml': b'\x05' + descriptor.encode(),
    'content.xml': b'\x0b<dwf:Content xmlns:dwf="urn:a"><dwf:Class id="a" classRefs="a b "/>'
                   b'<dwf:Entity id="e" classRefs="a"/><dwf:Feature id="f"/>'
                   b'<dwf:Group id="g" contentElementRefs="e f"/></dwf:Content>',
    'opc_relationships.xml': b'\x80<?xml version="1.0" encoding="utf-8" ?><Relationships'
        b' xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Target="/a.xml"'
        b' Id="rId1" Type="urn:t"/><Relationship Target="b" TargetMode="External" Id="r2" Type="urn:u"/>'
        b'<Relationship Target="c" TargetMode="external"/></Relationships>',
    'opc_core_properties.xml': b'\x81<cp:coreProperties xmlns:cp="urn:cp" xmlns:dc="urn:dc"'
        b' xmlns:dcterms="urn:dcterms" xmlns:xsi="urn:xsi"><dc:title>T</dc:title><dc:title>U</dc:title>'
        b'<cp:keywords>k</cp:keywords><dcterms:created xsi:type="dcterms:W3CDTF">2024-01-02T03:04:05Z'
        b'</dcterms:created><lastPrinted></lastPrinted></cp:coreProperties>',
    'dwfx_document_sequence.xml': b'\x82<DWFDocumentSequence xmlns="urn:dwfx"><ManifestReference'
        b' Source="/dwf/documents/a/manifest.xml"/><Group><ManifestReference/></Group></DWFDocumentSequence>',
    'dwfx_properties.xml': b'\x83<DWFProperties><Property name="DWFFormatVersion" value="7.1"/>'
        b'<Property name="_PasswordEncryptedDocument" value="TRUE" category="c"/><Property name="Other"'
        b' value="x"/><Property name="DWFFormatVersion" value="7.25"/><Property name="DWFToolkitVersion"/>'
        b'</DWFProperties>',
    # The content reader (0x02) and the section content reader (0x04).
    'content_reader.xml': b'\x02<dwf:Content xmlns:dwf="DWF-Content:1.0" version="1.0" dwf:version="1.0">'
                          b'<dwf:SharedProperties><dwf:Properties id="s" refs="t"><Property name="p" value="1"/>'
                          b'</dwf:Properties></dwf:SharedProperties><dwf:Classes><dwf:Class id="c" classRefs=" b  a">'
                          b'<Properties id="cs"><Properties id="inner"/></Properties></dwf:Class><dwf:Class id="d"/>'
                          b'</dwf:Classes><dwf:Features><dwf:Feature id="f" classRefs="c"/></dwf:Features>'
                          b'<dwf:Entities><dwf:Entity id="e" classRefs="c" featureRefs="f" entityRefs="e "/>'
                          b'</dwf:Entities><dwf:Objects><dwf:Object id="o" entityRef="e"><Property name="q"/>'
                          b'<dwf:Object id="o2" entityRef="e"><dwf:Object id="do3"/></dwf:Object></dwf:Object>'
                          b'</dwf:Objects><dwf:Groups><dwf:Group id="g" contentElementRefs="o f"/></dwf:Groups>'
                          b'</dwf:Content>',
    # A content document that also holds instances, so that loading it into a content and then
    # reading it as a section content document files them.
    'content_load.xml': b'\x02<dwf:Content xmlns:dwf="DWF-Content:1.0" version="1.2"><dwf:SharedProperties>'
                        b'<dwf:Properties id="s" refs="s"/></dwf:SharedProperties><dwf:Classes><dwf:Class id="c"'
                        b' classRefs="c"/></dwf:Classes><dwf:Features><dwf:Feature id="f" classRefs="c"/>'
                        b'</dwf:Features><dwf:Entities><dwf:Entity id="e" featureRefs="f" entityRefs="e"/>'
                        b'</dwf:Entities><dwf:Objects><dwf:Object id="o" entityRef="e" refs="s"><dwf:Properties'
                        b' id="n"/><dwf:Object id="o2" entityRef="e"/></dwf:Object></dwf:Objects><dwf:Groups>'
                        b'<dwf:Group id="g" contentElementRefs="o g"/></dwf:Groups><dwf:Instances><dwf:Instance'
                        b' id="i" renderableRef="o2" node="1"/><dwf:Instance id="i" renderableRef="f"/>'
                        b'</dwf:Instances></dwf:Content>',
    'section_content.xml': b'\x04<dwf:SectionContent xmlns:dwf="DWF-ContentResource:1.0" version="1.0">'
                           b'<dwf:Instances><dwf:Instance id="i1" renderableRef="o" node="3"/><dwf:Instance'
                           b' id="i2" renderableRef="f" node="4" visible="false" transparent="true"'
                           b' geometricVariation="2"/><Note/></dwf:Instances></dwf:SectionContent>',
}
# Section descriptors for the five descriptor readers (first bytes 0xC0 to 0xC4), as the reader
# tests write them.
graphic = ('<GraphicResource role="2d streaming graphics" mime="application/x-w2d" href="g.w2d">'
           '<Properties><Property name="p" value="1"/></Properties><CoordinateSystems><CoordinateSystem name="cs">'
           '<Properties><Property name="c" value="2"/></Properties></CoordinateSystem></CoordinateSystems>'
           '<Relationships><Relationship objectId="X" type="t"/></Relationships></GraphicResource>')
descriptors = {
    'global_descriptor.xml': (0xC0, '<ePlot:Global name="G" version="1"><Properties><Property name="a" value="b"/>'
                              '</Properties><Resources><ContentResource role="content definition" href="c.xml"/>'
                              + graphic + '</Resources><Bookmark name="A"><Bookmark name="B"><Bookmark name="D"/>'
                              '</Bookmark><Bookmark name="C"/></Bookmark></ePlot:Global>'),
    'eplot_descriptor.xml': (0xC1, '<ePlot:Page version="1.2" objectId="O" name="Sheet" plotOrder="3"'
                             ' color="255 128 0"><ePlot:Paper units="mm" width="210" height="297"/><ePlot:Properties>'
                             '<ePlot:Property name="_Label" value="L"/></ePlot:Properties><ePlot:Resources>' + graphic +
                             '<FontResource href="f.ttf"/><ImageResource href="i.png"/></ePlot:Resources></ePlot:Page>'),
    'emodel_descriptor.xml': (0xC2, '<eModel:Space name="M" version="1" plotOrder="2"><eModel:Units type="m"/>'
                              '<Resources>' + graphic + '</Resources></eModel:Space>'),
    'data_descriptor.xml': (0xC3, '<Data:Section objectId="D" name="N" version="1" plotOrder="4"><Data:Resources>'
                            '<Resource href="r"><Relationships><Relationship objectId="Y" type="u"/></Relationships>'
                            '</Resource><FontResource href="f"/></Data:Resources></Data:Section>'),
    'signature_descriptor.xml': (0xC4, '<Signatures:Section name="S" version="1" objectId="I"><Resources>'
                                 '<SignatureResource href="s"/><Resource href="r"/></Resources></Signatures:Section>'),
}
for name, (choice, text) in descriptors.items():
    seeds[name] = bytes([choice]) + text.encode()
# A manifest (0xF0) as the manifest tests write it, and descriptors for the six typed sections
# (0xF1 ePlot, 0xF2 eModel, 0xF3 data, 0xF4 signature, 0xF5 ePlot global, 0xF6 eModel global).
head = 'invalid.dwf-toolkit'
seeds['manifest.xml'] = bytes([0xF0]) + (
    '<dwf:Manifest xmlns:dwf="DWF-Manifest:6.0" version="6.0" objectId="M"><dwf:Interfaces>'
    '<dwf:Interface name="ePlot" href="h" objectId="A"/><dwf:Interface name="again" objectId="A"/></dwf:Interfaces>'
    '<dwf:Properties><Property name="p" value="1" category="c"/></dwf:Properties><Dependencies><Dependency/>'
    '</Dependencies><dwf:Contents><dwf:Content href="C.content.xml"/><Content contentId="D" href="d.xml"/>'
    '</dwf:Contents><dwf:Sections><dwf:Section type="' + head + '.dwf.ePlot" name="p" title="P">'
    '<dwf:Source href="s" provider="x"/><Resource href="depth3"/><dwf:Toc><Resource role="descriptor"'
    ' mime="text/xml" href="p/descriptor.xml"/><Resource role="2d streaming graphics" href="p/g.w2d"/>'
    '</dwf:Toc></dwf:Section><dwf:Section dwf:type="' + head + '.dwf.eModelGlobal" name="g"/><dwf:Section'
    ' name="untyped"/></dwf:Sections></dwf:Manifest>').encode()
typed = [
    ('eplot', 0xF1, 'ePlot:Page'), ('emodel', 0xF2, 'eModel:Space'), ('data', 0xF3, 'Data:Section'),
    ('signature', 0xF4, 'Signatures:Section'), ('eplot_global', 0xF5, 'ePlot:Global'),
    ('emodel_global', 0xF6, 'eModel:Global'),
]
for name, choice, root in typed:
    text = ('<' + root + ' version="1.5" objectId="O" name="N" plotOrder="2" color="1 2 3"><Paper width="1"/>'
            '<Units type="m"/><Properties><Property name="_Label" value="L" category="hidden"/>'
            '<Property name="_InitialURI" value="U" category="hidden"/></Properties><Resources>' + graphic +
            '<Resource role="thumbnail" href="t.png"/><SignatureResource href="s"/></Resources>'
            '<Bookmark name="A"><Bookmark name="B"/></Bookmark></' + root + '>')
    seeds['typed_' + name + '.xml'] = bytes([choice]) + text.encode()
# Presentations documents (first bytes 0xA0 to 0xBF): the tree with every kind of node, and a
# model-view node with every scene-change element.
scene = ('<ModelViewNode id="M" xmlns:p="urn:p" resetFlags="6"><PropertyReferenceURIs><PropertyReferenceURI'
         ' propertyReferenceID="R" uri="u"/></PropertyReferenceURIs><ModelScene><Camera positionX="1"'
         ' projectionType="Perspective" smoothTransition="true"/><InstanceAttributes id="a"><Color mask="65536"'
         ' gloss="0.5"><Channels><Channel type="diffuse" red="1" green="0" blue="0"/><Channel type="environment"'
         ' name="e"/></Channels><UserAttributes p:k="v"/></Color><ModellingMatrix elements="1 0 0 0 0 1 0 0 0 0 1'
         ' 0 0 0 0 1"/><Visibility mask="256" value="1"/><InstanceVisibility state="on"/><GeometricVariation'
         ' index="2"/><AttributeLock type="Color"/></InstanceAttributes><CuttingPlane count="2"><Planes><Plane a="1"'
         ' b="0" c="0" d="1"/><Plane a="0"/></Planes></CuttingPlane><DisplayMode mode="Edges"/></ModelScene>'
         '</ModelViewNode>')
tree = ('<ContentPresentation version="1.0"><Presentations><Presentation id="P" label="L"><Views>'
        '<View id="V" setId="S"><PropertyReferences><PropertyReference id="R" name="n" category="c"/>'
        '</PropertyReferences><Nodes><Node id="a" hidden="true" defaultIconURI="resource=x"><Nodes><Node id="b"/>'
        '</Nodes></Node><Node id="a"/><ReferenceNode id="r" contentElementRefs="e " resourceURI="resource=y"'
        ' uri="u"/>' + scene + '</Nodes></View><View id="W" schemaId="C"/></Views></Presentation>'
        '</Presentations></ContentPresentation>')
seeds['presentations.xml'] = b'\xa0' + tree.encode()
for name, data in seeds.items():
    open(out + '/' + name, 'wb').write(data)
PY
}

# Packages as the package reader's tests make them (tests/data/packages/make_packages.py): DWF 6
# packages from Info-ZIP, DWFx packages with their properties and signature parts, the header
# variants and the hostile packages, less the few that are megabytes long. The whole packages
# (every kind of document a package carries, plain and protected by "secret", the password the
# target reads with) are seeds whatever their size, and the script must have made all four.
package_read_seeds() {
  local root whole
  root="$(cd "$(dirname "$0")/.." && pwd)"
  python3 "$root/tests/data/packages/make_packages.py" "$root" "$work/packages" >/dev/null
  find "$work/packages" -maxdepth 1 -type f \( -name '*.dwf' -o -name '*.dwfx' -o -name '*.zip' -o -name '*.w2d' \
    -o -name '*.bin' -o -name '*.xps' \) -size -64k -exec cp {} "$corpus/" \;
  for whole in whole.dwf whole_protected.dwf whole.dwfx whole_protected.dwfx; do
    cp "$work/packages/$whole" "$corpus/"
  done
}

case "$target" in
  Zip_fuzz) zip_seeds ;;
  W2DRead_fuzz) w2d_read_seeds ;;
  DWFXMLRead_fuzz) dwf_xml_seeds ;;
  PackageRead_fuzz) package_read_seeds ;;
  *) ;;
esac
