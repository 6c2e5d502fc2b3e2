// Helpers shared by the OPC tests: reading a stream whole, parsing a document into a reader
// whole or one byte per read, text conversions, and a physical-layer writer that keeps what the
// package writes so that Python's zipfile can pack it.
#ifndef TESTS_DWF_OPC_OPCTESTSUPPORT_H
#define TESTS_DWF_OPC_OPCTESTSUPPORT_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dwf/opc/PhysicalLayerReader.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLCallback.h"
#include "dwfcore/XMLParser.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace opc_test {

using package_test::utf8;

// The rest of the stream, which the caller keeps.
inline std::string readAll(DWFCore::DWFInputStream& stream) {
  return dwftest::readAll<std::string>(stream, 4096);
}

// Takes over a new stream, reads it whole and deletes it.
inline std::string drain(DWFCore::DWFInputStream* stream) {
  std::unique_ptr<DWFCore::DWFInputStream> held(stream);
  if (!held) return "<null stream>";
  return readAll(*held);
}

// The two ways every reader row is run: the document whole, and one byte per read.
inline const std::vector<std::size_t>& pieceSizes() {
  static const std::vector<std::size_t> sizes = {1 << 20, 1};
  return sizes;
}

inline void parse(DWFCore::DWFXMLCallback& reader, const std::string& document, std::size_t piece) {
  dwftest::PieceStream stream(document, piece);
  DWFCore::DWFXMLParser parser(reader);
  parser.parseDocument(stream);
}

// Keeps each part the package writes, in order, as (name, bytes).
class RecordingWriter : public DWFToolkit::OPCPhysicalLayerWriter {
 public:
  std::vector<std::pair<std::string, std::string>> parts;
  void open() override {}
  void write(const DWFCore::DWFString& partName, DWFCore::DWFInputStream* stream) override {
    parts.emplace_back(utf8(partName), readAll(*stream));
  }
  void close() override {}
};

}  // namespace opc_test

#endif
