// The XML parser: events and errors for a table of documents, each read whole, one byte per
// read and in odd pieces; error texts checked against Python's pyexpat (the same Expat);
// UTF-16 documents; exceptions from callbacks and streams; the spent and finished states.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/Exception.h"
#include "dwfcore/XMLCallback.h"
#include "dwfcore/XMLParser.h"
#include "tests/support/TestSupport.h"

using namespace DWFCore;
using dwftest::ascii;
using dwftest::EventRecorder;
using dwftest::PieceStream;
using dwftest::runPython;
using dwftest::splitLines;
using dwftest::toHex;
using dwftest::utf16Bytes;

namespace {

// The message Python's pyexpat gives for the bytes, in our form "<text> [line: N]"; "ok" when
// it parses them.
std::vector<std::string> PyexpatMessages(const std::vector<std::string>& documents) {
  // All documents go into one script as hex literals, so zero bytes and line breaks in them cannot
  // disturb its source. One line is printed per document, in order, so answers pair with documents
  // by index.
  std::string script =
      "import pyexpat\n"
      "for h in [";
  for (const std::string& document : documents) script += "'" + toHex(document) + "',";
  // True marks the bytes as the whole document. Without it Expat would wait for more input and
  // report nothing for an empty or unclosed one.
  script +=
      "]:\n"
      "    p = pyexpat.ParserCreate()\n"
      "    try:\n"
      "        p.Parse(bytes.fromhex(h), True)\n"
      "        print('ok')\n"
      "    except pyexpat.ExpatError as e:\n"
      "        print('%s [line: %d]' % (pyexpat.ErrorString(e.code), e.lineno))\n";
  return splitLines(runPython(script));
}

// Reads used per row: whatever the parser asks (16 KB), one byte, and odd pieces.
constexpr std::size_t kPieces[] = {DWFXMLParser::kWorkBufferBytes, 1, 7};

}  // namespace

// A finished parser does not read again, so every pairing of row and piece size gets its own
// recorder, parser and stream.
TEST(XMLParser, DocumentsGiveTheirEvents) {
  struct Row {
    const char* shows;
    std::string document;
    std::vector<std::string> events;
  } rows[] = {
      {"a C string's terminator is dropped", std::string("<a/>\0", 5), {"<a>", "</a>"}},
      {"prefixes and xmlns declarations arrive as written",
       "<dwf:Manifest xmlns:dwf='http://x/' dwf:version='6.0'><dwf:Section name='s'/></dwf:Manifest>",
       {"<dwf:Manifest xmlns:dwf=http://x/ dwf:version=6.0>", "<dwf:Section name=s>", "</dwf:Section>",
        "</dwf:Manifest>"}},
      {"references and CDATA are resolved", "<a>x&amp;y&#x41;<![CDATA[<z>]]></a>", {"<a>", "text:x&yA<z>", "</a>"}},
      {"UTF-8 outside the BMP passes unchanged", "<a t='\xF0\x9F\x98\x80'>\xC3\xA9</a>",
       {"<a t=\xF0\x9F\x98\x80>", "text:\xC3\xA9", "</a>"}},
      {"UTF-16LE with a mark, ending in a zero byte", utf16Bytes(u"<a>\u00e9\U0001F600</a>", false, true),
       {"<a>", "text:\xC3\xA9\xF0\x9F\x98\x80", "</a>"}},
      {"UTF-16LE without a mark keeps its last zero byte", utf16Bytes(u"<a/>", false, false), {"<a>", "</a>"}},
      {"UTF-16BE with a mark", utf16Bytes(u"<a>x</a>", true, true), {"<a>", "text:x", "</a>"}},
  };
  for (const Row& row : rows) {
    for (std::size_t piece : kPieces) {
      SCOPED_TRACE(std::string(row.shows) + ", pieces of " + std::to_string(piece));
      EventRecorder recorder;
      DWFXMLParser parser(recorder);
      PieceStream stream(row.document, piece);
      try {
        parser.parseDocument(stream);
      } catch (const DWFException& e) {
        ADD_FAILURE() << ascii(e.message());
      }
      // Text is expected as one event even when references, CDATA or one-byte reads cut it up:
      // "x&amp;y&#x41;<![CDATA[<z>]]>" must give the single "text:x&yA<z>". The recorder joins the
      // pieces, so the comparison does not depend on where Expat splits them.
      EXPECT_EQ(recorder.events, row.events);
    }
  }
}

