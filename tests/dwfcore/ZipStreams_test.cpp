// The zip cipher and the two input filters: the standard initial keys, the name-and-password key
// material checked against an independent derivation in Python, deciphering entry data written
// by Info-ZIP zip, and raw inflating of Python zlib output read in every request size from
// whole and trickling sources (including the tail that zlib still holds when the input ends).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/DecompressingInputStream.h"
#include "dwfcore/DecryptingInputStream.h"
#include "dwfcore/Exception.h"
#include "dwfcore/String.h"
#include "dwfcore/zip/ZipCipher.h"
#include "tests/support/TestSupport.h"

using namespace DWFCore;
using dwftest::Bytes;
using dwftest::fromHex;
using dwftest::messageOf;
using dwftest::PieceStream;
using dwftest::readAll;
using dwftest::readFile;

namespace {

// ZipFilters: Python writes every original next to its raw deflate form, Info-ZIP enciphers a file
// whose raw entry data is cut out, and Python derives the name-keyed material independently.
const char kFixtureScript[] = R"PY(
import zlib, random, subprocess, struct
def raw(data):
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()
rnd = random.Random(7)
contents = {
  'text': b''.join(b'<item n="%d">hello world %d</item>\n' % (i, i * i) for i in range(2000)),
  'random': rnd.randbytes(40000),
  'zeros': bytes(200000),
  'mixed': b''.join((rnd.randbytes(300) if i % 2 else bytes(5000)) for i in range(16)),
}
for k, v in contents.items():
    open(k + '.bin', 'wb').write(v)
    open(k + '.raw', 'wb').write(raw(v))
for length in (26050, 50001, 65536):
    open('zeros%d.raw' % length, 'wb').write(raw(bytes(length)))

# Entry data of 'zip -0 -P key': the 12-byte encryption header, then the enciphered file.
for tag, key in (('ascii', 'secret'), ('accented', 'p\u00e4ssw\u00f6rd')):
    open('plain.bin', 'wb').write(contents['text'][:5000])
    subprocess.run(['zip', '-q', '-X', '-0', '-P', key, tag + '.zip', 'plain.bin'], check=True)
    z = open(tag + '.zip', 'rb').read()
    sig, ver, flg, meth, t, d, crc, cs, us, nl, el = struct.unpack('<IHHHHHIIIHH', z[:30])
    assert flg & 1
    open(tag + '.enc', 'wb').write(z[30 + nl + el: 30 + nl + el + cs])
    # With bit 3 set Info-ZIP checks the password against the high byte of the DOS time.
    open(tag + '.check', 'w').write(str((t >> 8) if flg & 8 else (crc >> 24)))

def material(name, pw):
    n, p = len(name), len(pw)
    c = (32 - n - p) // n + 1 if n + p <= 32 else 0
    buf = bytearray(p + n * (c + 1) + 1)
    buf[:p] = pw; buf[p:p + n] = name
    for k in range(c): buf[p + n + k * n: p + 2 * n + k * n] = name
    for i in range(min(p, n * c) if c else 0): buf[p + n + i] ^= pw[i]
    return bytes(buf[:buf.find(0)])
with open('material.txt', 'w') as f:
    for name, pw in ((b'manifest', b'abc'), (b'a' * 30, b'12345'), (b'manifest.xml', b'abc'),
                     (b'a.xml', b'a'), (b'x', b'y'), (b'descriptor.xml', b'a much longer password here')):
        f.write('%s %s %s\n' % (name.hex(), pw.hex(), material(name, pw).hex()))
)PY";

class ZipFilters : public dwftest::FixtureFolderTest<ZipFilters> {
 public:
  static const char* folderStem() { return "dwfzipstreams"; }
  static const char* fixtureScript() { return kFixtureScript; }
};

// ---------------------------------------------------------------------------------------------
// Cipher keys.

TEST(ZipCipher, EmptyMaterialGivesTheStandardInitialKeys) {
  for (const char* material : {"", static_cast<const char*>(nullptr)}) {
    DWFZipCipherKeys keys;
    initCipherKeys(material, keys);
    EXPECT_EQ(keys.key[0], 0x12345678u);
    EXPECT_EQ(keys.key[1], 0x23456789u);
    EXPECT_EQ(keys.key[2], 0x34567890u);
  }
}

