// Helpers shared by the content element tests: attribute lists over literal texts, what an
// element writes in a given form, and the property and set iterators turned into texts.
#ifndef TESTS_DWF_PACKAGE_CONTENTTESTSUPPORT_H
#define TESTS_DWF_PACKAGE_CONTENTTESTSUPPORT_H

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "dwf/package/PropertySet.h"
#include "tests/dwf/package/PackageTestSupport.h"

namespace content_test {

using package_test::utf8;

// A null-terminated attribute list over literal texts; Expat refuses duplicate names, so lists
// that repeat one are made by hand.
struct Attributes {
  std::vector<const char*> list;
  Attributes(std::initializer_list<const char*> pairs) : list(pairs) { list.push_back(nullptr); }
  explicit Attributes(const std::vector<const char*>& pairs) : list(pairs) { list.push_back(nullptr); }
  const char** get() { return list.data(); }
};

// Reads document through the core's parser, piece bytes per read of the stream (0: all at once).
inline void parseInPieces(const std::string& document, package_test::ElementCollector& collector,
                          std::size_t piece) {
  dwftest::PieceStream stream(document, piece == 0 ? document.size() + 1 : piece);
  DWFCore::DWFXMLParser parser(collector);
  parser.parseDocument(stream);
}

// What the serializable face of an element (or anything with one) writes with flags.
template <class Serializable>
std::string written(Serializable& serializable, uint32_t flags, DWFCore::DWFUUID* provider = nullptr) {
  return package_test::render(
      [&](DWFCore::DWFXMLSerializer& serializer) { serializable.serializeXML(serializer, flags); }, provider);
}

// "category/name=value" of each property an iterator yields; "(null)" for a null iterator.
inline std::vector<std::string> listed(DWFToolkit::DWFPropertySet::tPropertyIterator* iterator) {
  std::unique_ptr<DWFToolkit::DWFPropertySet::tPropertyIterator> walk(iterator);
  if (!walk) return {"(null)"};
  std::vector<std::string> entries;
  for (; walk->hasCurrent(); walk->advance()) {
    DWFToolkit::DWFProperty* property = walk->get();
    entries.push_back(utf8(property->getCategory()) + "/" + utf8(property->getName()) + "=" +
                      utf8(property->getValue()));
  }
  return entries;
}

// The labels of the sets an iterator yields; "(null)" for a null iterator.
inline std::vector<std::string> labels(DWFToolkit::DWFPropertySet::tPropertySetIterator* iterator) {
  std::unique_ptr<DWFToolkit::DWFPropertySet::tPropertySetIterator> walk(iterator);
  if (!walk) return {"(null)"};
  std::vector<std::string> entries;
  for (; walk->hasCurrent(); walk->advance()) entries.push_back(utf8(walk->get()->getLabel()));
  return entries;
}

// What script wrote before it threw Exception, which must carry message and function.
template <class Exception>
std::string writtenBeforeThrow(const std::function<void(DWFCore::DWFXMLSerializer&)>& script,
                               const std::string& message, const std::string& function) {
  package_test::StringOutputStream target;
  DWFCore::DWFUUID provider;
  DWFCore::DWFXMLSerializer serializer(provider);
  serializer.attach(target);
  EXPECT_TRUE(package_test::throwsWith<Exception>([&] { script(serializer); }, message, function));
  serializer.detachOutput();
  return target.bytes;
}

inline std::string found(DWFToolkit::DWFProperty* property) {
  return property != nullptr ? utf8(property->getValue()) : "(none)";
}

// "kind:ids" of each unresolved entry, in order.
inline std::vector<std::string> entries(const DWFCore::DWFXMLBuildable::tUnresolvedList& unresolved) {
  std::vector<std::string> texts;
  for (const auto& entry : unresolved) texts.push_back(std::to_string(entry.kind) + ":" + utf8(entry.ids));
  return texts;
}

}  // namespace content_test

#endif
