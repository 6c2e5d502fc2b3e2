// Fuzz target for the DWF XML readers. The first byte chooses the reader, the rest is the
// document: an object definition document read by DWFObjectDefinition, a content document read
// by DWFContentReader (with a filter) and loaded into a DWFContent (which then also reads it as
// a section content document and is written in its three forms, its content document read
// again), a section content document read by a chain of two
// DWFContentResourceReaders, or any document whose
// elements are built through the element builder by their names (resources, coordinate systems,
// bookmarks, descriptors, properties, property sets, defined objects, relationships, content
// classes, features, entities and groups) and written back in a form the first byte picks; from
// 0x80 on, the OPC and DWFx documents (relationships, core properties, document sequence, DWFx
// properties), read and written back (from 0xA0 to 0xBF instead a presentations document, read
// into a presentation document, written, and the written text read and written again, which must
// give it back unchanged but for its masks); from 0xC0 on, a section descriptor read by one of the
// five descriptor readers through a subclass that records each provided object; from 0xF0 on, a
// manifest read by DWFManifest or a descriptor read by a typed section, each written back. Each
// document is
// read twice, whole and one byte per read, and both must give the same items (or the same
// exception class); nothing may leak or crash.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "dwf/opc/CoreProperties.h"
#include "dwf/opc/DWFDocumentSequence.h"
#include "dwf/opc/DWFProperties.h"
#include "dwf/opc/RelationshipContainer.h"
#include "dwf/package/Bookmark.h"
#include "dwf/package/ContentManager.h"
#include "dwf/package/DataSection.h"
#include "dwf/package/EModelSection.h"
#include "dwf/package/EPlotSection.h"
#include "dwf/package/GlobalSection.h"
#include "dwf/package/Manifest.h"
#include "dwf/package/SignatureSection.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwf/package/Class.h"
#include "dwf/package/Content.h"
#include "dwf/package/CoordinateSystem.h"
#include "dwf/package/DataSectionDescriptorReader.h"
#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/Dependency.h"
#include "dwf/package/EModelSectionDescriptorReader.h"
#include "dwf/package/EPlotSectionDescriptorReader.h"
#include "dwf/package/Entity.h"
#include "dwf/package/Feature.h"
#include "dwf/package/FontResource.h"
#include "dwf/package/GlobalSectionDescriptorReader.h"
#include "dwf/package/GraphicResource.h"
#include "dwf/package/Group.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/Interface.h"
#include "dwf/package/ObjectDefinition.h"
#include "dwf/package/Paper.h"
#include "dwf/package/Property.h"
#include "dwf/package/PropertySet.h"
#include "dwf/package/Resource.h"
#include "dwf/package/ResourceRelationship.h"
#include "dwf/package/SignatureResource.h"
#include "dwf/package/SignatureSectionDescriptorReader.h"
#include "dwf/package/Source.h"
#include "dwf/package/Units.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwf/package/XMLElementBuilder.h"
#include "dwf/package/XMLSerializable.h"
#include "dwf/package/reader/ContentReader.h"
#include "dwf/package/reader/ContentResourceReader.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwf/presentation/ContentPresentationDocument.h"
#include "dwfcore/Exception.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/OutputStream.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLCallback.h"
#include "dwfcore/XMLParser.h"
#include "dwfcore/XMLSerializer.h"

using namespace DWFToolkit;

namespace {

// Hands out the document at most piece bytes per read.
class PieceStream : public DWFCore::DWFInputStream {
 public:
  PieceStream(const uint8_t* data, std::size_t size, std::size_t piece) : _data(data), _size(size), _piece(piece) {}
  uint64_t available() override { return _size - _at; }
  uint64_t read(void* buffer, uint64_t wanted) override {
    std::size_t count = _size - _at;
    if (count > _piece) count = _piece;
    if (count > wanted) count = static_cast<std::size_t>(wanted);
    std::memcpy(buffer, _data + _at, count);
    _at += count;
    return count;
  }
  uint32_t seek(int, int32_t) override { return 0; }

 private:
  const uint8_t* _data;
  std::size_t _size;
  std::size_t _piece;
  std::size_t _at = 0;
};

class StringSink : public DWFCore::DWFOutputStream {
 public:
  std::string bytes;
  void flush() override {}
  uint64_t write(const void* data, uint64_t count) override {
    bytes.append(static_cast<const char*>(data), static_cast<std::size_t>(count));
    return count;
  }
};

std::string utf8(const DWFCore::DWFString& text) {
  if (text.empty()) return std::string();
  char* bytes = nullptr;
  const std::size_t length = text.getUTF8(&bytes);
  std::string result(bytes, length);
  delete[] bytes;
  return result;
}

// Writes what one serializable element makes of flags; ids come from a fixed provider, so both
// reads write the same text.
std::string writtenForm(DWFXMLSerializable& element, DWFCore::DWFUUID& ids, uint32_t flags) {
  StringSink sink;
  DWFCore::DWFXMLSerializer serializer(ids);
  serializer.attach(sink);
  element.serializeXML(serializer, flags);
  serializer.detachOutput();
  return sink.bytes;
}

// Builds every element it meets by its name and records what each writes.
class BuildingCallback : public DWFCore::DWFXMLCallback {
 public:
  // ids: where generated ids start; each read takes a copy, so both reads generate the same ones.
  BuildingCallback(uint32_t flags, const DWFCore::DWFUUID& ids) : _flags(flags), _ids(ids) {}
  std::string record;

