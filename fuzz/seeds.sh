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
for name, data in seeds.items():
    open(out + '/' + name, 'wb').write(data)
PY
}

# DWF XML documents, each behind the byte that picks the reader: even bytes read an object
# definition document, odd ones build every element by its name and write it back in a form.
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
}
# Section descriptors for the five descriptor readers (first bytes 0x80 to 0x84), as the reader
# tests write them.
graphic = ('<GraphicResource role="2d streaming graphics" mime="application/x-w2d" href="g.w2d">'
           '<Properties><Property name="p" value="1"/></Properties><CoordinateSystems><CoordinateSystem name="cs">'
           '<Properties><Property name="c" value="2"/></Properties></CoordinateSystem></CoordinateSystems>'
           '<Relationships><Relationship objectId="X" type="t"/></Relationships></GraphicResource>')
descriptors = {
    'global_descriptor.xml': (0x80, '<ePlot:Global name="G" version="1"><Properties><Property name="a" value="b"/>'
                              '</Properties><Resources><ContentResource role="content definition" href="c.xml"/>'
                              + graphic + '</Resources><Bookmark name="A"><Bookmark name="B"><Bookmark name="D"/>'
                              '</Bookmark><Bookmark name="C"/></Bookmark></ePlot:Global>'),
    'eplot_descriptor.xml': (0x81, '<ePlot:Page version="1.2" objectId="O" name="Sheet" plotOrder="3"'
                             ' color="255 128 0"><ePlot:Paper units="mm" width="210" height="297"/><ePlot:Properties>'
                             '<ePlot:Property name="_Label" value="L"/></ePlot:Properties><ePlot:Resources>' + graphic +
                             '<FontResource href="f.ttf"/><ImageResource href="i.png"/></ePlot:Resources></ePlot:Page>'),
    'emodel_descriptor.xml': (0x82, '<eModel:Space name="M" version="1" plotOrder="2"><eModel:Units type="m"/>'
                              '<Resources>' + graphic + '</Resources></eModel:Space>'),
    'data_descriptor.xml': (0x83, '<Data:Section objectId="D" name="N" version="1" plotOrder="4"><Data:Resources>'
                            '<Resource href="r"><Relationships><Relationship objectId="Y" type="u"/></Relationships>'
                            '</Resource><FontResource href="f"/></Data:Resources></Data:Section>'),
    'signature_descriptor.xml': (0x84, '<Signatures:Section name="S" version="1" objectId="I"><Resources>'
                                 '<SignatureResource href="s"/><Resource href="r"/></Resources></Signatures:Section>'),
}
for name, (choice, text) in descriptors.items():
    seeds[name] = bytes([choice]) + text.encode()
for name, data in seeds.items():
    open(out + '/' + name, 'wb').write(data)
PY
}

case "$target" in
  Zip_fuzz) zip_seeds ;;
  W2DRead_fuzz) w2d_read_seeds ;;
  DWFXMLRead_fuzz) dwf_xml_seeds ;;
  *) ;;
esac
