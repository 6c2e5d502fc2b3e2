// Texts written as a client writes them: a long random run of font changes (any options, any
// values the forms carry), font extensions, alignments, backgrounds and texts with every kind of
// string and option, in both stream forms, read back fed whole and one byte at a time. Each text
// must come back as written, in the font that was in force when it was written.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/w2d/TextTestSupport.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

struct Client {
  std::mt19937 random;
  explicit Client(uint32_t seed) : random(seed) {}

  int32_t between(int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  }
  bool chance(int32_t percent) { return between(1, 100) <= percent; }

  WT_Toolkit_String some_string() {
    static const char* const narrow[] = {"", "a", "Room 101", "it's", "back\\slash", "(x)", "D1"};
    WT_Toolkit_String string;
    if (chance(20)) {
      const char16_t units[] = {u'\u00C9', u't', u'\u00E9', u'\u4E2D'};
      EXPECT_EQ(string.set_wide(between(1, 4), units), Done);
    } else {
      const char* text = narrow[between(0, 6)];
      EXPECT_EQ(string.set_narrow(static_cast<int32_t>(std::char_traits<char>::length(text)), text),
                Done);
    }
    return string;
  }

  void change_font(WT_Font& font) {
    static const uint8_t families[] = {0x00, 0x10, 0x20, 0x30, 0x40, 0x50};
    static const char* const names[] = {"Arial", "Courier New", "Sym'bol"};
    if (chance(30)) {
      const char* name = names[between(0, 2)];
      font.font_name().name().set_narrow(static_cast<int32_t>(std::char_traits<char>::length(name)),
                                         name);
    }
    if (chance(30)) font.charset().set_charset(static_cast<uint8_t>(between(0, 255)));
    if (chance(30)) font.pitch().set_pitch(static_cast<uint8_t>(between(0, 2)));
    if (chance(30)) font.family().set_family(families[between(0, 5)]);
    if (chance(30)) {
      font.style().set_bold(chance(50));
      font.style().set_italic(chance(50));
      font.style().set_underlined(chance(50));
    }
    if (chance(50)) font.height().set_height(between(1, 100000));
    if (chance(30)) font.rotation().set_rotation(static_cast<uint16_t>(between(0, 65535)));
    if (chance(20)) font.width_scale().set_width_scale(static_cast<uint16_t>(between(0, 65535)));
    if (chance(20)) font.spacing().set_spacing(static_cast<uint16_t>(between(0, 65535)));
    if (chance(20)) font.oblique().set_oblique(static_cast<uint16_t>(between(0, 65535)));
    if (chance(20)) font.flags().set_flags(between(INT32_MIN, INT32_MAX));
  }

  std::vector<uint16_t> some_positions() {
    std::vector<uint16_t> positions(static_cast<size_t>(chance(60) ? 0 : between(1, 5)));
    for (uint16_t& position : positions) position = static_cast<uint16_t>(between(0, 400));
    return positions;
  }

  WT_Text some_text() {
    const WT_Logical_Point at(between(-1000000, 1000000), between(-1000000, 1000000));
    const std::vector<uint16_t> over = some_positions();
    const std::vector<uint16_t> under = some_positions();
    WT_Logical_Point corners[4];
    for (WT_Logical_Point& corner : corners)
      corner = WT_Logical_Point(at.m_x + between(-500, 500), at.m_y + between(-500, 500));
    // The binary form carries scored positions only with bounds.
    const bool bounds = !over.empty() || !under.empty() || chance(30);
    WT_Text text(at, some_string(), bounds ? corners : nullptr,
                 static_cast<uint16_t>(over.size()), over.data(),
                 static_cast<uint16_t>(under.size()), under.data());
    // The reserved list rides only with the options' form: a plain text leaves it out.
    if (bounds) {
      const std::vector<uint16_t> reserved = some_positions();
      EXPECT_EQ(text.reserved().set(static_cast<uint16_t>(reserved.size()), reserved.data()), Done);
    }
    return text;
  }
};

TEST(W2DTextClients, RandomRunsReadBackAsWritten) {
  for (bool binary : {true, false}) {
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(std::string(binary ? "binary" : "ASCII") + " seed " + std::to_string(seed));
      Client client(seed);
      Writer writer(binary);
      Trace expected;
      for (int step = 0; step < 120; ++step) {
        WT_Rendition& pending = writer.file.pending_rendition();
        switch (client.between(0, 5)) {
          case 0:
          case 1:
            client.change_font(pending.modify_font());
            break;
          case 2:
            pending.modify_text_halign().set_alignment(client.between(0, 2));
            pending.modify_text_valign().set_alignment(client.between(0, 4));
            break;
          case 3:
            pending.modify_text_background() =
                WT_Text_Background(client.between(0, 2), client.between(-50, 50));
            pending.modify_font_extension().first_name() = client.some_string();
            break;
          default: {
            WT_Text text = client.some_text();
            ASSERT_EQ(text.emit(writer.file), Done);
            expected.push_back(describe_text(text));
            expected.push_back("in " + font_values(writer.file.current_rendition().get_font()));
            break;
          }
        }
      }
      Trace read = read_text_both_ways(Header + writer.text() + End, true);
      // Only the texts and their fonts: the attributes' own objects are checked elsewhere.
      Trace texts;
      for (size_t i = 0; i < read.size(); ++i)
        if (read[i].rfind("text ", 0) == 0 && i + 1 < read.size()) {
          texts.push_back(read[i]);
          texts.push_back(read[i + 1]);
        }
      EXPECT_EQ(texts, expected);
      ASSERT_GE(read.size(), 2u);
      EXPECT_EQ(read[read.size() - 2], "end");
    }
  }
}

}  // namespace