  void onStartElement(const char* name, const char** attributes) override {
    const char* local = DWFXMLAttributeReader::LocalName(name, ~0u);
    record += local;
    record += ' ';
    std::unique_ptr<DWFXMLSerializable> element = build(local, attributes);
    if (element) record += writtenForm(*element, _ids, _flags);
    record += '\n';
  }
  void onEndElement(const char*) override {}
  void onStartNamespace(const char*, const char*) override {}
  void onEndNamespace(const char*) override {}
  void onCharacterData(const char*, int) override {}

 private:
  std::unique_ptr<DWFXMLSerializable> build(const char* local, const char** attributes) {
    DWFXMLElementBuilder::tUnresolvedList unresolved;
    const auto is = [local](const char* name) { return std::strcmp(local, name) == 0; };
    if (is("Resource")) return std::unique_ptr<DWFXMLSerializable>(_builder.buildResource(attributes, nullptr));
    if (is("FontResource")) return std::unique_ptr<DWFXMLSerializable>(_builder.buildFontResource(attributes, nullptr));
    if (is("ImageResource"))
      return std::unique_ptr<DWFXMLSerializable>(_builder.buildImageResource(attributes, nullptr));
    if (is("GraphicResource"))
      return std::unique_ptr<DWFXMLSerializable>(_builder.buildGraphicResource(attributes, nullptr));
    if (is("SignatureResource"))
      return std::unique_ptr<DWFXMLSerializable>(_builder.buildSignatureResource(attributes, nullptr));
    if (is("Bookmark")) return std::unique_ptr<DWFXMLSerializable>(_builder.buildBookmark(attributes));
    if (is("Object")) return std::unique_ptr<DWFXMLSerializable>(_builder.buildDefinedObject(attributes));
    // Instances are read by the object definition path: one read without an id is named from
    // a process-wide count, which differs between the two reads.
    if (is("Instance")) {
      delete _builder.buildDefinedObjectInstance(attributes, 1);
      return nullptr;
    }
    if (is("Interface")) return std::unique_ptr<DWFXMLSerializable>(_builder.buildInterface(attributes));
    if (is("Paper")) return std::unique_ptr<DWFXMLSerializable>(_builder.buildPaper(attributes));
    if (is("Property")) return std::unique_ptr<DWFXMLSerializable>(_builder.buildProperty(attributes));
    if (is("Source")) return std::unique_ptr<DWFXMLSerializable>(_builder.buildSource(attributes));
    if (is("Units")) return std::unique_ptr<DWFXMLSerializable>(_builder.buildUnits(attributes));
    if (is("Properties") || is("PropertySet")) {
      // A set writes itself through its container face; it is written here and freed at once.
      std::unique_ptr<DWFPropertySet> set(_builder.buildPropertySet(attributes, unresolved));
      record += writtenForm(set->getSerializable(), _ids, _flags);
      for (const auto& entry : unresolved) record += " [" + std::to_string(entry.kind) + "]";
      return nullptr;
    }
    // The content elements write themselves through their container face; their references
    // stay unresolved and are recorded as read.
    std::unique_ptr<DWFContentElement> content;
    if (is("Class")) content.reset(_builder.buildClass(attributes, unresolved));
    if (is("Feature")) content.reset(_builder.buildFeature(attributes, unresolved));
    if (is("Entity")) content.reset(_builder.buildEntity(attributes, unresolved));
    if (is("Group")) content.reset(_builder.buildGroup(attributes, unresolved));
    if (content) {
      record += writtenForm(content->getSerializable(), _ids, _flags);
      for (const auto& entry : unresolved) record += " [" + std::to_string(entry.kind) + "]";
      return nullptr;
    }
    if (is("CoordinateSystem")) return std::unique_ptr<DWFXMLSerializable>(_builder.buildCoordinateSystem(attributes));
    if (is("Relationship")) {
      delete _builder.buildResourceRelationship(attributes);
      return nullptr;
    }
    if (is("Dependency")) delete _builder.buildDependency(attributes);
    return nullptr;
  }

