// The zip archive reader, the zip file descriptor and its entry streams. Archives come from
// Info-ZIP zip (stored, deflated, enciphered, with foreign bytes in front, with a comment), from
// Python's zipfile (an unseekable writer, odd names, long names) and from the DWF name-keyed
// recipe, each checked with Python first; their entries must read as their sources in every
// request size. A table of crafted mutations checks that every damaged field gets its named
// error, and the lifetime tests check that streams and descriptors never touch each other's
// released memory.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/Exception.h"
#include "dwfcore/File.h"
#include "dwfcore/Owner.h"
#include "dwfcore/String.h"
#include "dwfcore/UnzippingInputStream.h"
#include "dwfcore/ZipFileDescriptor.h"
#include "dwfcore/zip/Unzip.h"
#include "tests/support/TestSupport.h"

using namespace DWFCore;
using dwftest::Bytes;
using dwftest::expectThrow;
using dwftest::readAll;
using dwftest::readFile;

namespace {

// Writes the archives into the current folder and checks each with Python's zipfile.
const char kFixtureScript[] = R"PY(
import io, os, random, shutil, struct, subprocess, zipfile, zlib

rnd = random.Random(11)
files = {
    'small.txt': b'Hello, zip!\n',
    'big.xml': b'<?xml version="1.0"?>\n<root>\n' +
               b''.join(b'  <row id="%d" value="%d"/>\n' % (i, i * 31 % 977) for i in range(2500)) + b'</root>\n',
    'rand.bin': rnd.randbytes(40000),
    'empty.txt': b'',
}
os.makedirs('src', exist_ok=True)
for name, data in files.items():
    open('src/' + name, 'wb').write(data)
names = list(files)

def info_zip(archive, *options):
    subprocess.run(['zip', '-q', '-X', *options, '../' + archive, *names], cwd='src', check=True)

info_zip('stored.zip', '-0')
info_zip('deflated.zip', '-9')
info_zip('cipher_stored.zip', '-0', '-P', 'pw')
info_zip('cipher_deflated.zip', '-9', '-P', 'pw')
prefix = b'FOREIGNBYTES'
assert len(prefix) == 12
for archive in ('prefixed.zip', 'prefixed_adjusted.zip'):
    open(archive, 'wb').write(prefix + open('deflated.zip', 'rb').read())
subprocess.run(['zip', '-q', '-A', 'prefixed_adjusted.zip'], check=True)
shutil.copy('deflated.zip', 'comment.zip')
subprocess.run(['zip', '-q', '-z', 'comment.zip'], input=b'An archive comment.\n', check=True)

# Written to a stream that cannot seek: every entry has bit 3 and zero CRC and sizes locally.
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
    for name, data, method in (('/team/slash.xml', files['big.xml'], zipfile.ZIP_DEFLATED),
                               ('back\\slash.xml', files['small.txt'], zipfile.ZIP_STORED),
                               ('Mixed/Case.txt', b'case matters\n', zipfile.ZIP_DEFLATED)):
        info = zipfile.ZipInfo(name)
        info.compress_type = method
        z.writestr(info, data)
open('python_stream.zip', 'wb').write(bytes(sink.data))

# Names around the 255-byte limit of the reader's name buffers.
long_names = {'a' * 251 + '.txt': b'255 bytes\n', 'b' * 252 + '.txt': b'256 bytes\n',
              'c' * 296 + '.txt': b'300 bytes\n', 'L' * 255 + '1': b'first\n', 'L' * 255 + '2': b'second\n'}
with zipfile.ZipFile('long_names.zip', 'w') as z:
    for name, data in long_names.items():
        z.writestr(name, data)
zipfile.ZipFile('empty.zip', 'w').close()

# The traditional cipher, for an enciphered archive whose bytes do not depend on a random
# header, so that a wrong password always meets the same garbage.
def crc_step(crc, byte):
    return zlib.crc32(bytes([byte]), crc ^ 0xffffffff) ^ 0xffffffff
class Cipher:
    def __init__(self, password):
        self.keys = [0x12345678, 0x23456789, 0x34567890]
        for byte in password:
            self.update(byte)
    def update(self, byte):
        k0 = crc_step(self.keys[0], byte)
        k1 = ((self.keys[1] + (k0 & 0xff)) * 134775813 + 1) & 0xffffffff
        self.keys = [k0, k1, crc_step(self.keys[2], k1 >> 24)]
    def encipher(self, data):
        out = bytearray()
        for byte in data:
            t = (self.keys[2] | 2) & 0xffff
            out.append(byte ^ (((t * (t ^ 1)) >> 8) & 0xff))
            self.update(byte)
        return bytes(out)

def archive(entries):
    """entries: (name, data, method, password, extra) -> a single-disk zip with exact headers."""
    local, central = b'', b''
    for name, data, method, password, extra in entries:
        crc = zlib.crc32(data)
        if method == 8:
            c = zlib.compressobj(9, zlib.DEFLATED, -15)
            body = c.compress(data) + c.flush()
        else:
            body = data
        flags = 0
        if password:
            flags = 1
            body = Cipher(password).encipher(bytes(range(1, 12)) + bytes([crc >> 24]) + body)
        header = struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, flags, method, 0, 0x21, crc, len(body), len(data),
                             len(name), len(extra))
        central += struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 20, 20, flags, method, 0, 0x21, crc, len(body),
                               len(data), len(name), 0, 0, 0, 0, 0, len(local)) + name
        local += header + name + extra + body
    end = struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, len(entries), len(entries), len(central), len(local), 0)
    return local + central + end

open('fixed_cipher.zip', 'wb').write(archive([(b'big.xml', files['big.xml'], 8, b'secret', b''),
                                              (b'small.txt', files['small.txt'], 0, b'secret', b'')]))
# Names outside ASCII: a BMP character and one beyond it as the format's writers store them,
# and one beyond it as two three-byte sequences (the form of this toolkit's own UTF-8).
open('unicode.zip', 'wb').write(archive([
    ('caf\u00e9.txt'.encode(), b'BMP name\n', 0, None, b''),
    ('emoji-\U0001F600.txt'.encode(), b'four-byte name\n', 8, None, b''),
    ('cesu-\ud83d\ude01.txt'.encode('utf-8', 'surrogatepass'), b'six-byte name\n', 0, None, b'')]))
with zipfile.ZipFile('fixed_cipher.zip') as z:
    assert z.read('big.xml', pwd=b'secret') == files['big.xml']
    assert z.read('small.txt', pwd=b'secret') == files['small.txt']

