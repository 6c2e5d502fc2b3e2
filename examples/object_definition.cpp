// Builds the kind of object definition document the plot module hands to the host's DWF writer
// for one sheet: two plotted entities with nodes 1 and 2, sharing a "Layer" property set, and
// prints it.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/ObjectDefinitionResource.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/Exception.h"

using namespace DWFToolkit;
using DWFCore::DWFString;

int main() {
  try {
    DWFObjectDefinitionResource page(u"PageObjectDefinition", u"object definition");
    auto* layer = new DWFPropertyContainer(u"Layer");
    layer->addProperty(u"Name", u"Walls", u"Draftix Drawing");
    page.addPropertyContainer(layer);

    const char16_t* const entities[][2] = {{u"1", u"Line"}, {u"2", u"Circle"}};
    for (const auto& entity : entities) {
      auto* own = new DWFPropertyContainer();
      own->addProperty(u"Type", entity[1], u"Draftix Drawing");
      page.addPropertyContainer(own);
      auto* object = new DWFDefinedObject(entity[0]);
      object->referencePropertyContainer(layer);
      object->referencePropertyContainer(own);
      page.insertObject(object, 0);
      page.insertInstance(new DWFDefinedObjectInstance(object, entity[0]), 0);
    }

    std::unique_ptr<DWFCore::DWFInputStream> stream(page.getInputStream());
    std::vector<char> chunk(4096);
    std::string document;
    for (uint64_t got; (got = stream->read(chunk.data(), chunk.size())) != 0;) document.append(chunk.data(), got);
    std::printf("%s\n", document.c_str());
  } catch (const DWFCore::DWFException& e) {
    std::fprintf(stderr, "failed: %s\n", e.function());
    return 1;
  }
  return 0;
}
