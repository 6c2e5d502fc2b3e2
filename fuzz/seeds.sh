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
for name, data in seeds.items():
    open(out + '/' + name, 'wb').write(data)
PY
}

case "$target" in
  Zip_fuzz) zip_seeds ;;
  W2DRead_fuzz) w2d_read_seeds ;;
  *) ;;
esac