# DWF-marked entries: keys from the entry name and the password together. Info-ZIP enciphers
# with the derived material; the entry is then rebuilt with the 4-byte marker as its local extra
# field (only there: the central directory keeps no extra field).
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
marked = [(b'manifest.xml', files['big.xml']), (b'descriptor/section/content.xml', files['small.txt'])]
local, central = b'', b''
for name, data in marked:
    os.makedirs(os.path.dirname('marked/' + name.decode()) or 'marked', exist_ok=True)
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

# Every archive must read back with Python's zipfile as the sources hold.
for name, password in (('stored.zip', None), ('deflated.zip', None), ('cipher_stored.zip', b'pw'),
                       ('cipher_deflated.zip', b'pw'), ('prefixed.zip', None), ('prefixed_adjusted.zip', None),
                       ('comment.zip', None)):
    with zipfile.ZipFile(name) as z:
        for entry in names:
            assert z.read(entry, pwd=password) == files[entry], (name, entry)
with zipfile.ZipFile('python_stream.zip') as z:
    assert all(i.flag_bits & 8 for i in z.infolist())
    assert z.read('/team/slash.xml') == files['big.xml']
with zipfile.ZipFile('deflated.zip') as z:
    open('deflated.names', 'w').write('\n'.join(z.namelist()) + '\n')
)PY";

// These sizes run from single bytes, through one below, at and one above 16384, to a request
// larger than the smaller sources. The 12 bytes of small.txt show the range: at 7 they arrive as 7
// and then 5, while from 1000 upwards one request covers the entry.
const std::size_t kReadSizes[] = {1, 7, 1000, 16383, 16384, 16385, 65536};

// Copies through iterators, so zero bytes inside the string survive. Callers that pass a literal
// or a char pointer go through the std::string constructor first, which does stop at a zero byte.
Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Zip names in the tests are ASCII; DWFString takes them as UTF-8.
DWFString text(const std::string& utf8) { return DWFString(utf8.c_str()); }

// The two static functions hand the base template a folder name stem and the script that fills the
// folder. The static helpers reach the folder without a test object, so the archives are shared by
// the tests of this class: a test may read them but must not change them.
class ZipArchives : public dwftest::FixtureFolderTest<ZipArchives> {
 public:
  static const char* folderStem() { return "dwfzip"; }
  static const char* fixtureScript() { return kFixtureScript; }

 protected:
  // Only builds a path and does not check that the file exists. The descriptor test relies on this
  // when it asks for an archive the script does not write.
  static std::string archive(const std::string& name) { return folder->file(name); }
  // Reads the file that the script wrote before any archiving, so expected data does not depend on
  // the zip reader being tested. A local variable named source hides this function, which is why
  // one test calls it with the class name in front.
  static Bytes source(const std::string& name) { return readFile(folder->file("src/" + name)); }
};

// ---------------------------------------------------------------------------------------------
// Archives made by other tools.

TEST_F(ZipArchives, EntriesReadAsTheirSourcesInEveryRequestSize) {
  struct Row {
    const char* archive;
    const char* request;
    const char* password;
    // A file under src/, or literal content when it starts with '='.
    const char* expected;
    // The value protectionState() must have once the entry is located: 0 in the rows whose entry
    // is enciphered, 1 in those whose entry is plain.
    int32_t protection;
  };
  // Both strings need names of their own because the rows keep only pointers from c_str(). A
  // temporary would be gone before the loop reads it. The length is 251 + 4 = 255 bytes, the
  // longest name that the reader's buffers take.
  const std::string name255 = std::string(251, 'a') + ".txt";
  const std::string slash255 = "/" + name255;  // 256 bytes as asked, 255 once normalised
  // The python_stream.zip rows pin down name matching: leading slashes of either kind do not
  // count, and the two kinds are equal inside a name, so "back/slash.xml" finds the entry stored
  // with a backslash. The unicode.zip rows ask in ordinary UTF-8 even where the archive stores the
  // character as two three-byte sequences, so both stored forms must compare equal to the same
  // request.
  const Row rows[] = {
      {"stored.zip", "small.txt", "", "small.txt", 1},
      {"stored.zip", "big.xml", "", "big.xml", 1},
      {"stored.zip", "rand.bin", "", "rand.bin", 1},
      {"stored.zip", "empty.txt", "", "empty.txt", 1},
      {"deflated.zip", "small.txt", "", "small.txt", 1},
      {"deflated.zip", "big.xml", "", "big.xml", 1},
      {"deflated.zip", "rand.bin", "", "rand.bin", 1},
      {"deflated.zip", "empty.txt", "", "empty.txt", 1},
      {"cipher_stored.zip", "small.txt", "pw", "small.txt", 0},
      {"cipher_stored.zip", "rand.bin", "pw", "rand.bin", 0},
      {"cipher_stored.zip", "empty.txt", "pw", "empty.txt", 0},
      {"cipher_deflated.zip", "big.xml", "pw", "big.xml", 0},
      {"cipher_deflated.zip", "rand.bin", "pw", "rand.bin", 0},
      {"cipher_deflated.zip", "small.txt", "pw", "small.txt", 0},
      {"fixed_cipher.zip", "big.xml", "secret", "big.xml", 0},
      {"fixed_cipher.zip", "small.txt", "secret", "small.txt", 0},
      {"prefixed.zip", "big.xml", "", "big.xml", 1},
      {"prefixed.zip", "rand.bin", "", "rand.bin", 1},
      {"prefixed_adjusted.zip", "big.xml", "", "big.xml", 1},
      {"prefixed_adjusted.zip", "small.txt", "", "small.txt", 1},
      {"comment.zip", "big.xml", "", "big.xml", 1},
      {"python_stream.zip", "/team/slash.xml", "", "big.xml", 1},
      {"python_stream.zip", "team/slash.xml", "", "big.xml", 1},
      {"python_stream.zip", "\\team\\slash.xml", "", "big.xml", 1},
      {"python_stream.zip", "//\\team\\slash.xml", "", "big.xml", 1},
      {"python_stream.zip", "back\\slash.xml", "", "small.txt", 1},
      {"python_stream.zip", "back/slash.xml", "", "small.txt", 1},
      {"python_stream.zip", "/back/slash.xml", "", "small.txt", 1},
      {"python_stream.zip", "Mixed/Case.txt", "", "=case matters\n", 1},
      {"dwf.zip", "manifest.xml", "abc", "big.xml", 0},
      {"dwf.zip", "descriptor/section/content.xml", "abc", "small.txt", 0},
      {"long_names.zip", name255.c_str(), "", "=255 bytes\n", 1},
      {"long_names.zip", slash255.c_str(), "", "=255 bytes\n", 1},
      {"unicode.zip", "caf\xC3\xA9.txt", "", "=BMP name\n", 1},
      {"unicode.zip", "emoji-\xF0\x9F\x98\x80.txt", "", "=four-byte name\n", 1},
      {"unicode.zip", "cesu-\xF0\x9F\x98\x81.txt", "", "=six-byte name\n", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.archive) + ": " + std::string(row.request).substr(0, 40));
    // A leading '=' marks literal content: "=255 bytes\n" is compared as the 10 bytes after the
    // sign. Anything else names a file under src/.
    const Bytes expected = (row.expected[0] == '=') ? bytesOf(row.expected + 1) : source(row.expected);
    DWFZipFileDescriptor descriptor{DWFFile(text(archive(row.archive)))};
    // The protection state belongs to a located entry, not to the archive, so it is unknown until
    // locate() succeeds. The order of open, locate and the second state check is therefore part of
    // what is tested.
    EXPECT_EQ(descriptor.protectionState(), DWFZipFileDescriptor::eUnknown);
    descriptor.open();
    ASSERT_TRUE(descriptor.locate(text(row.request)));
    EXPECT_EQ(descriptor.protectionState(), row.protection);
    // One open descriptor serves all the sizes. Each round unzips the entry afresh and destroys
    // its stream at the end of the round, so the loop also shows that an entry can be opened again
    // and again after being read to its end.
    for (std::size_t n : kReadSizes) {
      // Single bytes through a big entry are slow under the sanitizers and show nothing new.
      if (n == 1 && expected.size() > 20000) continue;
      SCOPED_TRACE("n = " + std::to_string(n));
      // The caller owns the stream that unzip() returns. The request is passed exactly as the row
      // spells it, since for the name-keyed entries of dwf.zip the spelling takes part in the
      // cipher keys.
      std::unique_ptr<DWFUnzippingInputStream> stream(descriptor.unzip(text(row.request), text(row.password)));
      // Before the first read available() must already give the whole uncompressed size. For an
      // enciphered entry this excludes the 12-byte encryption header: small.txt gives 12, not 24.
      // For empty.txt it is 0 from the start.
      EXPECT_EQ(stream->available(), expected.size());
      const Bytes out = readAll(*stream, n);
      ASSERT_EQ(out.size(), expected.size());
      EXPECT_TRUE(out == expected);
      EXPECT_EQ(stream->available(), 0u);
    }
  }
}