  uint32_t _flags;
  DWFXMLElementBuilder _builder;
  DWFCore::DWFUUID _ids;
};

// What a read gave: the record of the items, or the class of the exception that ended it.
template <class Read>
std::string outcome(Read&& read) {
  try {
    return read();
  } catch (const DWFCore::DWFException& e) {
    return std::string("exception ") + typeid(e).name();
  }
}

std::string readObjectDefinition(const uint8_t* data, std::size_t size, std::size_t piece,
                                 const DWFCore::DWFUUID& firstIds) {
  return outcome([&] {
    DWFObjectDefinition definition(nullptr);
    PieceStream stream(data, size, piece);
    DWFCore::DWFXMLParser parser(definition);
    parser.parseDocument(stream);
    std::string record = std::to_string(definition.version()) + " sets " +
                         std::to_string(definition.propertySetCount()) + " objects " +
                         std::to_string(definition.objectCount()) + " instances " +
                         std::to_string(definition.instanceCount()) + "\n";
    DWFCore::DWFUUID ids(firstIds);
    std::unique_ptr<tDefinedObjectMap::Iterator> objects(definition.getObjects());
    for (; objects->hasCurrent(); objects->advance())
      record += writtenForm(*objects->get(), ids, eObjectDefinitionDocument);
    std::unique_ptr<tDefinedObjectInstanceMap::Iterator> instances(definition.getInstances());
    // An instance read without an id gets a new one from a process-wide count, so each read
    // names it differently: instances are compared by what they were read with.
    for (; instances->hasCurrent(); instances->advance()) {
      const DWFDefinedObjectInstance& instance = *instances->get();
      record += "instance " + std::to_string(instance.sequence()) + " " + utf8(instance.objectID()) + " " +
                utf8(instance.nodes()) + " " + std::to_string(instance.childIDs().size()) + "\n";
    }
    return record;
  });
}

std::string readElements(const uint8_t* data, std::size_t size, std::size_t piece, uint32_t flags,
                         const DWFCore::DWFUUID& firstIds) {
  return outcome([&] {
    BuildingCallback callback(flags, firstIds);
    PieceStream stream(data, size, piece);
    DWFCore::DWFXMLParser parser(callback);
    parser.parseDocument(stream);
    return callback.record;
  });
}

// The whole document an XML part writes, from memory.
std::string writtenPart(OPCXMLPart& part) {
  part.setUseTempFile(false);
  std::unique_ptr<DWFCore::DWFInputStream> stream(part.getInputStream());
  std::string bytes;
  char block[4096];
  for (uint64_t got; (got = stream->read(block, sizeof block)) > 0;) bytes.append(block, std::size_t(got));
  return bytes;
}

// The OPC and DWFx readers, chosen by kind. Relationships are recorded by their fields, since
// the ids made when writing differ from run to run.
std::string readOPCDocument(const uint8_t* data, std::size_t size, std::size_t piece, uint8_t kind) {
  return outcome([&] {
    PieceStream stream(data, size, piece);
    std::string record;
    switch (kind % 4) {
      case 0: {
        OPCRelationshipContainer container;
        container.loadRelationships(&stream);
        std::unique_ptr<OPCRelationshipContainer::tIterator> all(container.relationships());
        for (; all && all->hasCurrent(); all->advance()) {
          OPCRelationship* relationship = all->get();
          record += utf8(relationship->targetUri()) + " " + std::to_string(relationship->targetMode()) + " " +
                    utf8(relationship->id()) + " " + utf8(relationship->type()) + "\n";
        }
        delete container.getInputStream();
        break;
      }
      case 1: {
        OPCCoreProperties part;
        DWFCore::DWFXMLParser parser(part);
        parser.parseDocument(stream);
        record = writtenPart(part);
        break;
      }
      case 2: {
        DWFXDWFDocumentSequence sequence;
        DWFCore::DWFXMLParser parser(sequence);
        parser.parseDocument(stream);
        std::unique_ptr<DWFXDWFDocumentSequence::tReferenceIterator> references(sequence.manifestReferences());
        for (; references->hasCurrent(); references->advance()) record += utf8(references->get()) + "\n";
        record += writtenPart(sequence);
        break;
      }
      default: {
        DWFXDWFProperties properties;
        DWFCore::DWFXMLParser parser(properties);
        parser.parseDocument(stream);
        record = writtenPart(properties);
        break;
      }
    }
    return record;
  });
}

// Descriptor readers that record each provided value and object, and keep nothing: what each
// provide operation returns is freed by the reader. Objects are recorded by what they were read
// with (written forms would name unnamed property sets with ids that differ between reads).
std::string described(DWFPropertyContainer& container) {
  std::string text;
  std::unique_ptr<DWFPropertyContainer::tOrderedIterator> properties(container.getPropertiesInWriteOrder());
  for (; properties && properties->hasCurrent(); properties->advance()) {
    text += " " + utf8(properties->get()->getName()) + "=" + utf8(properties->get()->getValue());
  }
  return text;
}
std::string described(DWFProperty& property) { return utf8(property.getName()) + "=" + utf8(property.getValue()); }
std::string described(DWFPaper& paper) { return std::to_string(paper.width()) + " " + std::to_string(paper.color()); }
std::string described(DWFUnits& units) { return utf8(units.type()); }
std::string described(DWFBookmark& bookmark) {
  // Without recursion: a hostile tree is as deep as its document.
  std::string text;
  std::vector<const DWFBookmark*> pending{&bookmark};
  while (!pending.empty()) {
    const DWFBookmark* next = pending.back();
    pending.pop_back();
    text += utf8(next->name()) + "/" + std::to_string(next->getChildBookmarks().size()) + " ";
    for (const DWFBookmark* child : next->getChildBookmarks()) pending.push_back(child);
  }
  return text;
}
std::string described(DWFResource& resource) {
  std::string text =
      utf8(resource.href()) + " " + utf8(resource.role()) + described(static_cast<DWFPropertyContainer&>(resource));
  for (std::size_t i = 0; i < resource.relationships().size(); ++i) {
    text += " rel " + utf8(resource.relationships()[i]->resourceID());
  }
  if (auto* graphic = dynamic_cast<DWFGraphicResource*>(&resource)) {
    std::unique_ptr<DWFGraphicResource::tCoordinateSystemIterator> systems(graphic->coordinateSystems());
    for (; systems->hasCurrent(); systems->advance())
      text += " cs " + utf8(systems->get()->name()) + described(*systems->get());
  }
  return text;
}

struct DescriptorRecord {
  std::string text;
  void value(const char* what, const std::string& value) { text += std::string(what) + " " + value + "\n"; }
  template <class T>
  std::unique_ptr<T> object(const char* what, std::unique_ptr<T> item) {
    text += what;
    if (item) text += " " + described(*item);
    text += "\n";
    return item;
  }
};

#define DESCRIPTOR_FUZZ_VALUES                         \
  DescriptorRecord record;                             \
  const char* provideName(const char* name) override { \
    record.value("name", name);                        \
    return name;                                       \
  }                                                    \
  double provideVersion(double version) override {     \
    record.value("version", std::to_string(version));  \
    return version;                                    \
  }
#define DESCRIPTOR_FUZZ_OBJECTID                         \
  const char* provideObjectID(const char* id) override { \
    record.value("objectId", id);                        \
    return id;                                           \
  }
#define DESCRIPTOR_FUZZ_PLOTORDER                     \
  double providePlotOrder(double order) override {    \
    record.value("plotOrder", std::to_string(order)); \
    return order;                                     \
  }
#define DESCRIPTOR_FUZZ_OBJECT(Kind, what)                                   \
  std::unique_ptr<Kind> provide##what(std::unique_ptr<Kind> item) override { \
    return record.object(#what, std::move(item));                            \
  }

// What the ePlot and eModel readers provide besides their own values.
#define DESCRIPTOR_FUZZ_SHEET_OBJECTS                                \
  DESCRIPTOR_FUZZ_OBJECT(DWFProperty, Property)                      \
  DESCRIPTOR_FUZZ_OBJECT(DWFResource, Resource)                      \
  DESCRIPTOR_FUZZ_OBJECT(DWFFontResource, FontResource)              \
  DESCRIPTOR_FUZZ_OBJECT(DWFGraphicResource, GraphicResource)        \
  DESCRIPTOR_FUZZ_OBJECT(DWFImageResource, ImageResource)            \
  DESCRIPTOR_FUZZ_OBJECT(DWFResource, ContentPresentationResource)

struct GlobalDescriptor : DWFGlobalSectionDescriptorReader {
  GlobalDescriptor() : DWFGlobalSectionDescriptorReader(nullptr) {}
  DESCRIPTOR_FUZZ_VALUES
  DESCRIPTOR_FUZZ_OBJECT(DWFProperty, Property)
  DESCRIPTOR_FUZZ_OBJECT(DWFResource, Resource)
  DESCRIPTOR_FUZZ_OBJECT(DWFFontResource, FontResource)
  DESCRIPTOR_FUZZ_OBJECT(DWFGraphicResource, GraphicResource)
  DESCRIPTOR_FUZZ_OBJECT(DWFImageResource, ImageResource)
  DESCRIPTOR_FUZZ_OBJECT(DWFBookmark, Bookmark)
};
struct EPlotDescriptor : DWFEPlotSectionDescriptorReader {
  EPlotDescriptor() : DWFEPlotSectionDescriptorReader(nullptr) {}
  DESCRIPTOR_FUZZ_VALUES
  DESCRIPTOR_FUZZ_OBJECTID
  DESCRIPTOR_FUZZ_PLOTORDER
  uint32_t provideColor(uint32_t color) override {
    record.value("color", std::to_string(color));
    return color;
  }
  DESCRIPTOR_FUZZ_OBJECT(DWFPaper, Paper)
  DESCRIPTOR_FUZZ_SHEET_OBJECTS
};
struct EModelDescriptor : DWFEModelSectionDescriptorReader {
  EModelDescriptor() : DWFEModelSectionDescriptorReader(nullptr) {}
  DESCRIPTOR_FUZZ_VALUES
  DESCRIPTOR_FUZZ_PLOTORDER
  DESCRIPTOR_FUZZ_OBJECT(DWFUnits, Units)
  DESCRIPTOR_FUZZ_SHEET_OBJECTS
};
struct DataDescriptor : DWFDataSectionDescriptorReader {
  DataDescriptor() : DWFDataSectionDescriptorReader(nullptr) {}
  DESCRIPTOR_FUZZ_VALUES
  DESCRIPTOR_FUZZ_OBJECTID
  DESCRIPTOR_FUZZ_PLOTORDER
  DESCRIPTOR_FUZZ_OBJECT(DWFProperty, Property)
  DESCRIPTOR_FUZZ_OBJECT(DWFResource, Resource)
  DESCRIPTOR_FUZZ_OBJECT(DWFFontResource, FontResource)
  DESCRIPTOR_FUZZ_OBJECT(DWFImageResource, ImageResource)
  DESCRIPTOR_FUZZ_OBJECT(DWFResource, ContentPresentationResource)
};
struct SignatureDescriptor : DWFSignatureSectionDescriptorReader {
  SignatureDescriptor() : DWFSignatureSectionDescriptorReader(nullptr) {}
  DESCRIPTOR_FUZZ_VALUES
  DESCRIPTOR_FUZZ_OBJECTID
  DESCRIPTOR_FUZZ_OBJECT(DWFProperty, Property)
  DESCRIPTOR_FUZZ_OBJECT(DWFResource, Resource)
  DESCRIPTOR_FUZZ_OBJECT(DWFSignatureResource, SignatureResource)
};
#undef DESCRIPTOR_FUZZ_VALUES
#undef DESCRIPTOR_FUZZ_OBJECTID
#undef DESCRIPTOR_FUZZ_PLOTORDER
#undef DESCRIPTOR_FUZZ_OBJECT
#undef DESCRIPTOR_FUZZ_SHEET_OBJECTS

template <class Reader>
std::string readDescriptorAs(const uint8_t* data, std::size_t size, std::size_t piece) {
  Reader reader;
  std::string result = outcome([&] {
    PieceStream stream(data, size, piece);
    DWFCore::DWFXMLParser parser(reader);
    parser.parseDocument(stream);
    return std::string();
  });
  // A failed parse leaves its pending items to the reader, which frees them with itself.
  return reader.record.text + result;
}

std::string readDescriptor(uint8_t choice, const uint8_t* data, std::size_t size, std::size_t piece) {
  switch (choice % 5) {
    case 0:
      return readDescriptorAs<GlobalDescriptor>(data, size, piece);
    case 1:
      return readDescriptorAs<EPlotDescriptor>(data, size, piece);
    case 2:
      return readDescriptorAs<EModelDescriptor>(data, size, piece);
    case 3:
      return readDescriptorAs<DataDescriptor>(data, size, piece);
    default:
      return readDescriptorAs<SignatureDescriptor>(data, size, piece);
  }
}

// Records every call of the content reader: the element's class, id, references and property
// count. As a filter it drops the elements whose id begins with "d", so that the reader's own
// operations also receive null.
class ContentRecorder : public DWFContentReader {
 public:
  explicit ContentRecorder(bool dropping) : _dropping(dropping) {}
  std::string record;

