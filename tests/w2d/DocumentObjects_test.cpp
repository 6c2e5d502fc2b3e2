// Random sequences of the drawing's document objects and rendering options, written as a client
// writes them (texts with quotes, backslashes and wide characters, negative numbers, boxes given
// either way round) into binary and ASCII streams, then read back through the reading loop fed
// whole and one byte at a time: every object must come back as it was written.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/w2d/StreamReadSupport.h"
#include "tests/w2d/W2DTestSupport.h"
#include "w2d/Author.h"
#include "w2d/CreationTime.h"
#include "w2d/Embed.h"
#include "w2d/FileTime.h"
#include "w2d/NamedView.h"
#include "w2d/PenPatOptions.h"
#include "w2d/PenPattern.h"
#include "w2d/PlotOptimized.h"
#include "w2d/Title.h"
#include "w2d/Units.h"
#include "w2d/Visibility.h"

namespace {

using w2d_test::text_of;

// Turns an object into one line of text, its class code followed by its values. The same function
// describes the object written and the object read, so comparing lines compares objects; a value
// left out here is not tested at all.
std::string describe(WT_File&, const WT_Object& object) {
  std::string text = std::to_string(object.class_code());
  if (const auto* info = dynamic_cast<const WT_Informational*>(&object))
    return text + " '" + text_of(info->text()) + "'";
  if (const auto* stamp = dynamic_cast<const WT_Timestamp*>(&object))
    return text + " " + std::to_string(stamp->time_value()) + " '" + text_of(stamp->first_text()) +
           "' '" + text_of(stamp->second_text()) + "'";
  if (const auto* time = dynamic_cast<const WT_FileTime*>(&object))
    return text + " " + std::to_string(time->low_word()) + "/" + std::to_string(time->high_word());
  // The corners may come in either order, so both sides are compared in normalised form: corners
  // 5,9 and -3,2 are described as -3,2 5,9.
  if (const auto* view = dynamic_cast<const WT_Named_View*>(&object)) {
    // Written normalised.
    const WT_Logical_Box box = view->box()->normalized();
    return text + " " + std::to_string(box.m_min.m_x) + "," + std::to_string(box.m_min.m_y) +
           " " + std::to_string(box.m_max.m_x) + "," + std::to_string(box.m_max.m_y) + " '" +
           text_of(view->name()) + "'";
  }
  // Prints just the two matrix elements that any_object sets. Two numbers of eleven significant
  // digits, with signs and exponents, stay well within the 64 characters.
  if (const auto* units = dynamic_cast<const WT_Units*>(&object)) {
    char values[64];
    std::snprintf(values, sizeof(values), " %.11g %.11g", units->transform()(0, 0),
                  units->transform()(3, 1));
    return text + " '" + text_of(units->name()) + "'" + values;
  }
  if (const auto* optimized = dynamic_cast<const WT_Plot_Optimized*>(&object))
    return text + (optimized->optimized() ? " 1" : " 0");
  if (const auto* options = dynamic_cast<const WT_PenPat_Options*>(&object)) {
    text += ' ';
    // Flags are numbered from 1, not 0. Flags on, off, on, on give " 1011".
    for (int32_t flag = 1; flag <= 4; ++flag) text += options->flag(flag) ? "1" : "0";
    return text;
  }
  if (const auto* visibility = dynamic_cast<const WT_Visibility*>(&object))
    return text + (visibility->visible() ? " V" : " v");
  // For a pattern past the last valued one the value is replaced by "-", since it does not survive
  // the stream: pattern 50 gives "50/-" whatever value it was built with.
  if (const auto* pattern = dynamic_cast<const WT_Pen_Pattern*>(&object)) {
    // Only patterns 1 to 5 carry their value.
    const bool valued = pattern->pattern() <= WT_Pen_Pattern::Last_Pattern_With_Value;
    return text + " " + std::to_string(pattern->pattern()) + "/" +
           (valued ? std::to_string(pattern->value()) : "-");
  }
  if (const auto* embed = dynamic_cast<const WT_Embed*>(&object))
    return text + " '" + text_of(embed->mime_type()) + "/" + text_of(embed->mime_subtype()) +
           ";" + text_of(embed->mime_format()) + "' '" + text_of(embed->embed_text_1()) + "' '" +
           text_of(embed->embed_text_3()) + "'";
  // A class without a branch above is compared by its class code alone, so a new kind of object in
  // any_object needs a branch here too.
  return text;
}

// Texts a client may hand over: empty, bare, with blanks, quotes, backslashes, parentheses and
// braces, and wide (bytes that a skip would take for delimiters among them).
const char16_t* const Texts[] = {u"",        u"plain",         u"two words", u"it's",
                                 u"C:\\dir\\", u"(paren) {brace}", u"\u7B2C\u5C0F",
                                 u"a\u2829b"};

// Without empties the draw starts at index 1: of the eight texts, 1 + random() % 7 picks from 1 to
// 7. The empty text must therefore stay first in the table.
WT_Toolkit_String any_text(std::mt19937& random, bool allow_empty = true) {
  const size_t first = allow_empty ? 0 : 1;
  return w2d_test::wide_string(
      Texts[first + random() % (std::size(Texts) - first)]);
}

// Several draws can stand in one argument list, where C++ leaves their order open, so a seed may
// give other objects under another compiler. The test still holds, because it compares with the
// object actually made.
std::unique_ptr<WT_Object> any_object(std::mt19937& random, WT_File& file) {
  const auto number = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  // Remainders 0 to 9 have their own cases and 10 falls to the default. A new case needs a larger
  // divisor, or it is never drawn.
  switch (random() % 11) {
    case 0: return std::make_unique<WT_Author>(any_text(random, false));
    case 1: return std::make_unique<WT_Title>(any_text(random, false));
    case 2:
      return std::make_unique<WT_Creation_Time>(any_text(random), number(INT32_MIN, INT32_MAX),
                                                any_text(random));
    case 3:
      return std::make_unique<WT_FileTime>(static_cast<uint32_t>(random()),
                                           static_cast<uint32_t>(random()));
    case 4:
      return std::make_unique<WT_Named_View>(
          WT_Logical_Box(number(-1000, 1000), number(-1000, 1000), number(-1000, 1000),
                         number(-1000, 1000)),
          any_text(random));
    case 5: {
      WT_Matrix matrix;
      // Quarters from -12.5 to 12.5 have exact binary and short decimal forms, so they can come
      // back unchanged from a text stream.
      matrix(0, 0) = number(-50, 50) / 4.0;
      matrix(3, 1) = number(-100000, 100000);
      return std::make_unique<WT_Units>(matrix, any_text(random));
    }
    case 6: return std::make_unique<WT_Plot_Optimized>(random() % 2 == 0);
    case 7:
      return std::make_unique<WT_PenPat_Options>(random() % 2, random() % 2, random() % 2,
                                                 random() % 2);
    case 8: return std::make_unique<WT_Visibility>(random() % 2 == 0);
    case 9:
      return std::make_unique<WT_Pen_Pattern>(number(1, 112), static_cast<uint32_t>(random()));
    default: {
      auto embed = std::make_unique<WT_Embed>();
      // The mixes include a type with a format, one without, one with a quote and a backslash, and
      // an empty string.
      const char* const mimes[] = {"image/png;base64", "text/plain", "a'b\\/c;d", ""};
      embed->set_mime(mimes[random() % std::size(mimes)], file);
      embed->embed_text_1() = any_text(random);
      embed->embed_text_3() = any_text(random);
      return embed;
    }
  }
}

TEST(DocumentObjects, RandomSequencesReadBackAsWritten) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    for (bool binary : {true, false}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + (binary ? " binary" : " ASCII"));
      // The generator restarts from the same seed for each form, so binary and ASCII streams are
      // tested with the same sequence.
      std::mt19937 random(seed);
      w2d_test::Memory_File memory(binary);
      // Runs through indentations 1, 2 and 0 as the seed grows, so the reader also meets indented
      // streams.
      memory.file.set_indentation(static_cast<int32_t>(seed % 3));
      std::vector<std::string> written;
      // Gives 5 to 24 objects, so no stream is empty.
      const int count = 5 + static_cast<int>(random() % 20);
      for (int i = 0; i < count; ++i) {
        std::unique_ptr<WT_Object> object = any_object(random, memory.file);
        ASSERT_EQ(object->emit(memory.file), WT_Result::Result_Done);
        written.push_back(describe(memory.file, *object));
      }
      // The reading loop closes its list with "end"; adding it here also makes the comparison fail
      // if reading stops early.
      written.push_back("end");
      const std::string stream(memory.stream.bytes.begin(), memory.stream.bytes.end());
      // The memory file holds just the emitted objects, so the header and the trailer are put
      // around them by hand.
      const w2d_test::Read_Outcome outcome = w2d_test::read_both_feeds(
          "(W2D V06.01)" + stream + "(EndOfDWF)", describe, [](WT_File&) { return ""; });
      EXPECT_EQ(outcome.objects, written);
    }
  }
}

}  // namespace