// Twelve foreign bytes in front leave every offset recorded in prefixed.zip 12 too small, and the
// reader has to notice and report that shift. In prefixed_adjusted.zip the same bytes are present,
// but zip -A has rewritten the offsets, so the shift is 0 again.
TEST_F(ZipArchives, TheReaderSeesThePrefixAndWalksTheCentralDirectoryInOrder) {
  struct Row {
    const char* archive;
    uint64_t bytesBefore;
  };
  const Row rows[] = {{"deflated.zip", 0}, {"prefixed.zip", 12}, {"prefixed_adjusted.zip", 0}, {"comment.zip", 0}};
  // The script saved this list from Python's namelist(), one name to a line with a newline after
  // the last. All four archives hold the same entries in the same order, so one listing serves
  // every row.
  const Bytes listing = readFile(archive("deflated.names"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.archive);
    const Bytes bytes = readFile(archive(row.archive));
    DWFBufferInputStream stream(bytes.data(), bytes.size());
    // The index is the caller's object, passed by address and filled while the archive is opened.
    // It is checked before any lookup, which shows that opening alone builds it. It stays in scope
    // until after the archive is closed.
    unzNameIndex index;
    unzArchive* zip = unzLocal_OpenStream(&stream, &index);
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(zip->bytesBefore, row.bytesBefore);
    EXPECT_EQ(zip->entryCount, 4u);
    EXPECT_TRUE(index.built && index.complete);
    EXPECT_EQ(index.items.size(), 4u);
    std::string names;
    // Room for a name of 255 bytes and its terminating zero.
    char name[256];
    // The walk starts at the first entry and goes on while the code is unzOk. Each name gets a
    // newline appended, so the joined text has the same shape as the saved listing, and a wrong
    // order fails as surely as a missing name.
    for (int32_t code = unzFirstEntry(zip); code == unzOk; code = unzNextEntry(zip)) {
      ASSERT_EQ(unzReadEntryRecord(zip, nullptr, nullptr, name, sizeof name), unzOk);
      names += std::string(name) + "\n";
    }
    EXPECT_EQ(names, std::string(listing.begin(), listing.end()));
    // The loop stops on every code other than unzOk, so this extra step checks that the walk is at
    // the end of the list. It also shows that asking again past the last entry gives the same
    // answer.
    EXPECT_EQ(unzNextEntry(zip), unzEndOfList);
    // The stream is a local variable and the archive only borrows it, so closing must release the
    // archive without deleting its source.
    unzCloseArchive(zip);
  }
}

// A failed locate() has to leave the protection state unknown, and unzip() with the same name has
// to fail by itself with a named error instead of opening some near match.
TEST_F(ZipArchives, NamesThatDoNotMatchAreNotFoundAndChangeNothing) {
  struct Row {
    const char* archive;
    // Held as a string and not as a pointer, because several requests are put together on the spot
    // and the row must keep them alive until the loop uses them.
    std::string request;
    const char* why;
  };
  const Row rows[] = {
      {"python_stream.zip", "mixed/case.txt", "names are case-sensitive"},
      {"python_stream.zip", "team/slash.xml ", "a trailing blank is part of the name"},
      {"python_stream.zip", "", "no entry has an empty name"},
      {"deflated.zip", "src/small.txt", "the folder is not stored"},
      {"long_names.zip", std::string(252, 'b') + ".txt", "a 256-byte name is beyond the buffers"},
      {"long_names.zip", std::string(296, 'c') + ".txt", "a 300-byte name is beyond the buffers"},
      {"long_names.zip", std::string(255, 'L'), "two long names sharing 255 bytes match neither their prefix"},
      {"long_names.zip", std::string(255, 'L') + "1", "nor themselves"},
      {"long_names.zip", std::string(400, 'd'), "a request too long for the UTF-8 buffer"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.archive) + ": " + row.why);
    DWFZipFileDescriptor descriptor{DWFFile(text(archive(row.archive)))};
    descriptor.open();
    EXPECT_FALSE(descriptor.locate(text(row.request)));
    EXPECT_EQ(descriptor.protectionState(), DWFZipFileDescriptor::eUnknown);
    // The delete only matters if unzip() wrongly succeeds: the returned stream is then freed, and
    // expectThrow reports the missing exception.
    expectThrow<DWFIOException>([&] { delete descriptor.unzip(text(row.request), DWFString()); },
                                u"File not found in archive");
  }
}