  const char* provideVersion(const char* version) override {
    record += std::string("version ") + version + "\n";
    return version;
  }
  std::unique_ptr<DWFClass> provideClass(std::unique_ptr<DWFClass> e, tUnresolvedList& u) override {
    return pass("class", std::move(e), u);
  }
  std::unique_ptr<DWFFeature> provideFeature(std::unique_ptr<DWFFeature> e, tUnresolvedList& u) override {
    return pass("feature", std::move(e), u);
  }
  std::unique_ptr<DWFEntity> provideEntity(std::unique_ptr<DWFEntity> e, tUnresolvedList& u) override {
    return pass("entity", std::move(e), u);
  }
  std::unique_ptr<DWFObject> provideObject(std::unique_ptr<DWFObject> e, tUnresolvedList& u) override {
    return pass("object", std::move(e), u);
  }
  std::unique_ptr<DWFGroup> provideGroup(std::unique_ptr<DWFGroup> e, tUnresolvedList& u) override {
    return pass("group", std::move(e), u);
  }
  std::unique_ptr<DWFPropertySet> provideSharedProperty(std::unique_ptr<DWFPropertySet> e,
                                                        tUnresolvedList& u) override {
    return pass("shared", std::move(e), u);
  }
  std::unique_ptr<DWFObject> provideChildObject(std::unique_ptr<DWFObject> e, DWFObject* parent,
                                                tUnresolvedList& u) override {
    record += "child of " + (parent != nullptr ? utf8(parent->id()) : std::string("(null)")) + " ";
    return pass("", std::move(e), u);
  }
  std::unique_ptr<DWFPropertySet> providePropertySet(std::unique_ptr<DWFPropertySet> e, DWFPropertyContainer* owner,
                                                     tUnresolvedList& u) override {
    record += "set of " + utf8(owner->id()) + " ";
    return pass("", std::move(e), u);
  }
  void onEndClasses() override { record += "end classes\n"; }
  void onEndFeatures() override { record += "end features\n"; }
  void onEndEntities() override { record += "end entities\n"; }
  void onEndObjects() override { record += "end objects\n"; }
  void onEndGroups() override { record += "end groups\n"; }
  void onEndDocument() override { record += "end\n"; }

