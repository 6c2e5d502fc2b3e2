// The 3D stream kit stand-in: its three mask rules against a Python reference, random setter
// sequences on every handler class against a Python model of their data, the observer hand-over
// and the count of live handlers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/w3dkit/Color.h"
#include "platform/w3dkit/CuttingPlane.h"
#include "platform/w3dkit/Matrix.h"
#include "platform/w3dkit/Opcodes.h"
#include "platform/w3dkit/Visibility.h"
#include "platform/w3dkit/W3DKitSim.h"
#include "tests/support/TestSupport.h"

namespace {

// The rules as the kit states them; one output line "geometry channels visibility" per input.
const char kRulesReference[] = R"(
import sys
for line in sys.stdin:
    v = int(line)
    g = v & 0x17F7F7F
    if v >= 0x100: g |= 0x80
    if v >= 0x10000: g |= 0x8000
    if v >= 0x1000000: g |= 0x800000
    c = v & 0xFFFF
    if c & 0xFF00: c |= 0x80
    m = v & 0x37FFF7F
    if v >= 0x100: m |= 0x80
    if v >= 0x1000000: m |= 0x800000
    print(g, c, m)
)";

// The values go to Python in one batch, one number per line, and the reference prints one line for
// each, so line i of the answer belongs to values[i].
TEST(W3DKit, MaskRulesMatchThePythonReference) {
  // Pairs of fixed values sit on both sides of the thresholds the rules test: 0xFF and 0x100,
  // 0xFFFF and 0x10000, 0xFFFFFF and 0x1000000. The largest ones also carry high bits that the
  // masks must drop.
  std::vector<uint32_t> values = {0,       0x7F,     0xFF,      0x100,     0x180,      0xFFFF,    0x10000,
                                  0xFFFFFF, 0x1000000, 0x1FFFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  // The seed is fixed and the standard defines this generator's output, so a failing value comes
  // back on the next run.
  std::mt19937 random(40);
  for (int i = 0; i < 10000; ++i) {
    // Uniform 32-bit values almost all exceed 0x1000000; a random width reaches every branch.
    const uint32_t width = random() % 33;
    // Width 32 has its own branch because shifting a 32-bit one by 32 is undefined. Width 0 gives
    // the mask 0 and so the value 0; width 9 gives values from 0 to 511.
    values.push_back(width == 32 ? uint32_t(random()) : uint32_t(random()) & ((1u << width) - 1u));
  }
  std::string input;
  for (uint32_t v : values) input += std::to_string(v) + "\n";
  const std::vector<std::string> expected = dwftest::pythonLines(kRulesReference, input);
  // The loop indexes expected by position, so a script that stopped early must end the test here
  // rather than cause a read past the end.
  ASSERT_EQ(expected.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const uint32_t v = values[i];
    // The cast hands the channel rule just the low 16 bits, as the reference does with 0xFFFF. For
    // 0x10000 the line is "98432 0 65664": geometry 0x18080, no channels, visibility 0x10080.
    const std::string got = std::to_string(TK_Color::GeometryMaskFor(v)) + " " +
                            std::to_string(TK_Color::ChannelSetFor(uint16_t(v))) + " " +
                            std::to_string(TK_Visibility::MaskFor(v));
    ASSERT_EQ(got, expected[i]) << "value " << v;
  }
}

// The same rules, now reached through the setters and getters and held against literal values, so
// this test needs no Python.
TEST(W3DKit, MaskRulesKeepTheKitsTable) {
  struct Row {
    uint32_t requested;
    uint32_t visibility;
    uint32_t geometry;
  };
  // Traced for 0x1000000: both masks keep that bit and gain 0x80 and 0x800000, which gives
  // 0x1800080 for visibility; geometry also gains 0x8000, which gives 0x1808080. 0xFF lies below
  // 0x100, so its bit 0x80 is masked off and not put back, leaving 0x7F.
  const Row rows[] = {
      {0x100, 0x180, 0x180},          {0x1000000, 0x1800080, 0x1808080}, {0x10000, 0x10080, 0x18080},
      {0xFF, 0x7F, 0x7F},             {0x180, 0x180, 0x180},             {0x1FFFFFF, 0x1FFFFFF, 0x1FFFFFF},
      {0x7F, 0x7F, 0x7F},
  };
  for (const Row& row : rows) {
    // The handlers are made anew for each row, so a mask left by the row before can't hide a
    // setter that did nothing.
    TK_Visibility visibility;
    visibility.SetMask(row.requested);
    EXPECT_EQ(visibility.GetMask(), row.visibility) << std::hex << row.requested;
    TK_Color color;
    color.SetGeometryMask(row.requested);
    EXPECT_EQ(color.GetGeometryMask(), row.geometry) << std::hex << row.requested;
  }
  TK_Color color;
  // A bit in the high byte brings in 0x80, so 0x100 becomes 0x180. 0x7F has no high bit and stays
  // as it is, which also shows that the second call replaces the set instead of adding to it.
  color.SetChannels(0x100);
  EXPECT_EQ(color.GetChannels(), 0x180);
  color.SetChannels(0x7F);
  EXPECT_EQ(color.GetChannels(), 0x7F);
}

// A Python model of the handlers: it applies the same operations and prints describe()'s line.
const char kHandlerModel[] = R"(
import struct, sys
def f(bits): return struct.unpack('<f', struct.pack('<I', int(bits, 16)))[0]
def fmt(x): return format(x, '.9g')
def geometry(v):
    g = v & 0x17F7F7F
    if v >= 0x100: g |= 0x80
    if v >= 0x10000: g |= 0x8000
    if v >= 0x1000000: g |= 0x800000
    return g
def channels(c):
    c &= 0xFFFF
    return c | 0x80 if c & 0xFF00 else c
def mask(v):
    m = v & 0x37FFF7F
    if v >= 0x100: m |= 0x80
    if v >= 0x1000000: m |= 0x800000
    return m
slots = {0: 0, 1: 1, 2: 2, 3: 3, 4: 4, 8: 5, 9: 6}
color = dict(g=0, c=0, rgb=[[0.0] * 3 for _ in range(7)], names=[None] * 7, gloss=0.0, index=0.0)
planes, matrix, visibility = [], [0.0] * 16, [0, 0]
for line in sys.stdin:
    op = line.split()
    if op[0] == 'geometry': color['g'] = geometry(int(op[1]))
    elif op[0] == 'channels': color['c'] = channels(int(op[1]))
    elif op[0] == 'rgb':
        ch = int(op[1])
        if ch in slots: color['rgb'][slots[ch]] = [f(x) for x in op[2:5]]
    elif op[0] == 'name':
        ch = int(op[1])
        if ch in slots:
            color['names'][slots[ch]] = op[2] if len(op) > 2 else None
            color['c'] = channels(color['c'] | (1 << ch))
    elif op[0] == 'gloss': color['gloss'] = f(op[1])
    elif op[0] == 'index': color['index'] = f(op[1])
    elif op[0] == 'planes':
        n = int(op[1])
        planes = [f(x) for x in op[2:]] if n > 0 else []
    elif op[0] == 'matrix': matrix = [f(x) for x in op[1:]]
    elif op[0] == 'mask': visibility[0] = mask(int(op[1]))
    elif op[0] == 'value': visibility[1] = int(op[1])
    out = ['color', '34', str(color['g']), str(color['c'])]
    for slot in range(7):
        out += [fmt(x) for x in color['rgb'][slot]] + [color['names'][slot] or '-']
    out += [fmt(color['gloss']), fmt(color['index'])]
    print(' '.join(out))
    print(' '.join(['cutting_plane', '47', str(len(planes) // 4)] + [fmt(x) for x in planes]))
    print(' '.join(['matrix', '36'] + [fmt(x) for x in matrix]))
    print(' '.join(['visibility', '86', str(visibility[0]), str(visibility[1])]))
)";

// Floats travel to the model as eight hex digits of their bit pattern, 1.0f as "3f800000", so no
// decimal rounding can creep in between the two sides. memcpy reads the bits without breaking the
// aliasing rules.
std::string bitsOf(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  char text[16];
  std::snprintf(text, sizeof text, "%08x", bits);
  return text;
}

// Each step applies one random operation to a handler and writes the same operation as text. All
// four handlers are then described, not just the changed one, so a setter that touches the wrong
// data shows up too. 600 steps give 2400 lines to compare.
TEST(W3DKit, RandomSetterSequencesMatchThePythonModel) {
  std::mt19937 random(4040);
  std::uniform_real_distribution<float> spread(-1000.0f, 1000.0f);
  // About one value in four is scaled down to at most 1e-9 in size, so that the text form with an
  // exponent is compared as well as the plain decimal one.
  const auto randomFloat = [&] { return random() % 4 == 0 ? spread(random) * 1e-12f : spread(random); };
  // The empty name leaves the operation line without a third word; the model's split() then finds
  // two words and stores no name.
  const char* const names[] = {"tex", "env.png", "bump_1", ""};
  // Channels 5, 7 and 10 have no slot in the model and must be refused. 8 and 9 do have one,
  // though the numbers between 4 and 8 are skipped.
  const int channelNumbers[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10};

  TK_Color color;
  TK_Cutting_Plane planes;
  TK_Matrix matrix(W3DOpcode::kTextureMatrix);
  TK_Visibility visibility;
  std::string operations;
  std::vector<std::string> lines;
  for (int step = 0; step < 600; ++step) {
    std::string op;
    switch (random() % 10) {
      case 0: {
        // A shift of 0 to 31 varies the size of the number, so values below 0x100 turn up as well
        // as large ones. A shift of 32 would be undefined.
        const uint32_t v = uint32_t(random()) >> (random() % 32);
        color.SetGeometryMask(v);
        op = "geometry " + std::to_string(v);
        break;
      }
      case 1: {
        const uint16_t c = uint16_t(random());
        color.SetChannels(c);
        op = "channels " + std::to_string(c);
        break;
      }
      case 2: {
        const int channel = channelNumbers[random() % 10];
        // Initialisers in one declaration run from left to right. Drawn inside the argument list
        // of a call, the three numbers could come in another order with another compiler.
        const float r = randomFloat(), g = randomFloat(), b = randomFloat();
        EXPECT_EQ(color.SetChannelColor(channel, r, g, b), (channel >= 0 && channel <= 4) || channel == 8 || channel == 9);
        // The operation is logged for a refused channel too: the model ignores the same channels,
        // so both sides must stay unchanged.
        op = "rgb " + std::to_string(channel) + " " + bitsOf(r) + " " + bitsOf(g) + " " + bitsOf(b);
        break;
      }
      case 3: {
        const int channel = channelNumbers[random() % 10];
        const char* name = names[random() % 4];
        // Naming a channel also switches on its bit and applies the channel rule again, even when
        // the name is empty. Channel 9 on an empty set gives 0x200 and then 0x280.
        color.SetChannelName(channel, name);
        op = "name " + std::to_string(channel) + " " + name;
        break;
      }
      case 4: {
        const float value = randomFloat();
        if (random() % 2 == 0) {
          color.SetGloss(value);
          op = "gloss " + bitsOf(value);
        } else {
          color.SetIndex(value);
          op = "index " + bitsOf(value);
        }
        break;
      }
      case 5: {
        // The count runs from -1 to 3. Zero and -1 must both leave the handler without planes,
        // even if it held some before.
        const int32_t count = int32_t(random() % 5) - 1;
        // A plane takes four floats, so a count of 3 needs 12. A negative count is turned into
        // size 0 first, since it would otherwise convert to a huge size.
        std::vector<float> values(std::size_t(count > 0 ? count * 4 : 0));
        op = "planes " + std::to_string(count);
        for (float& value : values) {
          value = randomFloat();
          op += " " + bitsOf(value);
        }
        // For an empty vector data() may be null, so a count of 0 or -1 has to be handled without
        // reading the pointer.
        planes.SetPlanes(count, values.data());
        break;
      }
      case 6: {
        float values[16];
        op = "matrix";
        for (float& value : values) {
          value = randomFloat();
          op += " " + bitsOf(value);
        }
        matrix.SetMatrix(values);
        break;
      }
      case 7: {
        const uint32_t v = uint32_t(random()) >> (random() % 32);
        visibility.SetMask(v);
        op = "mask " + std::to_string(v);
        break;
      }
      // Draws 8 and 9 both land here, so SetValue comes up about twice as often as the operation
      // of another case.
      default: {
        // Draws above 0x7FFFFFFF turn negative, so the value must keep its sign, unlike the masks.
        const int32_t value = int32_t(random());
        visibility.SetValue(value);
        op = "value " + std::to_string(value);
        break;
      }
    }
    operations += op + "\n";
    // The casts give the list one element type, without which the loop could not deduce it. The
    // order (color, planes, matrix, visibility) must match the order in which the model prints.
    for (const BBaseOpcodeHandler* handler : {static_cast<const BBaseOpcodeHandler*>(&color),
                                              static_cast<const BBaseOpcodeHandler*>(&planes),
                                              static_cast<const BBaseOpcodeHandler*>(&matrix),
                                              static_cast<const BBaseOpcodeHandler*>(&visibility)}) {
      lines.push_back(W3DKitSim::describe(*handler));
    }
  }
  const std::vector<std::string> expected = dwftest::pythonLines(kHandlerModel, operations);
  ASSERT_EQ(expected.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i], expected[i]) << "line " << i;
}

TEST(W3DKit, EmptyTextureNameIsNoName) {
  TK_Color color;
  EXPECT_TRUE(color.SetChannelName(TK_Color::kDiffuse, "wood"));
  ASSERT_NE(color.GetChannelName(TK_Color::kDiffuse), nullptr);
  EXPECT_STREQ(color.GetChannelName(TK_Color::kDiffuse), "wood");
  // An empty name counts as success and removes the stored one, so the getter goes back to null
  // rather than to an empty string.
  EXPECT_TRUE(color.SetChannelName(TK_Color::kDiffuse, ""));
  EXPECT_EQ(color.GetChannelName(TK_Color::kDiffuse), nullptr);
  EXPECT_TRUE(color.SetChannelName(TK_Color::kBump, nullptr));
  // Neither clearing the diffuse name nor giving bump a null name takes a channel out of the set:
  // 0x1 stays, bump adds 0x200, and that high bit brings in 0x80.
  EXPECT_EQ(color.GetChannels(), 0x1 | 0x200 | 0x80);
  // Channel 7 has no slot, so its setter returns false and its getter null.
  EXPECT_FALSE(color.SetChannelName(7, "x"));
  EXPECT_EQ(color.GetChannelName(7), nullptr);
}

// Keeps what it is told in call order; handlers[i] and tags[i] belong to the same call. It owns
// neither pointer.
class RecordingObserver : public BaseOpcodeHandlerObserver {
 public:
  void notify(BBaseOpcodeHandler* handler, void* tag) override {
    handlers.push_back(handler);
    tags.push_back(tag);
  }
  std::vector<BBaseOpcodeHandler*> handlers;
  std::vector<void*> tags;
};

TEST(W3DKit, NotifyObserverReachesTheObserverWhenSet) {
  RecordingObserver observer;
  TK_Visibility visibility;
  EXPECT_EQ(visibility.observer(), nullptr);
  // Without an observer the call has to return quietly.
  visibility.notifyObserver(nullptr);
  EXPECT_TRUE(observer.handlers.empty());

  visibility.setObserver(&observer);
  int tag = 0;
  // The call goes through the base class, yet the observer must receive the address of the same
  // visibility object and the tag pointer unchanged.
  W3DOpcodeHandler& base = visibility;
  base.notifyObserver(&tag);
  ASSERT_EQ(observer.handlers.size(), 1u);
  EXPECT_EQ(observer.handlers[0], &visibility);
  EXPECT_EQ(observer.tags[0], &tag);
  EXPECT_EQ(base.neededVersion(), 0);
}

TEST(W3DKit, HandlersReadAndWriteNoStreamAndAreCountedWhileAlive) {
  // The count is compared with its starting value, so handlers alive elsewhere in the process
  // don't matter.
  const long before = W3DKitSim::liveHandlers();
  {
    // The handlers are destroyed through base class pointers at the end of the inner block, and
    // the count must then fall back by four.
    std::vector<std::unique_ptr<BBaseOpcodeHandler>> handlers;
    handlers.emplace_back(new TK_Color);
    handlers.emplace_back(new TK_Cutting_Plane);
    handlers.emplace_back(new TK_Matrix(W3DOpcode::kModellingMatrix));
    handlers.emplace_back(new TK_Visibility);
    EXPECT_EQ(W3DKitSim::liveHandlers(), before + 4);
    // In the order of insertion above. The matrix opcode comes from the constructor argument: 37
    // for the modelling matrix here, 36 for the texture matrix in the model's output.
    const unsigned char opcodes[] = {34, 47, 37, 86};
    for (std::size_t i = 0; i < handlers.size(); ++i) {
      EXPECT_EQ(handlers[i]->Opcode(), opcodes[i]);
      BStreamFileToolkit toolkit;
      // Both directions must report an error, not success, so a caller can't take an untouched
      // handler for one that was read or written.
      EXPECT_EQ(handlers[i]->Read(toolkit), TK_Error);
      EXPECT_EQ(handlers[i]->Write(toolkit), TK_Error);
    }
  }
  EXPECT_EQ(W3DKitSim::liveHandlers(), before);
}

}  // namespace