TEST_F(ZipFilters, NameKeyedKeysEqualThoseOfTheIndependentlyDerivedMaterial) {
  std::ifstream in(folder->file("material.txt"));
  std::string nameHex, passwordHex, materialHex;
  int rows = 0;
  while (in >> nameHex >> passwordHex >> materialHex) {
    Bytes name = fromHex(nameHex), password = fromHex(passwordHex), material = fromHex(materialHex);
    name.push_back(0);
    password.push_back(0);
    material.push_back(0);
    DWFZipCipherKeys derived, expected;
    initCipherKeysWithName(reinterpret_cast<const char*>(name.data()), reinterpret_cast<const char*>(password.data()),
                           derived);
    initCipherKeys(reinterpret_cast<const char*>(material.data()), expected);
    SCOPED_TRACE(nameHex + " / " + passwordHex);
    EXPECT_EQ(derived.key[0], expected.key[0]);
    EXPECT_EQ(derived.key[1], expected.key[1]);
    EXPECT_EQ(derived.key[2], expected.key[2]);
    ++rows;
  }
  EXPECT_EQ(rows, 6);
}

// ---------------------------------------------------------------------------------------------
// Deciphering stream.

TEST_F(ZipFilters, DecipheringInfoZipEntryDataGivesTheHeaderThenThePlainFile) {
  struct Row {
    const char* tag;
    const char16_t* key;
  };
  const Row rows[] = {
      {"ascii", u"secret"}, {"accented", u"p\u00e4ssw\u00f6rd"},  // the key's UTF-8 bytes, as zip got them
  };
  const Bytes plain = readFile(folder->file("plain.bin"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    const Bytes enciphered = readFile(folder->file(std::string(row.tag) + ".enc"));
    const Bytes checkText = readFile(folder->file(std::string(row.tag) + ".check"));
    const int checkByte = std::stoi(std::string(checkText.begin(), checkText.end()));
    for (std::size_t n : {std::size_t(1), std::size_t(7), std::size_t(100000)}) {
      DWFDecryptingInputStream stream(new DWFBufferInputStream(enciphered.data(), enciphered.size()),
                                      DWFString(row.key));
      EXPECT_EQ(stream.available(), enciphered.size());
      const Bytes out = readAll(stream, n, false);
      ASSERT_EQ(out.size(), 12 + plain.size());
      EXPECT_EQ(out[11], checkByte);
      EXPECT_TRUE(std::equal(plain.begin(), plain.end(), out.begin() + 12));
      EXPECT_EQ(stream.available(), 0u);
    }
  }
}

TEST(DecryptingInputStream, WithoutSourceReadAndSeekThrow) {
  DWFDecryptingInputStream stream(nullptr, DWFString(u"key"));
  EXPECT_EQ(stream.available(), 0u);
  unsigned char byte;
  const std::u16string expected = u"An input stream has not been linked to the Decrypting stream.";
  try {
    stream.read(&byte, 1);
    ADD_FAILURE() << "read did not throw";
  } catch (const DWFIllegalStateException& e) {
    EXPECT_EQ(messageOf(e), expected);
    EXPECT_STREQ(e.function(), "DWFCore::DWFDecryptingInputStream::read");
  }
  try {
    stream.seek(0, 0);
    ADD_FAILURE() << "seek did not throw";
  } catch (const DWFIllegalStateException& e) {
    EXPECT_EQ(messageOf(e), expected);
  }
}

// ---------------------------------------------------------------------------------------------
// Inflating stream.

TEST_F(ZipFilters, InflatingGivesPythonsDataForEveryRequestSizeAndSource) {
  const char* contents[] = {"text", "random", "zeros", "mixed"};
  const std::size_t sizes[] = {1, 7, 1000, 16383, 16384, 16385, 65536};
  // 0 stands for a source that hands out whatever is asked.
  const std::size_t chunks[] = {0, 1, 7, 4096};
  for (const char* content : contents) {
    const Bytes original = readFile(folder->file(std::string(content) + ".bin"));
    const Bytes compressed = readFile(folder->file(std::string(content) + ".raw"));
    ASSERT_FALSE(original.empty());
    for (std::size_t chunk : chunks) {
      for (std::size_t n : sizes) {
        // Tiny requests against a trickling source only multiply the time.
        if (chunk != 0 && n < 1000) continue;
        for (bool untilUnavailable : {false, true}) {
          SCOPED_TRACE(std::string(content) + " chunk " + std::to_string(chunk) + " n " + std::to_string(n) +
                       (untilUnavailable ? " until available() is 0" : " until read() gives 0"));
          DWFInputStream* source =
              (chunk == 0)
                  ? static_cast<DWFInputStream*>(new DWFBufferInputStream(compressed.data(), compressed.size()))
                  : new PieceStream(compressed, chunk);
          DWFDecompressingInputStream stream(source, true);
          const Bytes out = readAll(stream, n, untilUnavailable);
          ASSERT_EQ(out.size(), original.size());
          ASSERT_TRUE(out == original);
          Bytes after(16);
          EXPECT_EQ(stream.read(after.data(), after.size()), 0u);
          EXPECT_EQ(stream.available(), 0u);
        }
      }
    }
  }
}

TEST_F(ZipFilters, NoTailIsLostWhenTheLastInputIsUsedUpAsThePendingBufferFills) {
  // Runs of zeros end in long matches. With these lengths and request sizes (found by search
  // with zlib 1.2.13) the pending buffer fills in the middle of the last match just as the last
  // input byte is taken: zlib still holds the rest of the match while the source is exhausted.
  struct Row {
    std::size_t length;
    std::size_t n;
  };
  // With {50001, 256} a read empties the pending buffer exactly while zlib still holds output,
  // so only available() can tell that more follows.
  const Row rows[] = {{26050, 9418}, {50001, 234}, {65536, 5433}, {50001, 256}};
  for (const Row& row : rows) {
    for (bool untilUnavailable : {false, true}) {
      SCOPED_TRACE(std::to_string(row.length) + " zeros read " + std::to_string(row.n) + " at a time" +
                   (untilUnavailable ? " until available() is 0" : ""));
      const Bytes compressed = readFile(folder->file("zeros" + std::to_string(row.length) + ".raw"));
      DWFDecompressingInputStream stream(new DWFBufferInputStream(compressed.data(), compressed.size()), true);
      const Bytes out = readAll(stream, row.n, untilUnavailable);
      EXPECT_EQ(out.size(), row.length);
      EXPECT_TRUE(out == Bytes(row.length, 0));
    }
  }
}

TEST_F(ZipFilters, AFirstReadSmallerThanTheDataFillsTheRequestAndLeavesDataAvailable) {
  const Bytes original = readFile(folder->file("text.bin"));
  const Bytes compressed = readFile(folder->file("text.raw"));
  DWFDecompressingInputStream stream(new DWFBufferInputStream(compressed.data(), compressed.size()), true);
  Bytes buffer(1000);
  EXPECT_EQ(stream.read(buffer.data(), buffer.size()), 1000u);
  EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), original.begin()));
  EXPECT_GT(stream.available(), 0u);
}