 private:
  template <class Element>
  std::unique_ptr<Element> pass(const char* kind, std::unique_ptr<Element> element, tUnresolvedList& unresolved) {
    record += kind;
    if (!element) {
      record += " (null)\n";
      return element;
    }
    const std::string id = utf8(element->id());
    record += " " + id + " " + std::to_string(element->propertyCount());
    for (const auto& entry : unresolved) record += " [" + std::to_string(entry.kind) + ":" + utf8(entry.ids) + "]";
    record += "\n";
    if (_dropping && !id.empty() && id[0] == 'd') return nullptr;
    return element;
  }

  bool _dropping;
};

// A package whose every entry is the input, handed out piece bytes per read.
class InputPackageReader : public DWFPackageReader {
 public:
  InputPackageReader(const uint8_t* data, std::size_t size, std::size_t piece)
      : DWFPackageReader(DWFCore::DWFFile(DWFCore::DWFString(u"input")), DWFCore::DWFString()),
        _data(data),
        _size(size),
        _piece(piece) {}
  DWFCore::DWFInputStream* openEntryStream(const DWFCore::DWFString&, bool) override {
    return new PieceStream(_data, _size, _piece);
  }
  DWFCore::DWFZipFileDescriptor* openArchive() override { return nullptr; }

 private:
  const uint8_t* _data;
  std::size_t _size;
  std::size_t _piece;
};

// The content written in its three forms. The content document, unless an object without
// entity ended the write, is loaded into a fresh content, and must be XML that parses again
// (the parser's errors are DWFIOException; the content's own refusals may happen).
// "entityRefs" and the instances follow addresses, so of the document and the instances only
// the sizes are recorded (ids come from a fixed provider, so both reads write the same ones).
std::string writeContent(DWFContent& content) {
  DWFCore::DWFUUID ids;
  ids.uuid(true);
  std::string record = "manifest " + writtenForm(content, ids, eManifestForm) + "\n";
  content.setSerializedResourceID(u"resource");
  record += "instances " + std::to_string(writtenForm(content, ids, eSectionContentDocument).size()) + "\n";
  content.setSerializedResourceID(DWFCore::DWFString());
  std::string document;
  try {
    document = writtenForm(content, ids, eContentDocument);
  } catch (const DWFCore::DWFNullPointerException&) {
    return record + "object without entity\n";
  }
  record += "document " + std::to_string(document.size()) + "\n";
  InputPackageReader package(reinterpret_cast<const uint8_t*>(document.data()), document.size(), document.size() + 1);
  DWFContent again(&package, u"again");
  try {
    again.load();
  } catch (const DWFCore::DWFIOException&) {
    __builtin_trap();
  } catch (const DWFCore::DWFException& e) {
    return record + "loaded again: exception " + typeid(e).name() + "\n";
  }
  return record + "loaded again " + std::to_string(again.objects().count()) + "\n";
}

// The input loaded into a content, then read into it again as a section content document: the
// number of entries of each map (and of the resource's instances) after each step.
std::string loadContent(const uint8_t* data, std::size_t size, std::size_t piece) {
  InputPackageReader package(data, size, piece);
  DWFContent content(&package, u"fuzz");
  const auto counts = [&content] {
    return std::to_string(content.classes().count()) + " " + std::to_string(content.features().count()) + " " +
           std::to_string(content.entities().count()) + " " + std::to_string(content.objects().count()) + " " +
           std::to_string(content.groups().count()) + " " + std::to_string(content.sharedPropertySets().count()) +
           " " + std::to_string(content.instances().count()) + " " + utf8(content.version()) + "\n";
  };
  std::string record = outcome([&] {
    content.load();
    return std::string("loaded ");
  });
  record += counts();
  record += outcome([&] {
    DWFContentResourceReader& resources = content;
    resources.setResourceObjectID(u"resource");
    std::unique_ptr<DWFCore::DWFInputStream> stream(package.openEntryStream(u"", false));
    DWFCore::DWFXMLParser parser(resources);
    parser.parseDocument(*stream);
    return std::string("instances ");
  });
  static_cast<DWFContentResourceReader&>(content).discardPendingDocument();
  return record + counts() + writeContent(content);
}

std::string readContent(const uint8_t* data, std::size_t size, std::size_t piece) {
  ContentRecorder filter(true);
  ContentRecorder reader(false);
  const std::string record = outcome([&] {
    reader.setFilter(&filter);
    PieceStream stream(data, size, piece);
    DWFCore::DWFXMLParser parser(reader);
    parser.parseDocument(stream);
    return std::string();
  });
  return filter.record + "--\n" + reader.record + record + loadContent(data, size, piece);
}

// Records the version and every instance a section content reader receives.
class InstanceRecorder : public DWFContentResourceReader {
 public:
  explicit InstanceRecorder(std::string& record) : _record(record) {}
  const char* provideVersion(const char* version) override {
    _record += std::string("version ") + version + "\n";
    return version;
  }
  std::unique_ptr<DWFInstance> provideInstance(std::unique_ptr<DWFInstance> instance, const DWFCore::DWFString& reference,
                                               const DWFCore::DWFString& objectID) override {
    if (!instance) {
      _record += "(null)\n";
      return instance;
    }
    _record += "instance " + utf8(instance->id()) + " " + utf8(reference) + " " + utf8(objectID) + " " +
               std::to_string(instance->getNodeID()) + " " + std::to_string(instance->getVisibility()) + " " +
               std::to_string(instance->getTransparency()) + " " +
               std::to_string(instance->getGeometricVariationIndex()) + "\n";
    return instance;
  }
  void onEndInstances() override { _record += "end instances\n"; }

