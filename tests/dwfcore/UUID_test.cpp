// UUIDs: both text forms of both generators checked against Python's uuid and base64 modules,
// the successor rules with their limits, the provider's fallback and copies.
#include "dwfcore/UUID.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "dwfcore/Random.h"
#include "dwfcore/ansi/UUIDImpl.h"
#include "dwfcore/posix/UUIDImpl.h"
#include "tests/support/TestSupport.h"

using namespace DWFCore;
using dwftest::ascii;
using dwftest::Bytes;
using dwftest::fromHex;
using dwftest::pythonLines;
using dwftest::toHex;

namespace {

const char* const kPythonHelpers =
    "import uuid, base64\n"
    "def squash(b): return base64.b64encode(b).rstrip(b'=').replace(b'/', b'_').decode()\n";

// Scripted random bytes for the platform generator: each draw takes the next row; an empty
// queue makes the draw fail.
std::deque<Bytes> gScriptedDraws;

bool scriptedSource(void* out, std::size_t n) {
  if (gScriptedDraws.empty()) return false;
  const Bytes row = gScriptedDraws.front();
  gScriptedDraws.pop_front();
  if (row.size() != n) return false;
  std::memcpy(out, row.data(), n);
  return true;
}

bool failingSource(void*, std::size_t) { return false; }

// Scripted 15-bit draws for the portable generator.
std::deque<int> gScriptedNumbers;

int scriptedNumber() {
  if (gScriptedNumbers.empty()) return 0;
  const int next = gScriptedNumbers.front();
  gScriptedNumbers.pop_front();
  return next;
}

// Puts the process-wide sources back however a test ends.
struct SourcesRestored {
  ~SourcesRestored() {
    DWFUUIDImpl_POSIX::setRandomSource(nullptr);
    DWFSetRandomSource(nullptr);
    gScriptedDraws.clear();
    gScriptedNumbers.clear();
  }
};

}  // namespace

TEST(UUID, PlatformTextFormsMatchPython) {
  SourcesRestored restore;
  // Random bytes as drawn; the generator sets the version and variant bits on them.
  const char* const rows[] = {
      "00000000000000000000000000000000",
      "ffffffffffffffffffffffffffffffff",
      "0123456789abcdeffedcba9876543210",
      "edffffff112233445566778899aabbcc",  // the 32-bit field is 0xFFFFFFED
      "78563412bc9af0de0a0b0c0d0e0f1011",
  };
  std::string script = kPythonHelpers;
  std::vector<std::string> produced;
  for (const char* row : rows) {
    gScriptedDraws = {fromHex(row)};
    DWFUUIDImpl_POSIX::setRandomSource(scriptedSource);
    DWFUUIDImpl_POSIX generator;
    const std::string plain = ascii(generator.uuid(false));
    const std::string squashed = ascii(generator.uuid(true));
    uint8_t stored[16];
    generator.storedBytes(stored);
    produced.push_back(plain + " " + squashed + " " + toHex(stored, 16));
    script += "u = uuid.UUID(bytes_le=bytes.fromhex('" + std::string(row) + "'), version=4)\n"
              "print(str(u).upper(), squash(u.bytes_le), u.bytes_le.hex())\n";
  }
  const std::vector<std::string> expected = pythonLines(script);
  ASSERT_EQ(expected.size(), produced.size());
  for (std::size_t i = 0; i < produced.size(); ++i) EXPECT_EQ(produced[i], expected[i]) << rows[i];
}

TEST(UUID, PlatformNextCountsTheFirstFieldUpToItsLimit) {
  SourcesRestored restore;
  const std::string first = "edffffff112233445566778899aabbcc";
  const std::string fresh = "0123456789abcdeffedcba9876543210";
  gScriptedDraws = {fromHex(first), fromHex(fresh)};
  DWFUUIDImpl_POSIX::setRandomSource(scriptedSource);
  DWFUUIDImpl_POSIX generator;
  std::vector<std::string> produced;
  produced.push_back(ascii(generator.next(false)));  // the first call draws
  produced.push_back(ascii(generator.uuid(false)));  // formatted again, unchanged
  produced.push_back(ascii(generator.next(false)));  // 0xFFFFFFED + 1
  produced.push_back(ascii(generator.next(true)));   // 0xFFFFFFEE is the limit: drawn anew
  produced.push_back(ascii(generator.next(false)));  // counts on from the new draw
  const std::vector<std::string> expected = pythonLines(
      std::string(kPythonHelpers) + "a = uuid.UUID(bytes_le=bytes.fromhex('" + first + "'), version=4)\n" +
      "b = uuid.UUID(bytes_le=bytes.fromhex('" + fresh + "'), version=4)\n" +
      "print(str(a).upper()); print(str(a).upper())\n"
      "print(str(uuid.UUID(int=a.int + (1 << 96))).upper())\n"
      "print(squash(b.bytes_le))\n"
      "print(str(uuid.UUID(int=b.int + (1 << 96))).upper())\n");
  EXPECT_EQ(produced, expected);
  EXPECT_TRUE(gScriptedDraws.empty());
}