TEST_F(ZipFilters, ARequestBeyondFourGigabytesDeliversTheData) {
  // The request only bounds the output; the buffer needs room for what the data holds.
  const Bytes original = readFile(folder->file("zeros.bin"));
  const Bytes compressed = readFile(folder->file("zeros.raw"));
  DWFDecompressingInputStream stream(new DWFBufferInputStream(compressed.data(), compressed.size()), true);
  Bytes buffer(original.size());
  uint64_t total = 0;
  for (uint64_t got; (got = stream.read(buffer.data() + total, (uint64_t(1) << 32) + 5)) > 0;) total += got;
  EXPECT_EQ(total, original.size());
  EXPECT_TRUE(buffer == original);
}

TEST_F(ZipFilters, ATruncatedDeflateStreamGivesWhatCouldBeProducedThenZero) {
  const Bytes original = readFile(folder->file("text.bin"));
  Bytes compressed = readFile(folder->file("text.raw"));
  compressed.resize(compressed.size() / 2);
  DWFDecompressingInputStream stream(new DWFBufferInputStream(compressed.data(), compressed.size()), true);
  const Bytes out = readAll(stream, 4096, false);
  EXPECT_GT(out.size(), 0u);
  EXPECT_LT(out.size(), original.size());
  EXPECT_TRUE(std::equal(out.begin(), out.end(), original.begin()));
}