 private:
  std::string& _record;
};

std::string readSectionContent(const uint8_t* data, std::size_t size, std::size_t piece) {
  std::string record;
  InstanceRecorder chained(record);
  InstanceRecorder reader(record);
  record += outcome([&] {
    reader.setChainedReader(&chained);
    reader.setResourceObjectID(u"resource");
    PieceStream stream(data, size, piece);
    DWFCore::DWFXMLParser parser(reader);
    parser.parseDocument(stream);
    return std::string();
  });
  return record;
}

// A package without entries, for the manifest's section builder.
class EmptyPackage : public DWFPackageReader {
 public:
  EmptyPackage() : DWFPackageReader(static_cast<DWFCore::DWFInputStream*>(nullptr), DWFCore::DWFString()) {}
  DWFCore::DWFInputStream* openEntryStream(const DWFCore::DWFString&, bool) override { return nullptr; }
  DWFCore::DWFZipFileDescriptor* openArchive() override { return nullptr; }
};

// What a section holds after reading, without the hrefs that adding makes up for resources
// that have none (they differ from one container to the next). Writing it back must not fail
// other than with a core exception.
std::string sectionRecord(DWFSection& section, uint32_t writeFlags, const DWFCore::DWFUUID& firstIds) {
  std::string record = utf8(section.type()) + " " + utf8(section.name()) + " " + utf8(section.title()) + " " +
                       utf8(section.objectID()) + " " + std::to_string(section.version()) + " " +
                       std::to_string(section.plotOrder()) + " " + utf8(section.label()) + " " +
                       utf8(section.initialURI()) + " " + utf8(section.labelIconResourceID()) + " " +
                       utf8(section.source().href()) + described(static_cast<DWFPropertyContainer&>(section)) +
                       " resources " + std::to_string(section.resourceCount()) + "\n";
  DWFCore::DWFUUID ids(firstIds);
  record += outcome([&] {
    writtenForm(section, ids, writeFlags);
    return std::string();
  });
  return record;
}

// A descriptor read by a typed section, kind chosen by the first byte.
std::string readTypedSection(uint8_t kind, const uint8_t* data, std::size_t size, std::size_t piece,
                             const DWFCore::DWFUUID& ids) {
  EmptyPackage package;
  std::unique_ptr<DWFSection> section;
  DWFCore::DWFXMLCallback* reader = nullptr;
  const auto make = [&](auto* typed) {
    section.reset(typed);
    reader = typed;
  };
  switch (kind % 6) {
    case 0:
      make(new DWFEPlotSection(u"s", u"t", &package));
      break;
    case 1:
      make(new DWFEModelSection(u"s", u"t", &package));
      break;
    case 2:
      make(new DWFDataSection(u"s", u"t", &package));
      break;
    case 3:
      make(new DWFSignatureSection(u"s", u"t", &package));
      break;
    case 4:
      make(new DWFEPlotGlobalSection(u"s", u"t", &package));
      break;
    default:
      make(new DWFEModelGlobalSection(u"s", u"t", &package));
      break;
  }
  const std::string result = outcome([&] {
    PieceStream stream(data, size, piece);
    section->parseDescriptor(*reader, stream);
    return std::string();
  });
  return sectionRecord(*section, eDescriptorForm, ids) + result;
}

std::string readManifest(const uint8_t* data, std::size_t size, std::size_t piece, const DWFCore::DWFUUID& ids) {
  EmptyPackage package;
  DWFManifest manifest(&package);
  std::string record = outcome([&] {
    PieceStream stream(data, size, piece);
    DWFCore::DWFXMLParser parser(manifest);
    parser.parseDocument(stream);
    return std::string();
  });
  record += "version " + std::to_string(manifest.version()) + " " + utf8(manifest.objectID()) + " interfaces " +
            std::to_string(manifest.interfaceCount()) + described(static_cast<DWFPropertyContainer&>(manifest)) +
            " contents " +
            std::to_string(manifest.contentManager() != nullptr ? manifest.contentManager()->contents().count() : 0) +
            "\n";
  for (auto* list : {manifest.getGlobalSections(), manifest.getSections()}) {
    std::unique_ptr<DWFManifest::SectionIterator> sections(list);
    for (; sections->hasCurrent(); sections->advance()) record += sectionRecord(*sections->get(), eManifestForm, ids);
  }
  DWFCore::DWFUUID writing(ids);
  record += outcome([&] { return std::to_string(writtenForm(manifest, writing, eManifestForm).size()); });
  return record;
}

// The forms the element reading writes back in, chosen by the first byte.
constexpr uint32_t kElementForms[] = {eDescriptorForm, eDescriptorForm | ePrefixEPlot, eManifestForm,
                                      eDescriptorForm | ePrefixEModel, 0, eContentDocument};

// First bytes from this value on choose a descriptor reader.
constexpr uint8_t kDescriptorChoices = 0xC0;
constexpr uint8_t kPresentationChoices = 0xA0;

// The document a presentations document reads into, as it writes itself.
std::string writtenPresentations(const uint8_t* data, std::size_t size, std::size_t piece,
                                 const DWFCore::DWFUUID& firstIds) {
  DWFContentPresentationDocument document;
  PieceStream stream(data, size, piece);
  DWFCore::DWFXMLParser parser(document);
  parser.parseDocument(stream);
  DWFCore::DWFUUID ids(firstIds);
  DWFContentPresentationDocument::_Serializer writer(document);
  return writtenForm(writer, ids, ePresentationsDocument);
}

// The text without the values of its "mask" attributes: the kit's mask rules add marker bits
// that the next read may drop, so a mask need not come back as it was written.
std::string withoutMasks(const std::string& text) {
  static const std::string kMask = " mask=\"";
  std::string result;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(kMask, from)) != std::string::npos;) {
    const std::size_t end = text.find('"', at + kMask.size());
    if (end == std::string::npos) break;
    result.append(text, from, at - from);
    from = end + 1;
  }
  return result + text.substr(from);
}