TEST(XMLParser, MalformedDocumentsGiveExpatsMessage) {
  const std::string zeroEndingFirstChunk =
      "<a>\n\n" + std::string(DWFXMLParser::kWorkBufferBytes - 6, 'x') + std::string(1, '\0') + "</a>";
  struct Row {
    const char* shows;
    std::string document;
    // What pyexpat is given to confirm the message; null where pyexpat differs on purpose.
    const char* expatSees;
    // The length is given because some inputs hold a zero byte: "<a>\0</a>" is 8 bytes, but read
    // as a C string it would stop after 3.
    std::size_t expatSeesBytes;
    // Chooses the expected type name. The duplicate attribute exception also lands in the
    // DWFIOException handler below, so the handler alone cannot tell the two apart.
    bool duplicateAttribute;
    const char* message;
  } rows[] = {
      {"an empty stream", "", "", 0, false, "no element found [line: 1]"},
      {"a lone zero byte is the end", std::string(1, '\0'), "", 0, false, "no element found [line: 1]"},
      {"a zero inside a chunk reaches Expat", std::string("<a>\0</a>", 8), "<a>\0</a>", 8, false,
       "not well-formed (invalid token) [line: 1]"},
      {"a zero ending a chunk that is not the last reaches Expat", zeroEndingFirstChunk, zeroEndingFirstChunk.c_str(),
       zeroEndingFirstChunk.size(), false, "not well-formed (invalid token) [line: 3]"},
      {"only one terminator is dropped", std::string("<a/>\0\0", 6), "<a/>\0", 5, false,
       "not well-formed (invalid token) [line: 1]"},
      {"an unclosed element", "<a>", "<a>", 3, false, "no element found [line: 1]"},
      {"a mismatched tag", "<a>\n<b></a>", "<a>\n<b></a>", 11, false, "mismatched tag [line: 2]"},
      {"junk after the root", "<a>x</a>\n<b/>", "<a>x</a>\n<b/>", 13, false, "junk after document element [line: 2]"},
      {"a duplicate attribute", "<a x='1' x='2'/>", "<a x='1' x='2'/>", 16, true, "duplicate attribute [line: 1]"},
      // Python lends Expat its own codecs, so only this parser is asked here.
      {"an encoding Expat does not know", "<?xml version='1.0' encoding='x-none'?>\n<a/>", nullptr, 0, false,
       "unknown encoding [line: 1]"},
  };
  // Both lists skip the rows without an oracle input, so index i means the same row in each,
  // though not the same index as in rows.
  std::vector<std::string> oracleInput;
  std::vector<const char*> oracleExpected;
  for (const Row& row : rows) {
    if (row.expatSees == nullptr) continue;
    oracleInput.emplace_back(row.expatSees, row.expatSeesBytes);
    oracleExpected.push_back(row.message);
  }
  const std::vector<std::string> oracle = PyexpatMessages(oracleInput);
  ASSERT_EQ(oracle.size(), oracleInput.size());
  for (std::size_t i = 0; i < oracle.size(); ++i) EXPECT_EQ(oracle[i], oracleExpected[i]) << toHex(oracleInput[i]);

  for (const Row& row : rows) {
    for (std::size_t piece : kPieces) {
      SCOPED_TRACE(std::string(row.shows) + ", pieces of " + std::to_string(piece));
      EventRecorder recorder;
      DWFXMLParser parser(recorder);
      PieceStream stream(row.document, piece);
      try {
        parser.parseDocument(stream);
        ADD_FAILURE() << "nothing thrown";
      } catch (const DWFIOException& e) {
        EXPECT_EQ(ascii(e.message()), row.message);
        EXPECT_EQ(std::u16string(e.typeName()),
                  row.duplicateAttribute ? u"DWFXMLDuplicateAttributeException" : u"DWFIOException");
        EXPECT_STREQ(e.function(), "DWFCore::DWFXMLParser::parseDocument");
      }
      try {
        // A parser that failed must refuse another document with an exception, unlike one that
        // finished, which returns quietly (SecondParseReturnsWithoutReading).
        parser.parseDocument(stream);
        ADD_FAILURE() << "a spent parser parsed";
      } catch (const DWFIllegalStateException&) {
      }
    }
  }
}