// Entries are counted from 0 in directory order: small.txt, big.xml, rand.bin, empty.txt. So
// rand.bin is entry 2. Looking for a missing name has to go past it to the end of the list and
// then put the position back.
TEST_F(ZipArchives, AFailedFindLeavesTheCurrentEntryWhereItWas) {
  const Bytes bytes = readFile(archive("deflated.zip"));
  DWFBufferInputStream stream(bytes.data(), bytes.size());
  // Without an index every lookup walks the central directory.
  unzArchive* zip = unzLocal_OpenStream(&stream, nullptr);
  ASSERT_NE(zip, nullptr);
  ASSERT_EQ(unzFindEntry(zip, DWFString(u"rand.bin")), unzOk);
  EXPECT_EQ(zip->currentEntry, 2u);
  EXPECT_EQ(unzFindEntry(zip, DWFString(u"missing.bin")), unzEndOfList);
  EXPECT_EQ(zip->currentEntry, 2u);
  EXPECT_TRUE(zip->currentValid);
  char name[256];
  // Comparing the entry number alone would not show that the position in the directory was
  // restored with it. Reading the record again does, since the name comes from the directory
  // itself.
  ASSERT_EQ(unzReadEntryRecord(zip, nullptr, nullptr, name, sizeof name), unzOk);
  EXPECT_STREQ(name, "rand.bin");
  unzCloseArchive(zip);
}

// A wrong password shows itself in different ways. Deflated garbage normally stops the inflater,
// which surfaces as an exception, while a stored entry has nothing to stop it and simply yields
// wrong bytes. The blocks below treat these cases separately.
TEST_F(ZipArchives, WrongPasswordsNeverGiveTheData) {
  const Bytes big = source("big.xml");
  {
    // Bytes fixed by the test's own cipher, so the wrong keys always meet the same garbage.
    DWFZipFileDescriptor descriptor{DWFFile(text(archive("fixed_cipher.zip")))};
    descriptor.open();
    for (const char16_t* password : {u"wrong", u""}) {
      // Unzipping lies outside the expected failure on purpose: opening the entry succeeds with a
      // wrong password, and the error comes only when data is read. The empty password is covered
      // too, since leaving it out of an enciphered entry has to end in the same named error.
      std::unique_ptr<DWFUnzippingInputStream> stream(descriptor.unzip(DWFString(u"big.xml"), DWFString(password)));
      expectThrow<DWFInvalidPasswordException>([&] { readAll(*stream, 100000); }, u"Bad password provided",
                                               "DWFCore::DWFUnzippingInputStream::read");
    }
  }
  // Info-ZIP's random encryption header makes the garbage differ from run to run: it nearly
  // always fails as a bad password, but it can never give the file.
  struct Row {
    const char* archive;
    const char* request;
    const char16_t* password;
  };
  const Row rows[] = {{"cipher_deflated.zip", "big.xml", u"wrong"},
                      {"dwf.zip", "manifest.xml", u"abd"},
                      // Found through normalisation, but the keys take the name as it was asked.
                      {"dwf.zip", "/manifest.xml", u"abc"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.archive) + ": " + row.request);
    DWFZipFileDescriptor descriptor{DWFFile(text(archive(row.archive)))};
    descriptor.open();
    // Opening must succeed here as well, because an exception at this point is not caught and
    // fails the test. Only the reading below may throw.
    std::unique_ptr<DWFUnzippingInputStream> stream(descriptor.unzip(text(row.request), DWFString(row.password)));
    Bytes out;
    try {
      // The assignment happens only if readAll returns. When it throws, the vector stays empty and
      // still differs from the file, so one comparison after the try covers both endings.
      out = readAll(*stream, 100000);
    } catch (const DWFIOException&) {
    } catch (const DWFInvalidPasswordException&) {
    }
    EXPECT_FALSE(out == big);
  }
  {
    // A stored entry has no deflate data to give the password away: its bytes arrive
    // deciphered with the wrong keys, the right number of them.
    DWFZipFileDescriptor descriptor{DWFFile(text(archive("cipher_stored.zip")))};
    descriptor.open();
    std::unique_ptr<DWFUnzippingInputStream> stream(descriptor.unzip(DWFString(u"rand.bin"), DWFString(u"wrong")));
    const Bytes out = readAll(*stream, 65536);
    // The length comes from the archive's headers and does not depend on the keys, so all 40000
    // bytes arrive without an exception even though their values are wrong. Callers cannot count
    // on an error to tell them that the password was wrong for a stored entry.
    EXPECT_EQ(out.size(), source("rand.bin").size());
    EXPECT_FALSE(out == source("rand.bin"));
  }
}

TEST_F(ZipArchives, AnArchiveOfOnlyAnEndRecordCannotBeOpened) {
  // The end record sits at position 0, which the search takes for "not found".
  DWFZipFileDescriptor descriptor{DWFFile(text(archive("empty.zip")))};
  expectThrow<DWFIOException>([&] { descriptor.open(); }, u"Failed to open zip archive for unzipping",
                              "DWFCore::DWFZipFileDescriptor::openIndexed");
}

// ---------------------------------------------------------------------------------------------
// Crafted archives: one entry, every header field at a known place.

struct Crafted {
  // The offsets below are taken while the intact archive is built and are not updated by later
  // damage, so they go on meaning the original positions. For the stored entry the local header is
  // at 0, the data at 30 + 5 = 35, the central header at 40 and the end record at 40 + 46 + 5 =
  // 91. The archive is 113 bytes long.
  Bytes bytes;
  std::size_t local = 0;    // local header
  std::size_t central = 0;  // central header
  std::size_t end = 0;      // end record
  // What the entry should read as. Damage goes into the archive bytes, so this copy stays true.
  Bytes content;
};

// Overwrites two bytes in place with the low byte first, as zip stores its numbers. The vector
// does not grow, so both positions must already exist. The casts drop the higher bits: 2000, which
// is 0x07D0, is written as D0 07.
void put16(Bytes& b, std::size_t at, uint32_t v) {
  b[at] = static_cast<unsigned char>(v);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}
// The low half goes first, so the result is again little-endian: 0x7FFFFFF0 becomes F0 FF FF 7F.
void put32(Bytes& b, std::size_t at, uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}
// The appending pair is for building, where the current size of the vector is the next field's
// position. The overwriting pair above is for damaging a finished archive. A header signature such
// as 0x04034b50 comes out as 50 4B 03 04, the bytes "PK" followed by 3 and 4.
void append16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
void append32(Bytes& b, uint32_t v) {
  append16(b, v & 0xFFFF);
  append16(b, v >> 16);
}