std::string readPresentations(const uint8_t* data, std::size_t size, std::size_t piece,
                              const DWFCore::DWFUUID& firstIds) {
  return outcome([&] {
    const std::string written = writtenPresentations(data, size, piece, firstIds);
    // Everything written has its ids and reads back as it was written.
    std::string again;
    try {
      again = writtenPresentations(reinterpret_cast<const uint8_t*>(written.data()), written.size(),
                                   written.size() + 1, firstIds);
    } catch (...) {
      __builtin_trap();
    }
    if (withoutMasks(again) != withoutMasks(written)) __builtin_trap();
    return written;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  ++data;
  --size;
  // Made once and copied into each read: a provider chooses its first UUID when first asked.
  DWFCore::DWFUUID ids;
  ids.uuid(true);
  std::string whole;
  std::string bytewise;
  if (choice >= 0xF0) {
    // The top sixteenth: a manifest, or a descriptor read by one of the six typed sections.
    const uint8_t kind = uint8_t((choice - 0xF0) % 7);
    if (kind == 0) {
      whole = readManifest(data, size, size + 1, ids);
      bytewise = readManifest(data, size, 1, ids);
    } else {
      whole = readTypedSection(uint8_t(kind - 1), data, size, size + 1, ids);
      bytewise = readTypedSection(uint8_t(kind - 1), data, size, 1, ids);
    }
  } else if (choice >= kDescriptorChoices) {
    // The top quarter of the first byte's values: a section descriptor, the reader by the rest.
    whole = readDescriptor(uint8_t(choice - kDescriptorChoices), data, size, size + 1);
    bytewise = readDescriptor(uint8_t(choice - kDescriptorChoices), data, size, 1);
  } else if (choice >= kPresentationChoices) {
    whole = readPresentations(data, size, size + 1, ids);
    bytewise = readPresentations(data, size, 1, ids);
  } else if (choice >= 0x80) {
    whole = readOPCDocument(data, size, size + 1, choice);
    bytewise = readOPCDocument(data, size, 1, choice);
  } else if (choice % 2 == 0 && (choice / 2) % 3 == 1) {
    // Below 0x80, even bytes choose one of the three document readers, odd ones a form of the
    // element reading.
    whole = readContent(data, size, size + 1);
    bytewise = readContent(data, size, 1);
  } else if (choice % 2 == 0 && (choice / 2) % 3 == 2) {
    whole = readSectionContent(data, size, size + 1);
    bytewise = readSectionContent(data, size, 1);
  } else if (choice % 2 == 0) {
    whole = readObjectDefinition(data, size, size + 1, ids);
    bytewise = readObjectDefinition(data, size, 1, ids);
  } else {
    const uint32_t flags = kElementForms[(choice / 2) % (sizeof kElementForms / sizeof kElementForms[0])];
    whole = readElements(data, size, size + 1, flags, ids);
    bytewise = readElements(data, size, 1, flags, ids);
  }
  if (whole != bytewise) __builtin_trap();
  return 0;
}
