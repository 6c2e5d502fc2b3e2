// DWFXMLCallback: the interface of every XML document reader. DWFXMLParser drives it with the
// element and character-data events of one document; names, attribute texts and character data
// arrive as UTF-8, exactly as written (prefixes included, no namespace processing).
#ifndef DWFCORE_XMLCALLBACK_H
#define DWFCORE_XMLCALLBACK_H

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/Core.h"

namespace DWFCore {

class DWFXMLCallback : public virtual DWFCoreMemory {
 public:
  DWFXMLCallback() noexcept : _inputFilter(nullptr), _ownsInputFilter(false) {}
  ~DWFXMLCallback() override {
    if (_ownsInputFilter) delete _inputFilter;
  }

  DWFXMLCallback(const DWFXMLCallback&) = delete;
  DWFXMLCallback& operator=(const DWFXMLCallback&) = delete;

  // attributes: name, value, name, value, ..., ended by a null name.
  virtual void onStartElement(const char* name, const char** attributes) = 0;
  virtual void onEndElement(const char* name) = 0;
  // Part of the reader interface; the parser never calls them (namespace declarations reach
  // readers as ordinary "xmlns" attributes).
  virtual void onStartNamespace(const char* prefix, const char* uri) = 0;
  virtual void onEndNamespace(const char* prefix) = 0;
  // One piece of character data, not zero-terminated; a text may arrive in several pieces.
  virtual void onCharacterData(const char* data, int length) = 0;

  // When a filter is set, the parser reads each document through it: the document stream
  // becomes the filter's chained source (not owned) for the parse. A previously owned filter
  // is deleted.
  void setInputFilter(DWFBufferInputStream* filter, bool ownsFilter) {
    if (_ownsInputFilter && _inputFilter != filter) delete _inputFilter;
    _inputFilter = filter;
    _ownsInputFilter = ownsFilter;
  }
  DWFBufferInputStream* inputFilter() const noexcept { return _inputFilter; }

 private:
  DWFBufferInputStream* _inputFilter;
  bool _ownsInputFilter;
};

}  // namespace DWFCore

#endif
