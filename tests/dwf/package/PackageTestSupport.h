// Helpers shared by the package-layer tests: writing through a real DWFXMLSerializer into a
// string, checking a fragment with xmllint once it is wrapped in a root that declares the
// prefixes it uses, reading a document back through the core's DWFXMLParser, and comparing
// exceptions by class, message and function.
#ifndef TESTS_DWF_PACKAGE_PACKAGETESTSUPPORT_H
#define TESTS_DWF_PACKAGE_PACKAGETESTSUPPORT_H

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/Exception.h"
#include "dwfcore/OutputStream.h"
#include "dwfcore/String.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLCallback.h"
#include "dwfcore/XMLParser.h"
#include "dwfcore/XMLSerializer.h"
#include "tests/support/TestSupport.h"

namespace package_test {

inline std::string utf8(const DWFCore::DWFString& text) {
  if (text.empty()) return std::string();
  char* bytes = nullptr;
  const std::size_t length = text.getUTF8(&bytes);
  std::string result(bytes, length);
  delete[] bytes;
  return result;
}

using dwftest::ascii;
using dwftest::StringOutputStream;

// Everything script writes, as UTF-8. The provider is the caller's when ids must continue.
inline std::string render(const std::function<void(DWFCore::DWFXMLSerializer&)>& script,
                          DWFCore::DWFUUID* provider = nullptr) {
  StringOutputStream target;
  DWFCore::DWFUUID own;
  DWFCore::DWFXMLSerializer serializer(provider != nullptr ? *provider : own);
  serializer.attach(target);
  script(serializer);
  serializer.detachOutput();
  return target.bytes;
}

inline std::string run(const std::string& command, int& status) { return dwftest::runCommand(command, &status); }

inline std::string writeTempFile(const std::string& bytes, const char* stem) {
  std::string path = ::testing::TempDir() + stem + "_XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) return std::string();
  const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  close(fd);
  return written ? path : std::string();
}

// The DWF prefixes and the prefix that properties give custom attributes read without one.
inline const std::vector<std::string>& standardPrefixes() {
  static const std::vector<std::string> prefixes = {"dwf", "ePlot", "eModel", "Data", "eCommon", "Signatures",
                                                    "unknown"};
  return prefixes;
}

inline std::string wrap(const std::string& fragment, const std::vector<std::string>& extraPrefixes = {}) {
  std::string root = "<Wrapper";
  std::vector<std::string> prefixes = standardPrefixes();
  prefixes.insert(prefixes.end(), extraPrefixes.begin(), extraPrefixes.end());
  for (const std::string& prefix : prefixes) root += " xmlns:" + prefix + "=\"urn:test:" + prefix + "\"";
  return root + ">" + fragment + "</Wrapper>";
}

// xmllint exits 0 on namespace errors, so its whole output (stderr included) must be empty.
inline ::testing::AssertionResult xmllintAccepts(const std::string& fragment,
                                                 const std::vector<std::string>& extraPrefixes = {}) {
  const std::string document = wrap(fragment, extraPrefixes);
  const std::string path = writeTempFile(document, "xmllint");
  if (path.empty()) return ::testing::AssertionFailure() << "cannot write a temporary file";
  int status = 0;
  const std::string messages = run("xmllint --noout '" + path + "' 2>&1", status);
  unlink(path.c_str());
  if (status == 0 && messages.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "xmllint: " << messages << "\ndocument: " << document;
}

// One start tag as the parser delivered it.
struct ParsedElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  int depth;
};

// Reads a document through the core's parser. onElement sees each start tag with the live
// attribute list, for handing to parseAttributeList.
class ElementCollector : public DWFCore::DWFXMLCallback {
 public:
  std::vector<ParsedElement> elements;
  std::function<void(const char* name, const char** attributes)> onElement;

  void onStartElement(const char* name, const char** attributes) override {
    ParsedElement element{name, {}, _depth++};
    for (const char** pair = attributes; pair != nullptr && pair[0] != nullptr; pair += 2) {
      element.attributes.emplace_back(pair[0], pair[1]);
    }
    elements.push_back(element);
    if (onElement) onElement(name, attributes);
  }
  void onEndElement(const char*) override { --_depth; }
  void onStartNamespace(const char*, const char*) override {}
  void onEndNamespace(const char*) override {}
  void onCharacterData(const char*, int) override {}

 private:
  int _depth = 0;
};

inline void parseDocument(const std::string& document, ElementCollector& collector) {
  DWFCore::DWFBufferInputStream input(document.data(), document.size());
  DWFCore::DWFXMLParser parser(collector);
  parser.parseDocument(input);
}

// Runs action and checks that it throws Exception with the message and function given.
template <class Exception, class Action>
::testing::AssertionResult throwsWith(Action&& action, const std::string& message, const std::string& function) {
  try {
    action();
  } catch (const Exception& e) {
    if (ascii(e.message()) != message) return ::testing::AssertionFailure() << "message: " << ascii(e.message());
    if (std::string(e.function()) != function) return ::testing::AssertionFailure() << "function: " << e.function();
    return ::testing::AssertionSuccess();
  } catch (const DWFCore::DWFException& e) {
    return ::testing::AssertionFailure() << "other exception " << ascii(e.typeName()) << ": " << ascii(e.message());
  }
  return ::testing::AssertionFailure() << "nothing thrown";
}

}  // namespace package_test

#endif