// Text longer than a chunk arrives in several pieces that join to the whole.
TEST(XMLParser, CharacterDataSplitOverChunks) {
  // With its tags the document is 40007 bytes, so it takes three reads of up to 16 KB, holding
  // 16381, 16384 and 7235 of the x's. Hence at least three text pieces, which the recorder joins
  // into one event.
  const std::string text(40000, 'x');
  EventRecorder recorder;
  DWFXMLParser parser(recorder);
  PieceStream stream("<a>" + text + "</a>", DWFXMLParser::kWorkBufferBytes);
  parser.parseDocument(stream);
  ASSERT_EQ(recorder.events.size(), 3u);
  EXPECT_EQ(recorder.events[1], "text:" + text);
  EXPECT_GE(recorder.textPieces, 3);
}

// A UTF-16LE document of several chunks, each ending on the zero high byte of an ASCII unit,
// gives the same events as its UTF-8 form.
TEST(XMLParser, UTF16DocumentsOverManyChunks) {
  std::u16string document = u"<doc>";
  for (int i = 0; i < 1500; ++i) {
    const std::string decimal = std::to_string(i);
    const std::u16string number(decimal.begin(), decimal.end());
    document += u"<item n='" + number + u"'>caf\u00e9 " + number + u"</item>";
  }
  document += u"</doc>";
  const std::string utf8 = dwftest::utf8(document);
  for (bool bigEndian : {false, true}) {
    const std::string utf16 = utf16Bytes(document, bigEndian, true);
    // Guarantees more than three full reads. The mark takes two bytes and the chunk size is even,
    // so full reads do not cut a unit: little-endian chunks end on a unit's high byte, big-endian
    // ones on its low byte.
    ASSERT_GT(utf16.size(), 3 * DWFXMLParser::kWorkBufferBytes);
    EventRecorder fromUTF8, fromUTF16;
    PieceStream utf8Stream(utf8, DWFXMLParser::kWorkBufferBytes);
    PieceStream utf16Stream(utf16, DWFXMLParser::kWorkBufferBytes);
    DWFXMLParser(fromUTF8).parseDocument(utf8Stream);
    DWFXMLParser(fromUTF16).parseDocument(utf16Stream);
    // Each of the 1500 items gives a start, a text and an end, and the root adds one start and one
    // end: 4502 events.
    EXPECT_EQ(fromUTF16.events.size(), 1 + 3 * 1500 + 1u);
    EXPECT_EQ(fromUTF16.events, fromUTF8.events);
  }
}

TEST(XMLParser, SecondParseReturnsWithoutReading) {
  EventRecorder recorder;
  DWFXMLParser parser(recorder);
  PieceStream first("<a/>", 100);
  parser.parseDocument(first);
  PieceStream second("<b/>", 100);
  parser.parseDocument(second);
  EXPECT_EQ(second.reads, 0);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"<a>", "</a>"}));
}

