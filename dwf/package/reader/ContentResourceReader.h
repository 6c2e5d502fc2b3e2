// DWFContentResourceReader: the XML callback that reads a section content resource document,
// the list of instances that place a package's content elements on the graphics nodes of one
// section. Each "Instance" becomes a DWFInstance handed, with the id of the element it renders
// and the object ID of the resource being read, to the overridable provideInstance; the class
// that keeps the instances (the content) derives from the reader and overrides it. Readers can
// be chained: each hands every item first to the reader chained behind it and then provides
// what that reader returns.
//
// The document (element names are compared after "dwf:" is removed, attribute names whole):
//   depth 0   SectionContent (or ContentResource), with "version" (the first one is provided);
//             another root only stops the version from being provided
//   depth 1   Instances (its end calls onEndInstances), or any other element
//   depth 2   Instance, in any depth-1 element: "id", "renderableRef", "node", "visible",
//             "transparent", "geometricVariation"; any other element is passed over
//   deeper    passed over
//
// The resource object ID must be set before each document: the end of a document clears it.
// Ownership: the instance being read is the reader's until it is handed over, so an exception
// that ends a parse half way loses nothing.
#ifndef DWF_PACKAGE_READER_CONTENTRESOURCEREADER_H
#define DWF_PACKAGE_READER_CONTENTRESOURCEREADER_H

#include <cstdint>
#include <memory>

#include "dwf/package/Instance.h"
#include "dwf/package/XMLElementBuilder.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLCallback.h"

namespace DWFToolkit {

class DWFContentResourceReader : public DWFCore::DWFXMLCallback {
 public:
  // Which parts of a document are read; the instances are always read.
  enum teProviderType : int32_t {
    eProvideNone = 0x00,
    eProvideVersion = 0x01,
    // The root's attributes are looked at only when one of these bits is set.
    eProvideAttributes = 0x0F,
    eProvideAll = 0xFF,
  };

  explicit DWFContentResourceReader(int32_t providerFlags = eProvideAll);
  // Frees the instance a failed parse left pending. The chained reader is not touched.
  ~DWFContentResourceReader() override;

  void setProviderFlags(int32_t providerFlags) noexcept { _providerFlags = providerFlags; }
  int32_t getProviderFlags() const noexcept { return _providerFlags; }
  // Sets the object ID in this reader and in every reader down the chain.
  void setResourceObjectID(const DWFCore::DWFString& objectID);
  const DWFCore::DWFString& getResourceObjectID() const noexcept { return _resourceObjectID; }
  // Chains reader behind this one (null removes it); it and every reader behind it take this
  // reader's resource object ID. The chained reader stays the caller's and stays chained across
  // documents. A reader whose chain leads back to this one is refused with
  // DWFInvalidArgumentException, since every walk down the chain would then go round forever.
  void setChainedReader(DWFContentResourceReader* reader);
  DWFContentResourceReader* getChainedReader() const noexcept { return _chainedReader; }
  // The builder that makes the instances; it stays the caller's and must outlive the reading.
  // Null returns to the reader's own builder.
  void setElementBuilder(DWFXMLElementBuilder* builder) noexcept;

  // After a failed parse: frees the pending instance and returns to the state the end of a
  // document leaves (provider flags eProvideAll, no renderable reference, no resource object
  // ID), so that the next document is read from its start.
  void discardPendingDocument() noexcept;

  void onStartElement(const char* name, const char** attributes) override;
  void onEndElement(const char* name) override;
  void onStartNamespace(const char* prefix, const char* uri) override;
  void onEndNamespace(const char* prefix) override;
  void onCharacterData(const char* data, int length) override;

  // The delivery protocol. When a reader is chained, its operation is called first and what it
  // returns is what this reader's own operation receives.
  //
  // provideVersion: the root's first "version", UTF-8; returns the version to pass on.
  virtual const char* provideVersion(const char* version);
  // Takes the instance (null included, when a chained reader dropped it) and returns the
  // instance to hand on, ownership with it, or null; the reader frees what its own operation
  // returns, so a receiver that keeps the instance returns null. renderableReference: the
  // element's first "renderableRef", empty when it has none. Here the instance is handed on.
  virtual std::unique_ptr<DWFInstance> provideInstance(std::unique_ptr<DWFInstance> instance,
                                                       const DWFCore::DWFString& renderableReference,
                                                       const DWFCore::DWFString& resourceObjectID);
  // At the end of an "Instances" element.
  virtual void onEndInstances();

 private:
  void startRoot(const char* localName, const char** attributes);
  void startInstance(const char** attributes);
  // Hands the instance through the chained reader to provideInstance; without a resource
  // object ID it throws, and the instance is freed.
  void _provideInstance(std::unique_ptr<DWFInstance> instance);
  void resetDocument() noexcept;

  // Open elements; 0 before the root.
  uint32_t _depth;
  DWFXMLElementBuilder _ownBuilder;
  DWFXMLElementBuilder* _builder;
  int32_t _providerFlags;
  // The instance whose element is open; null between instances.
  std::unique_ptr<DWFInstance> _currentInstance;
  DWFContentResourceReader* _chainedReader;
  DWFCore::DWFString _renderableReference;
  DWFCore::DWFString _resourceObjectID;
};

}  // namespace DWFToolkit

#endif