// Squashed texts counted on in place: every step equals the whole text formatted afresh and
// Python's, through the step where counting reaches the field's top byte and after the other
// form was asked for in between.
TEST(UUID, PlatformNextSquashedMatchesPythonAcrossTheTopByte) {
  SourcesRestored restore;
  const std::string first = "fdffff00112233445566778899aabbcc";  // the 32-bit field is 0x00FFFFFD
  gScriptedDraws = {fromHex(first)};
  DWFUUIDImpl_POSIX::setRandomSource(scriptedSource);
  DWFUUIDImpl_POSIX generator;
  const bool forms[] = {true, true, true, true, false, true, true};
  std::vector<std::string> produced;
  std::string script = std::string(kPythonHelpers) + "a = uuid.UUID(bytes_le=bytes.fromhex('" + first + "'), version=4)\n";
  for (std::size_t step = 0; step < std::size(forms); ++step) {
    const std::string text = ascii(generator.next(forms[step]));
    produced.push_back(text);
    EXPECT_EQ(ascii(generator.uuid(forms[step])), text) << step;
    script += "u = uuid.UUID(int=a.int + (" + std::to_string(step) + " << 96))\n";
    script += forms[step] ? "print(squash(u.bytes_le))\n" : "print(str(u).upper())\n";
  }
  EXPECT_EQ(produced, pythonLines(script));
  EXPECT_TRUE(gScriptedDraws.empty());
}

// The squashed id as bytes names the same UUID that next(true) would have named at each step,
// whatever the other operations between, through the top byte of the counted field, its limit
// and the fresh draw after it; the portable generator's bytes likewise.
TEST(UUID, NextSquashedBytesFollowTheSameRunAsTheTexts) {
  SourcesRestored restore;
  struct Row {
    const char* what;
    const char* first;
    const char* ops;  // S bytes, T next(true), P next(false), U uuid(true), V uuid(false)
  } rows[] = {
      {"bytes only, across the top byte", "fdffff00112233445566778899aabbcc", "SSSSSS"},
      {"mixed with both texts", "fdffff00112233445566778899aabbcc", "SUTSSPSVSTTS"},
      {"the first call draws", "0123456789abcdeffedcba9876543210", "SSUS"},
      {"through the limit and the fresh draw", "ecffffff112233445566778899aabbcc", "SSSSTSS"},
  };
  const std::string fresh = "0123456789abcdeffedcba9876543210";
  for (const Row& row : rows) {
    gScriptedDraws = {fromHex(row.first), fromHex(fresh)};
    DWFUUIDImpl_POSIX::setRandomSource(scriptedSource);
    DWFUUIDImpl_POSIX tested;
    DWFUUIDImpl_POSIX reference;
    std::vector<std::string> got;
    std::vector<std::string> expected;
    for (const char* op = row.ops; *op != 0; ++op) {
      char bytes[DWFUUIDImpl::kSquashedChars];
      switch (*op) {
        case 'S': tested.nextSquashed(bytes); got.emplace_back(bytes, sizeof bytes); break;
        case 'T': got.push_back(ascii(tested.next(true))); break;
        case 'P': got.push_back(ascii(tested.next(false))); break;
        case 'U': got.push_back(ascii(tested.uuid(true))); break;
        default: got.push_back(ascii(tested.uuid(false))); break;
      }
    }
    gScriptedDraws = {fromHex(row.first), fromHex(fresh)};
    for (const char* op = row.ops; *op != 0; ++op) {
      switch (*op) {
        case 'S':
        case 'T': expected.push_back(ascii(reference.next(true))); break;
        case 'P': expected.push_back(ascii(reference.next(false))); break;
        case 'U': expected.push_back(ascii(reference.uuid(true))); break;
        default: expected.push_back(ascii(reference.uuid(false))); break;
      }
    }
    EXPECT_EQ(got, expected) << row.what;
  }

  // The portable generator, reached through the provider after the platform failed.
  DWFUUIDImpl_POSIX::setRandomSource(failingSource);
  gScriptedNumbers = {0x7FFF, 0x1234, 0x0ABC, 0x7001};
  DWFSetRandomSource(scriptedNumber);
  DWFUUID provider;
  char bytes[DWFUUIDImpl::kSquashedChars];
  provider.nextSquashed(bytes);
  DWFUUID copy(provider);
  for (int step = 0; step < 3; ++step) {
    const std::string text = ascii(copy.next(true));
    provider.nextSquashed(bytes);
    EXPECT_EQ(std::string(bytes, sizeof bytes), text) << "portable, step " << step;
  }
}