TEST(DecompressingInputStream, FailuresThrowTheirNamedErrors) {
  // 0x07: a final block of the reserved type 3, which no deflate stream may contain.
  static const unsigned char kReservedBlock[] = {0x07, 0x00, 0x00, 0x00};
  {
    DWFDecompressingInputStream stream(new DWFBufferInputStream(kReservedBlock, sizeof kReservedBlock), true);
    unsigned char buffer[64];
    try {
      stream.read(buffer, sizeof buffer);
      ADD_FAILURE() << "corrupt data was accepted";
    } catch (const DWFZlibDataException& e) {
      EXPECT_EQ(messageOf(e), u"ZLIB data error occured");
      EXPECT_STREQ(e.function(), "DWFCore::DWFDecompressingInputStream::read");
    }
  }
  {
    DWFDecompressingInputStream stream(nullptr, false);
    unsigned char buffer[4];
    try {
      stream.read(buffer, sizeof buffer);
      ADD_FAILURE() << "read without a source did not throw";
    } catch (const DWFIOException& e) {
      EXPECT_EQ(messageOf(e), u"Decompression stream failed to initialize");
    }
    try {
      stream.available();
      ADD_FAILURE() << "available without a source did not throw";
    } catch (const DWFIOException& e) {
      EXPECT_EQ(messageOf(e), u"Decompression stream failed to initialize");
    }
  }
  {
    DWFDecompressingInputStream stream(new DWFBufferInputStream(kReservedBlock, sizeof kReservedBlock), true);
    try {
      stream.seek(0, 0);
      ADD_FAILURE() << "seek did not throw";
    } catch (const DWFNotImplementedException& e) {
      EXPECT_EQ(messageOf(e), u"Seeking not permitted on this stream");
    }
  }
}

TEST_F(ZipFilters, DecipheringThenInflatingReadsAnEncipheredResource) {
  // The package layer's stack: raw stream, deciphering filter, inflating filter above it. The
  // deflated entry data of 'zip -P' has the 12-byte header in front, so it is skipped first.
  const std::string script = "cd '" + folder->path() +
                             "' && zip -q -X -9 -P layered layered.zip text.bin && python3 -c \"import struct;"
                             "z=open('layered.zip','rb').read();h=struct.unpack('<IHHHHHIIIHH',z[:30]);"
                             "open('layered.enc','wb').write(z[30+h[9]+h[10]:30+h[9]+h[10]+h[7]])\"";
  ASSERT_EQ(std::system(script.c_str()), 0);
  const Bytes original = readFile(folder->file("text.bin"));
  const Bytes enciphered = readFile(folder->file("layered.enc"));
  auto* decrypting = new DWFDecryptingInputStream(new DWFBufferInputStream(enciphered.data(), enciphered.size()),
                                                  DWFString(u"layered"));
  unsigned char header[12];
  ASSERT_EQ(decrypting->read(header, sizeof header), 12u);
  DWFDecompressingInputStream inflating(decrypting, true);
  EXPECT_TRUE(readAll(inflating, 5000, false) == original);

  // With the wrong key the inflater meets garbage. zip enciphers with a random header, so the
  // garbage differs from run to run: it almost always fails as damaged data, but may also end
  // early; it never gives the file.
  auto* wrong =
      new DWFDecryptingInputStream(new DWFBufferInputStream(enciphered.data(), enciphered.size()), DWFString(u"wrong"));
  ASSERT_EQ(wrong->read(header, sizeof header), 12u);
  DWFDecompressingInputStream damaged(wrong, true);
  Bytes out;
  try {
    out = readAll(damaged, 5000, false);
  } catch (const DWFIOException&) {
  }
  EXPECT_FALSE(out == original);
}

}  // namespace