// An exception thrown by the reader is kept while Expat is stopped and is rethrown to the
// caller as it was thrown; nothing reaches the reader after it.
TEST(XMLParser, CallbackExceptionsReachTheCaller) {
  // Derives from neither DWFException nor std::exception, so it gets through only if the parser
  // can carry an exception of any type.
  struct Mine {
    int value;
  };
  struct Row {
    const char* failingEvent;
    std::function<void()> raise;
    std::string expected;
  } rows[] = {
      {"<b>", [] { throw Mine{42}; }, "Mine 42"},
      {"</b>", [] { _DWFCORE_THROW(DWFTypeMismatchException, u"not a b"); }, "DWFTypeMismatchException not a b"},
      {"text:t", [] { throw std::runtime_error("text refused"); }, "runtime_error text refused"},
  };
  const std::string document = "<a><b>t</b><c/></a>";
  for (const Row& row : rows) {
    for (std::size_t piece : kPieces) {
      SCOPED_TRACE(std::string(row.failingEvent) + ", pieces of " + std::to_string(piece));
      EventRecorder recorder;
      bool thrown = false;
      // Runs as each event arrives and throws at the row's chosen one. The flag is set before
      // raise because raise does not return; an event arriving later then shows that the parser
      // went on calling the reader.
      recorder.beforeEvent = [&](const std::string& event) {
        if (thrown) ADD_FAILURE() << "event after the exception: " << event;
        if (event == row.failingEvent) {
          thrown = true;
          row.raise();
        }
      };
      DWFXMLParser parser(recorder);
      PieceStream stream(document, piece);
      // Stays empty if nothing is thrown, which matches no row's expected text.
      std::string caught;
      try {
        parser.parseDocument(stream);
      } catch (const Mine& e) {
        caught = "Mine " + std::to_string(e.value);
      } catch (const DWFException& e) {
        caught = ascii(e.typeName()) + " " + ascii(e.message());
      } catch (const std::runtime_error& e) {
        caught = std::string("runtime_error ") + e.what();
      }
      EXPECT_EQ(caught, row.expected);
      EXPECT_THROW(parser.parseDocument(stream), DWFIllegalStateException);
    }
  }
}

TEST(XMLParser, StreamExceptionsPassUnchanged) {
  EventRecorder recorder;
  DWFXMLParser parser(recorder);
  PieceStream stream("<a><b/></a>", 3);
  // The 11-byte document needs four reads of three bytes, so the failure comes part way through
  // it, not at its end.
  stream.failAtRead = 2;
  try {
    parser.parseDocument(stream);
    ADD_FAILURE() << "nothing thrown";
  } catch (const DWFIOException& e) {
    EXPECT_EQ(std::u16string(e.message()), u"File read error");
    // The function recorded in the exception is still the stream's read, which shows that the
    // parser neither wrapped it nor threw one of its own.
    EXPECT_EQ(std::string(e.function()).find("PieceStream::read") != std::string::npos, true) << e.function();
  }
  EXPECT_THROW(parser.parseDocument(stream), DWFIllegalStateException);
}

// With an input filter the document is read through it: the filter chains the document.
TEST(XMLParser, InputFilterCarriesTheDocument) {
  // Starts with no data of its own, so whatever the parser gets through it must come from the
  // document chained behind it.
  struct CountingFilter : DWFBufferInputStream {
    CountingFilter() : DWFBufferInputStream(nullptr, 0) {}
    uint64_t read(void* buffer, uint64_t wanted) override {
      ++reads;
      return DWFBufferInputStream::read(buffer, wanted);
    }
    int reads = 0;
  };
  EventRecorder recorder;
  auto* filter = new CountingFilter;
  recorder.setInputFilter(filter, true);
  DWFXMLParser parser(recorder);
  PieceStream stream("<a>t</a>", 3);
  parser.parseDocument(stream);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"<a>", "text:t", "</a>"}));
  // Equal counts mean that each read of the document went through the filter and none went round
  // it. Eight bytes in pieces of three need at least three reads.
  EXPECT_EQ(filter->reads, stream.reads);
  EXPECT_GT(stream.reads, 2);
}