TEST(UUID, KernelUUIDsAreVersion4AndBothFormsAgree) {
  DWFUUID provider;
  const std::string plain = ascii(provider.uuid(false));
  const std::string squashed = ascii(provider.uuid(true));
  EXPECT_EQ(ascii(provider.uuid(false)), plain);
  const std::string following = ascii(provider.next(false));
  ASSERT_EQ(plain.size(), 36u);
  ASSERT_EQ(squashed.size(), 22u);
  for (std::size_t dash : {8u, 13u, 18u, 23u}) EXPECT_EQ(plain[dash], '-') << plain;
  EXPECT_EQ(squashed.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+_"),
            std::string::npos)
      << squashed;
  const std::vector<std::string> checks = pythonLines(
      std::string(kPythonHelpers) + "u = uuid.UUID('" + plain + "')\n" +
      "print(u.version, u.variant == uuid.RFC_4122, str(u).upper() == '" + plain + "')\n" +
      "print(squash(u.bytes_le))\n"
      "print(str(uuid.UUID(int=u.int + (1 << 96))).upper() if (u.int >> 96) < 0xFFFFFFEE else 'drawn')\n");
  ASSERT_EQ(checks.size(), 3u);
  EXPECT_EQ(checks[0], "4 True True");
  EXPECT_EQ(checks[1], squashed);
  if (checks[2] != "drawn") {
    EXPECT_EQ(following, checks[2]);
  }
}

TEST(UUID, ProviderFallsBackForGoodWhenThePlatformFails) {
  SourcesRestored restore;
  DWFUUIDImpl_POSIX::setRandomSource(failingSource);
  gScriptedNumbers = {0x7FFF, 0x1234, 0x0ABC, 0x7001};
  DWFSetRandomSource(scriptedNumber);
  DWFUUID provider;
  const std::string plain = ascii(provider.uuid(false));
  const std::string squashed = ascii(provider.uuid(true));

  // The platform works again, but the provider stays on the portable generator: next raises
  // b3 instead of drawing.
  gScriptedDraws = {fromHex("0123456789abcdeffedcba9876543210")};
  DWFUUIDImpl_POSIX::setRandomSource(scriptedSource);
  const std::string following = ascii(provider.next(false));
  EXPECT_EQ(gScriptedDraws.size(), 1u);

  const std::vector<std::string> checks = pythonLines(
      std::string(kPythonHelpers) + "b = uuid.UUID('" + plain + "').bytes\n" +
      "print(b[8:].hex(), b[1] >> 4, squash(b))\n"
      "n = bytearray(b)\n"
      "i = next(i for i in (3, 2, 1) if n[i] < 255)\n"
      "n[i] += 1\n"
      "print(str(uuid.UUID(bytes=bytes(n))).upper())\n");
  ASSERT_EQ(checks.size(), 2u);
  // b8 b9 from the first draw with the variant bits, then r3, r2, r1, least significant first.
  EXPECT_EQ(checks[0], "ffbf0170bc0a3412 1 " + squashed);
  EXPECT_EQ(following, checks[1]);
}

TEST(UUID, PortableTextFormsMatchPython) {
  const char* const rows[] = {
      "00000000000000000000000000000000",
      "ffffffffffffffffffffffffffffffff",
      "0123456789abcdeffedcba9876543210",
      "fb10a2b3c4d5e6f7bf9f0102030405f3",  // 0xFB 0xFF as the last squash group
  };
  std::string script = kPythonHelpers;
  std::vector<std::string> produced;
  for (const char* row : rows) {
    const Bytes bytes = fromHex(row);
    DWFUUIDImpl_ANSI generator(bytes.data());
    produced.push_back(ascii(generator.uuid(false)) + " " + ascii(generator.uuid(true)));
    script += "u = uuid.UUID(bytes=bytes.fromhex('" + std::string(row) + "'))\n"
              "print(str(u).upper(), squash(u.bytes))\n";
  }
  EXPECT_EQ(produced, pythonLines(script));
}