Bytes rawDeflate(const Bytes& data) {
  z_stream s{};
  // Negative window bits make zlib write a bare deflate stream without its own header and
  // checksum, which is the form a zip entry holds.
  deflateInit2(&s, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the largest size the output can reach, so the single deflate call with
  // Z_FINISH below has room to complete and needs no loop.
  Bytes out(deflateBound(&s, data.size()));
  // The cast is there because zlib declares its input pointer without const. deflate only reads
  // from it.
  s.next_in = const_cast<unsigned char*>(data.data());
  s.avail_in = static_cast<uInt>(data.size());
  s.next_out = out.data();
  s.avail_out = static_cast<uInt>(out.size());
  deflate(&s, Z_FINISH);
  // The buffer was sized for the worst case, so it is cut down to the bytes that were written.
  // Otherwise the padding would be counted as compressed data in the headers.
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

// A one-entry archive named "a.txt", stored or deflated, exactly as the format lays it out.
Crafted craft(uint32_t method) {
  Crafted c;
  // The stored content is 5 bytes, short enough to count positions by hand. The deflated one is
  // 3000 equal letters and 17 more characters, 3017 bytes in all, so it takes many reads of 64
  // bytes and still has distinct text at its end for the truncated case.
  c.content = bytesOf(method == 0 ? "hello" : std::string(3000, 'z') + "tail of the entry");
  const Bytes body = (method == 0) ? c.content : rawDeflate(c.content);
  const std::string name = "a.txt";
  // The CRC of a zip entry covers the uncompressed content, so it is taken before deflating and
  // not over the body.
  const uint32_t crc = static_cast<uint32_t>(crc32(0, c.content.data(), static_cast<uInt>(c.content.size())));
  Bytes& b = c.bytes;
  // Local and central headers share most of their fields in the same order, so one function writes
  // both. The flag adds the fields that only the central header has. This gives 30 bytes before
  // the name locally and 46 centrally, the distances on which the damage table's offsets rest.
  auto header = [&](bool central) {
    append32(b, central ? 0x02014b50 : 0x04034b50);
    if (central) append16(b, 20);
    append16(b, 20);
    append16(b, 0);
    append16(b, method);
    // One 32-bit value fills two neighbouring 16-bit fields, the time in its low half and the date
    // in its high half.
    append32(b, 0x00210000);
    append32(b, crc);
    append32(b, static_cast<uint32_t>(body.size()));
    append32(b, static_cast<uint32_t>(c.content.size()));
    append16(b, static_cast<uint32_t>(name.size()));
    append16(b, 0);
    // These are the comment length, the starting disk, the internal and external attributes and
    // the local header's offset. The offset can be written as 0 only because the local header is
    // the first thing in the archive.
    if (central) {
      append16(b, 0);
      append16(b, 0);
      append16(b, 0);
      append32(b, 0);
      append32(b, 0);
    }
    b.insert(b.end(), name.begin(), name.end());
  };
  // Each offset is read from the vector's size just before the part it marks is appended. Moving
  // one of these assignments past its append would make every damage aimed at that part hit the
  // wrong field.
  c.local = b.size();
  header(false);
  b.insert(b.end(), body.begin(), body.end());
  c.central = b.size();
  header(true);
  c.end = b.size();
  append32(b, 0x06054b50);
  append16(b, 0);
  append16(b, 0);
  // The format counts entries twice, first those on this disk and then the total. The two must
  // agree, and one of the rows below breaks just that.
  append16(b, 1);
  append16(b, 1);
  // The central directory's size and then its offset: for the stored entry 91 - 40 = 51, and 40.
  // Together they lead exactly to the end record, which shows that nothing stands in front of the
  // archive.
  append32(b, static_cast<uint32_t>(c.end - c.central));
  append32(b, static_cast<uint32_t>(c.central));
  append16(b, 0);
  return c;
}

// Apart from Reads, the values follow the stages of use: opening the archive, finding the name,
// opening the entry, reading it. A row expects every stage before its own to succeed, so the test
// also catches damage that is reported too early or too late.
enum class Outcome {
  Reads,        // the entry reads whole
  BadZip,       // open: DWFInvalidTypeException "Bad zip file"
  NotOpened,    // open: "Failed to open zip archive for unzipping"
  NotFound,     // locate false, unzip "File not found in archive"
  NotOpenable,  // unzip "Failed to open archived file"
  ReadFails,    // reading ends in "Internal zip library error occured"
};

// Each row starts from an intact archive, changes a few bytes and states the stage at which the
// damage must come to light. The two intact rows come first to prove that the crafted archive is
// readable, without which the failures below them would mean nothing.
TEST(ZipCraftedArchives, EachDamagedFieldGetsItsNamedError) {
  // Field offsets: local header L (+6 flags, +8 method, +14 CRC, +18 compressed, +22
  // uncompressed, +26 name length); central header C (+8 flags, +10 method, +20 compressed,
  // +24 uncompressed, +28 name length, +30 extra length, +42 local offset); end record E (+4
  // disk, +6 central disk, +8 entries here, +10 total, +12 central size, +16 central offset,
  // +20 comment length).
  struct Row {
    const char* what;
    uint32_t method;
    // Works on a whole Crafted and not on bare bytes, so a change can be placed relative to the
    // recorded offsets and holds for both the stored and the deflated layout.
    std::function<void(Crafted&)> damage;
    Outcome outcome;
  };
  // With the stored layout the numbers are easy to follow. Setting the central directory's offset
  // to 91, for example, makes its 51 bytes end at 142, past the end record at 91, so the archive
  // is refused when it is opened.
  const Row rows[] = {
      {"intact, stored", 0, [](Crafted&) {}, Outcome::Reads},
      {"intact, deflated", 8, [](Crafted&) {}, Outcome::Reads},
      {"end record cut short", 0, [](Crafted& c) { c.bytes.resize(c.bytes.size() - 10); }, Outcome::NotOpened},
      {"end signature gone: the local header at 0 fails the disk check", 0, [](Crafted& c) { c.bytes[c.end] = 'X'; },
       Outcome::BadZip},
      {"end signature gone in a file of zeros", 0, [](Crafted& c) { c.bytes.assign(100, 0); }, Outcome::NotOpened},
      {"a file shorter than an end record", 0, [](Crafted& c) { c.bytes = bytesOf("PK\x05\x06junk"); },
       Outcome::NotOpened},
      {"cut in the middle of the central directory", 0, [](Crafted& c) { c.bytes.resize(c.central + 20); },
       Outcome::BadZip},
      {"entries here differ from the total", 0, [](Crafted& c) { put16(c.bytes, c.end + 8, 2); }, Outcome::BadZip},
      {"disk number 1", 0, [](Crafted& c) { put16(c.bytes, c.end + 4, 1); }, Outcome::BadZip},
      {"central directory on disk 1", 0, [](Crafted& c) { put16(c.bytes, c.end + 6, 1); }, Outcome::BadZip},
      {"more entries than the central directory holds", 0,
       [](Crafted& c) {
         // Both counts are raised together, so the check that they agree is passed and the number
         // itself is put to the test: 2000 headers of at least 46 bytes need 92000 bytes, and the
         // central directory has 51.
         put16(c.bytes, c.end + 8, 2000);
         put16(c.bytes, c.end + 10, 2000);
       },
       Outcome::BadZip},
      {"central directory size larger than the file", 0, [](Crafted& c) { put32(c.bytes, c.end + 12, 0x7FFFFFF0); },
       Outcome::BadZip},
      {"central directory offset past the end record", 0,
       [](Crafted& c) { put32(c.bytes, c.end + 16, static_cast<uint32_t>(c.end)); }, Outcome::BadZip},
      {"comment length beyond the file (the comment is never read)", 0,
       [](Crafted& c) { put16(c.bytes, c.end + 20, 0xFFFF); }, Outcome::Reads},
      {"central signature damaged", 0, [](Crafted& c) { c.bytes[c.central + 3] = 9; }, Outcome::NotFound},
      {"central name length past the central directory", 0, [](Crafted& c) { put16(c.bytes, c.central + 28, 0xFFFF); },
       Outcome::NotFound},
      {"central extra length past the central directory", 0, [](Crafted& c) { put16(c.bytes, c.central + 30, 200); },
       Outcome::NotFound},
      {"a zero byte inside the stored name", 0,
       [](Crafted& c) {
         // Position 46 is where the name begins in the central header, so this turns "a.txt" into
         // an 'a', a zero byte and "txt". The local copy at 30 + 1 is changed alike to keep the
         // two headers in agreement.
         c.bytes[c.central + 46 + 1] = 0;
         c.bytes[c.local + 30 + 1] = 0;
       },
       Outcome::NotFound},
      {"local header offset past the end of the file", 0,
       [](Crafted& c) { put32(c.bytes, c.central + 42, 0x7FFFFFF0); }, Outcome::NotOpenable},
      {"local header offset pointing into the central directory", 0,
       [](Crafted& c) { put32(c.bytes, c.central + 42, static_cast<uint32_t>(c.central)); }, Outcome::NotOpenable},
      {"local signature damaged", 0, [](Crafted& c) { c.bytes[c.local + 2] = 9; }, Outcome::NotOpenable},
      {"local method deflated, central method stored", 0, [](Crafted& c) { put16(c.bytes, c.local + 8, 8); },
       Outcome::NotOpenable},
      {"an unsupported method in both headers", 0,
       [](Crafted& c) {
         // The method is changed in both headers, because a difference between them is already an
         // error of its own, tested by the row before.
         put16(c.bytes, c.local + 8, 12);
         put16(c.bytes, c.central + 10, 12);
       },
       Outcome::NotOpenable},
      {"local CRC differs without flag bit 3", 0, [](Crafted& c) { c.bytes[c.local + 14] ^= 1; }, Outcome::NotOpenable},
      {"local compressed size differs without flag bit 3", 0, [](Crafted& c) { put32(c.bytes, c.local + 18, 4); },
       Outcome::NotOpenable},
      {"local uncompressed size differs without flag bit 3", 0, [](Crafted& c) { put32(c.bytes, c.local + 22, 4); },
       Outcome::NotOpenable},
      {"local CRC and sizes zero with flag bit 3", 0,
       [](Crafted& c) {
         // Setting bit 3 (value 8) in the local flags says that the CRC and sizes are not given
         // there. The zeros must then be accepted and the central header's values used, so this
         // row reads whole where a differing CRC without the flag is refused.
         put16(c.bytes, c.local + 6, 8);
         put32(c.bytes, c.local + 14, 0);
         put32(c.bytes, c.local + 18, 0);
         put32(c.bytes, c.local + 22, 0);
       },
       Outcome::Reads},
      {"local name length differs", 0, [](Crafted& c) { put16(c.bytes, c.local + 26, 4); }, Outcome::NotOpenable},
      {"compressed size past the end of the zip data", 0,
       [](Crafted& c) {
         // Changing only one header would trip the comparison of the two. With both claiming the
         // same huge size, the refusal has to come from comparing that size with the space there
         // is in the file.
         put32(c.bytes, c.local + 18, 0x7FFFFFF0);
         put32(c.bytes, c.central + 20, 0x7FFFFFF0);
       },
       Outcome::NotOpenable},
      {"enciphered with fewer than 12 bytes of data", 0,
       [](Crafted& c) {
         // Bit 0 marks the entry as enciphered, which requires a 12-byte encryption header at the
         // front of its data. The entry has only 5 bytes.
         put16(c.bytes, c.local + 6, 1);
         put16(c.bytes, c.central + 8, 1);
       },
       Outcome::NotOpenable},
      {"stored data shorter than its uncompressed size", 0,
       [](Crafted& c) {
         // Both headers now agree on 100 bytes while only 5 are stored. The entry opens, and the
         // shortage must surface as a read error and not as an early but normal end of data.
         put32(c.bytes, c.local + 22, 100);
         put32(c.bytes, c.central + 24, 100);
       },
       Outcome::ReadFails},
      {"deflated data of a reserved block type", 8, [](Crafted& c) { c.bytes[c.local + 35] = 0x07; },
       Outcome::ReadFails},
      {"deflated data ending before the deflate stream does", 8,
       [](Crafted& c) {
         // The distance from the local to the central header, less 35 for the header and name, is
         // the compressed length; 4 more are taken off. The bytes themselves stay in the file, so
         // the reader must stop at the recorded size and may not run on into data that would
         // complete the stream.
         const uint32_t cut = static_cast<uint32_t>(c.central - c.local - 35 - 4);
         put32(c.bytes, c.local + 18, cut);
         put32(c.bytes, c.central + 20, cut);
       },
       Outcome::ReadFails},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Built anew for every row, so no damage carries over to the next one.
    Crafted crafted = craft(row.method);
    // Must come before the stream is created: some rows shrink or replace the vector, and the
    // stream is given its address and length as they are at that moment.
    row.damage(crafted);
    DWFBufferInputStream source(crafted.bytes.data(), crafted.bytes.size());
    // The file name is only a label here, since no such file is written and the bytes come from
    // the stream passed in. The stream is declared before the descriptor and so is destroyed after
    // it.
    DWFZipFileDescriptor descriptor(DWFFile(DWFString(u"crafted.zip")), &source);
    if (row.outcome == Outcome::BadZip) {
      expectThrow<DWFInvalidTypeException>([&] { descriptor.open(); }, u"Bad zip file", "unzLocal_OpenStream");
      continue;
    }
    if (row.outcome == Outcome::NotOpened) {
      expectThrow<DWFIOException>([&] { descriptor.open(); }, u"Failed to open zip archive for unzipping");
      continue;
    }
    // All remaining outcomes need an archive that opens. Stopping here keeps a failure to open
    // from being taken for a later one.
    ASSERT_NO_THROW(descriptor.open());
    if (row.outcome == Outcome::NotFound) {
      // Looking for "a" as well matters for the row with a zero byte in the name: a reader that
      // treats the stored name as a C string would see just "a" and report a match.
      EXPECT_FALSE(descriptor.locate(DWFString(u"a.txt")));
      EXPECT_FALSE(descriptor.locate(DWFString(u"a")));
      expectThrow<DWFIOException>([&] { delete descriptor.unzip(DWFString(u"a.txt"), DWFString()); },
                                  u"File not found in archive");
      continue;
    }
    // The name is found through the central directory, so damage to the local header or to the
    // data does not show yet. It appears only when unzip() opens the entry or when the data is
    // read.
    EXPECT_TRUE(descriptor.locate(DWFString(u"a.txt")));
    if (row.outcome == Outcome::NotOpenable) {
      expectThrow<DWFIOException>([&] { delete descriptor.unzip(DWFString(u"a.txt"), DWFString()); },
                                  u"Failed to open archived file", "DWFCore::DWFUnzippingInputStream::open");
      continue;
    }
    std::unique_ptr<DWFUnzippingInputStream> stream(descriptor.unzip(DWFString(u"a.txt"), DWFString()));
    if (row.outcome == Outcome::Reads) {
      EXPECT_TRUE(readAll(*stream, 1000) == crafted.content);
      continue;
    }
    // Whatever arrives before the failure is the start of the true content.
    Bytes buffer(64);
    // Declared outside the lambda so that the pieces collected before the exception are still
    // there to be compared after it.
    Bytes out;
    expectThrow<DWFIOException>(
        [&] {
          // Reads in pieces of 64 bytes and keeps each one at once. A return of 0 would end the
          // loop quietly, and expectThrow would then fail the test, so a failure disguised as the
          // end of data is noticed.
          for (uint64_t got; (got = stream->read(buffer.data(), buffer.size())) > 0;) {
            out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
          }
        },
        u"Internal zip library error occured");
    EXPECT_TRUE(std::equal(out.begin(), out.end(), crafted.content.begin()));
  }
}

// ---------------------------------------------------------------------------------------------
// The descriptor and its streams.

TEST_F(ZipArchives, DescriptorOperationsAndTheirErrors) {
  const std::string path = archive("deflated.zip");
  DWFZipFileDescriptor descriptor{DWFFile(text(path))};
  EXPECT_EQ(descriptor.mode(), DWFZipFileDescriptor::eUnzip);
  unsigned char buffer[8];
  // Used for each operation that needs an open archive. size() differs: it gives its own error,
  // which does not depend on opening.
  const std::u16string noArchive = u"No archive open for unzipping";
  expectThrow<DWFIOException>([&] { descriptor.locate(DWFString(u"small.txt")); }, noArchive,
                              "DWFCore::DWFZipFileDescriptor::locate");
  expectThrow<DWFIOException>([&] { delete descriptor.unzip(DWFString(u"small.txt"), DWFString()); }, noArchive);
  expectThrow<DWFIOException>([&] { descriptor.read(buffer, sizeof buffer); }, noArchive);
  expectThrow<DWFIOException>([&] { descriptor.seek(0, 0); }, noArchive);
  expectThrow<DWFNotImplementedException>([&] { descriptor.size(); }, u"Not implemented for all cases");

  descriptor.open();
  // A second open is refused, but it must not disturb the archive already open. Everything that
  // follows still uses it.
  expectThrow<DWFIOException>([&] { descriptor.open(); }, u"Zip archive already open for unzipping");
  // Raw bytes of the archive file, not of an entry.
  descriptor.seek(0, 0);
  ASSERT_EQ(descriptor.read(buffer, 4), 4u);
  EXPECT_EQ(std::memcmp(buffer, "PK\x03\x04", 4), 0);
  // With no entry open there is no inflater position to report, so the return value is an error
  // code, cast to the unsigned type that seek() returns. The call after reading 1000 bytes of an
  // entry shows the other case.
  EXPECT_EQ(descriptor.seek(0, 0), static_cast<uint32_t>(unzBadArgument));

  std::unique_ptr<DWFUnzippingInputStream> stream(descriptor.unzip(DWFString(u"big.xml"), DWFString()));
  expectThrow<DWFNotImplementedException>([&] { stream->seek(0, 0); }, u"Seeking not permitted on this stream",
                                          "DWFCore::DWFUnzippingInputStream::seek");
  Bytes part(1000);
  ASSERT_EQ(stream->read(part.data(), part.size()), 1000u);
  // The descriptor's seek reports how far the open entry's inflater has got.
  EXPECT_EQ(descriptor.seek(0, 0), 1000u);
  // Ends big.xml's entry before the next ones are opened, so each read below starts with no other
  // entry in progress.
  stream.reset();

  // A request of 4 GiB or more is not cut to 32 bits (which would read as the end of data).
  const Bytes small = source("small.txt");
  // The requests 1 << 32 and 1 << 40 have 32 zero low bits and would become 0 if cut to 32 bits.
  // The one of 3 GiB still fits an unsigned 32-bit number but not a signed one. The 12-byte buffer
  // is enough because the entry holds no more than that, whatever the request.
  for (uint64_t request : {uint64_t(1) << 32, (uint64_t(3) << 30), (uint64_t(1) << 40)}) {
    std::unique_ptr<DWFUnzippingInputStream> whole(descriptor.unzip(DWFString(u"small.txt"), DWFString()));
    Bytes out(small.size());
    EXPECT_EQ(whole->read(out.data(), request), small.size());
    EXPECT_TRUE(out == small);
  }

  // Closing keeps the name index; the next open uses it.
  descriptor.close();
  // Closing a descriptor that is already closed is allowed and does nothing that would stop it
  // from being opened again.
  descriptor.close();
  descriptor.open();
  EXPECT_TRUE(descriptor.locate(DWFString(u"rand.bin")));
  descriptor.close();

  // Building a descriptor for a file that does not exist succeeds. The error belongs to open().
  DWFZipFileDescriptor missing{DWFFile(text(archive("no-such.zip")))};
  expectThrow<DWFIOException>([&] { missing.open(); }, u"Failed to open file");
}

TEST_F(ZipArchives, ADescriptorOverACallersStreamReadsFromIt) {
  const Bytes bytes = readFile(archive("prefixed.zip"));
  DWFBufferInputStream source(bytes.data(), bytes.size());
  // No file called ignored.zip is written by the script, so a descriptor that tried the name
  // instead of the stream would fail to open. The archive with 12 bytes in front is used, which
  // means that the shifted offsets are followed through a caller's stream as well.
  DWFZipFileDescriptor descriptor(DWFFile(DWFString(u"ignored.zip")), &source);
  descriptor.open();
  std::unique_ptr<DWFUnzippingInputStream> stream(descriptor.unzip(DWFString(u"rand.bin"), DWFString()));
  EXPECT_TRUE(readAll(*stream, 16384) == ZipArchives::source("rand.bin"));
}

// Records what an observer of a descriptor hears.
class Watcher : public DWFOwner {
 public:
  // Plain counters, so a test can tell one notification from two as well as from none.
  int deletions = 0;
  int releases = 0;
  void onOwnableDeleted(IDWFOwnable&) override { ++deletions; }
  void onOwnershipReleased(IDWFOwnable&) override { ++releases; }
};

TEST_F(ZipArchives, AnOwningStreamDeletesItsDescriptorAndAWatchingOneLetsGo) {
  const DWFFile file(text(archive("deflated.zip")));
  const Bytes big = source("big.xml");
  {
    // The package reader's way: locate, unzip without a password, hand the archive over.
    auto* descriptor = new DWFZipFileDescriptor(file);
    // Lives until the end of the block, past the deletion of the descriptor, because it has to be
    // there to receive that notification.
    Watcher watcher;
    // The watcher is registered both as observer and as owner. Handing the archive to the stream
    // takes the ownership away from it, counted once as a release, and it must still hear of the
    // deletion afterwards.
    descriptor->addObserver(&watcher);
    descriptor->setOwner(&watcher);
    descriptor->open();
    ASSERT_TRUE(descriptor->locate(DWFString(u"big.xml")));
    DWFUnzippingInputStream* stream = descriptor->unzip(DWFString(u"big.xml"), DWFString());
    // From here on the stream owns the descriptor, so the test must not delete the descriptor
    // itself.
    stream->attachArchive(descriptor, true);
    EXPECT_EQ(watcher.releases, 1);
    EXPECT_TRUE(readAll(*stream, 4096) == big);
    // Deleted by hand and not through a smart pointer, so that the count can be checked straight
    // afterwards. A count of exactly 1 shows that the descriptor went with the stream and was not
    // deleted twice.
    delete stream;
    EXPECT_EQ(watcher.deletions, 1);
  }
  {
    // A watching stream outlives the descriptor: it hears of the deletion and then fails
    // without touching the released archive.
    auto* descriptor = new DWFZipFileDescriptor(file);
    descriptor->open();
    std::unique_ptr<DWFUnzippingInputStream> stream(descriptor->unzip(DWFString(u"big.xml"), DWFString()));
    // With false the stream only watches and the test remains the owner, which is why it deletes
    // the descriptor itself below. The 100 bytes read in between make sure the entry is really in
    // use when the archive goes away.
    stream->attachArchive(descriptor, false);
    Bytes part(100);
    ASSERT_EQ(stream->read(part.data(), part.size()), 100u);
    delete descriptor;
    expectThrow<DWFIOException>([&] { stream->read(part.data(), part.size()); }, u"No file open for unzipping");
    expectThrow<DWFIOException>([&] { stream->available(); }, u"No file open for unzipping");
  }
  {
    // A stream that never attached does not hear of the deletion, and is just as safe.
    auto* descriptor = new DWFZipFileDescriptor(file);
    descriptor->open();
    std::unique_ptr<DWFUnzippingInputStream> stream(descriptor->unzip(DWFString(u"big.xml"), DWFString()));
    delete descriptor;
    Bytes part(100);
    expectThrow<DWFIOException>([&] { stream->read(part.data(), part.size()); }, u"No file open for unzipping");
  }
}

// An archive has one open entry at a time, so opening another ends the one before. The steps below
// go through the orders in which streams can be overtaken, finished, destroyed and outlived by a
// reopened archive; each step depends on what the earlier ones left open.
TEST_F(ZipArchives, OnlyTheStreamWhoseEntryIsOpenClosesIt) {
  DWFZipFileDescriptor descriptor{DWFFile(text(archive("deflated.zip")))};
  descriptor.open();
  const Bytes big = source("big.xml");
  const Bytes random = source("rand.bin");
  Bytes part(100);

  std::unique_ptr<DWFUnzippingInputStream> first(descriptor.unzip(DWFString(u"big.xml"), DWFString()));
  ASSERT_EQ(first->read(part.data(), part.size()), 100u);
  std::unique_ptr<DWFUnzippingInputStream> second(descriptor.unzip(DWFString(u"rand.bin"), DWFString()));
  // The first stream's entry was ended by the second: it fails instead of reading rand.bin.
  expectThrow<DWFIOException>([&] { first->read(part.data(), part.size()); }, u"No file open for unzipping",
                              "DWFCore::DWFUnzippingInputStream::read");
  // Destroying it leaves the second stream's entry open, and so does a lookup, which only
  // moves the current entry.
  first.reset();
  // A lookup of a third name between opening and reading must not disturb the open entry. The
  // reads of 7 that follow then return all 40000 bytes of rand.bin: 5714 full pieces and a last
  // one of 2.
  EXPECT_TRUE(descriptor.locate(DWFString(u"small.txt")));
  EXPECT_TRUE(readAll(*second, 7) == random);

  // A stream read to its end stays finished after another entry was opened.
  std::unique_ptr<DWFUnzippingInputStream> third(descriptor.unzip(DWFString(u"small.txt"), DWFString()));
  // Unlike the first stream, which was cut off with data still to come and therefore fails, this
  // one had delivered everything. It must go on answering 0 and not start to throw.
  EXPECT_EQ(second->available(), 0u);
  EXPECT_EQ(second->read(part.data(), part.size()), 0u);
  // The finished stream is destroyed while the third one's entry is open. Reading small.txt
  // afterwards shows that it did not close an entry that was not its own.
  second.reset();
  EXPECT_TRUE(readAll(*third, 3) == source("small.txt"));

  // Closing the descriptor under a live stream: reads fail, destruction is safe, and a reopened
  // archive serves new streams.
  std::unique_ptr<DWFUnzippingInputStream> fourth(descriptor.unzip(DWFString(u"big.xml"), DWFString()));
  // Closes the archive while the fourth stream still has its entry open. The stream has to find
  // this out by itself at the next read, and its destructor must not try to close the entry a
  // second time.
  descriptor.close();
  expectThrow<DWFIOException>([&] { fourth->read(part.data(), part.size()); }, u"No file open for unzipping");
  fourth.reset();
  descriptor.open();
  std::unique_ptr<DWFUnzippingInputStream> fifth(descriptor.unzip(DWFString(u"big.xml"), DWFString()));
  // This stream dates from before the archive was closed and reopened. Destroying it now, with the
  // fifth stream's entry open, must not be mistaken for the end of that entry, so a stream has to
  // recognise its own entry across a reopening.
  third.reset();
  EXPECT_TRUE(readAll(*fifth, 65536) == big);
}

}  // namespace
