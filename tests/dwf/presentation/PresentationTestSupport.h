// Helpers shared by the presentation tests: attribute lists over literal texts, objects that
// count how many of their kind are alive (so that a test sees what a container deleted), and
// the ids a container holds, in order, as one text.
#ifndef TESTS_DWF_PRESENTATION_PRESENTATIONTESTSUPPORT_H
#define TESTS_DWF_PRESENTATION_PRESENTATIONTESTSUPPORT_H

#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "dwf/presentation/ContentPresentation.h"
#include "dwf/presentation/ContentPresentationNode.h"
#include "dwf/presentation/ContentPresentationView.h"
#include "dwf/presentation/PropertyReference.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/XMLParser.h"
#include "tests/dwf/package/PackageTestSupport.h"

namespace presentation_test {

using package_test::utf8;

// A null-terminated attribute list over literal texts.
struct Attributes {
  std::vector<const char*> list;
  Attributes(std::initializer_list<const char*> pairs) : list(pairs) { list.push_back(nullptr); }
  const char** get() { return list.data(); }
};

// T with a count of live objects of its kind.
template <class T>
class Counted : public T {
 public:
  static inline int alive = 0;
  template <class... Arguments>
  explicit Counted(Arguments&&... arguments) : T(std::forward<Arguments>(arguments)...) {
    ++alive;
  }
  ~Counted() override { --alive; }
};

typedef Counted<DWFToolkit::DWFContentPresentationNode> CountedNode;
typedef Counted<DWFToolkit::DWFContentPresentationView> CountedView;
typedef Counted<DWFToolkit::DWFContentPresentation> CountedPresentation;
typedef Counted<DWFToolkit::DWFPropertyReference> CountedReference;

// The ids the iterator yields, blank-separated ("-" for an empty id); the iterator is deleted.
template <class T>
std::string idsOf(DWFCore::DWFIterator<T*>* iterator) {
  std::string text;
  for (; iterator->hasCurrent(); iterator->advance()) {
    if (!text.empty()) text += " ";
    const std::string id = utf8(iterator->get()->id());
    text += id.empty() ? "-" : id;
  }
  delete iterator;
  return text;
}

// Parses document into callback, whole (piece 0) or piece bytes per read.
inline void parse(DWFCore::DWFXMLCallback& callback, const std::string& document, std::size_t piece = 0) {
  dwftest::PieceStream stream(document, piece == 0 ? document.size() + 1 : piece);
  DWFCore::DWFXMLParser parser(callback);
  parser.parseDocument(stream);
}

// A package that is a map of entry names to bytes; counts the entries it opens.
class MapPackageReader : public DWFToolkit::DWFPackageReader {
 public:
  MapPackageReader() : DWFToolkit::DWFPackageReader(DWFCore::DWFFile(u"test.dwf"), DWFCore::DWFString()) {}
  std::map<std::string, std::string> entries;
  int opened = 0;

  DWFCore::DWFInputStream* openEntryStream(const DWFCore::DWFString& name, bool) override {
    ++opened;
    auto entry = entries.find(utf8(name));
    if (entry == entries.end()) return nullptr;
    auto* bytes = new unsigned char[entry->second.size() + 1];
    std::memcpy(bytes, entry->second.data(), entry->second.size());
    return new DWFCore::DWFBufferInputStream(bytes, entry->second.size(), true);
  }
  DWFCore::DWFZipFileDescriptor* openArchive() override { return nullptr; }
};

}  // namespace presentation_test

#endif