TEST(UUID, PortableGeneratorLayout) {
  SourcesRestored restore;
  gScriptedNumbers = {0x4321, 0x0102, 0x7F80, 0x00FF};
  DWFSetRandomSource(scriptedNumber);
  const uint64_t before = DWFCurrentTicks64();
  DWFUUIDImpl_ANSI generator;
  const uint64_t after = DWFCurrentTicks64();
  const uint8_t* b = generator.bytes();
  EXPECT_EQ(toHex(b + 8, 8), "2183ff00807f0201");  // (0x4321 & 0x3FFF) | 0x8000, then r3, r2, r1
  EXPECT_EQ(b[1] >> 4, 1);
  uint64_t ticks = uint64_t(b[0] | (b[1] & 0x0F) << 8) << 48 | uint64_t(b[2] | b[3] << 8) << 32;
  for (int i = 0; i < 4; ++i) ticks |= uint64_t(b[4 + i]) << (8 * i);
  const uint64_t mask = 0x0FFFFFFFFFFFFFFFull;
  EXPECT_GE(ticks, before & mask);
  EXPECT_LE(ticks, after & mask);
}

TEST(UUID, PortableNextRaisesTheRightmostByteThatCan) {
  SourcesRestored restore;
  struct Row {
    const char* start;  // b0 to b3; the other bytes are 0x5A
    std::vector<const char*> successors;
    const char* shows;
  } rows[] = {
      {"000000fe", {"000000ff", "000001ff", "000002ff"}, "b3 stops at 0xFF, then b2 rises with b3 kept"},
      {"0000ffff", {"0001ffff"}, "b1 rises when b2 and b3 are full"},
      {"00ffffff", {"01ffffff"}, "b0 rises when b1 to b3 are full"},
      {"fdffffff", {"feffffff"}, "b0 rises up to 0xFE"},
  };
  for (const Row& row : rows) {
    Bytes bytes = fromHex(std::string(row.start) + "5a5a5a5a5a5a5a5a5a5a5a5a");
    DWFUUIDImpl_ANSI generator(bytes.data());
    for (const char* successor : row.successors) {
      generator.next(false);
      EXPECT_EQ(toHex(generator.bytes(), 4), successor) << row.shows;
      EXPECT_EQ(toHex(generator.bytes() + 4, 12), "5a5a5a5a5a5a5a5a5a5a5a5a") << row.shows;
    }
  }

  // Nothing can be raised: a new value is generated from the ticks and fresh draws.
  gScriptedNumbers = {0x0001, 0x0002, 0x0003, 0x0004};
  DWFSetRandomSource(scriptedNumber);
  const Bytes full = fromHex("feffffff5a5a5a5a5a5a5a5a5a5a5a5a");
  DWFUUIDImpl_ANSI generator(full.data());
  const std::string plain = ascii(generator.next(false));
  EXPECT_EQ(toHex(generator.bytes() + 8, 8), "0180040003000200");
  EXPECT_EQ(generator.bytes()[1] >> 4, 1);
  EXPECT_EQ(plain.size(), 36u);
}

TEST(UUID, CopiesCarryOnIndependently) {
  SourcesRestored restore;
  gScriptedDraws = {fromHex("00000010000000000000000000000000")};
  DWFUUIDImpl_POSIX::setRandomSource(scriptedSource);
  DWFUUID original;
  const std::string first = ascii(original.uuid(false));
  DWFUUID copy(original);
  EXPECT_EQ(ascii(copy.uuid(false)), first);
  EXPECT_EQ(ascii(copy.next(false)), "10000001-0000-4000-8000-000000000000");
  EXPECT_EQ(ascii(original.uuid(false)), first);

  DWFUUID assigned;
  assigned = copy;
  EXPECT_EQ(ascii(assigned.uuid(false)), "10000001-0000-4000-8000-000000000000");
  DWFUUID empty;
  assigned = empty;  // a copy of a provider that has made nothing has nothing yet either
  gScriptedDraws = {fromHex("02000000000000000000000000000000")};
  EXPECT_EQ(ascii(assigned.uuid(false)), "00000002-0000-4000-8000-000000000000");
}
