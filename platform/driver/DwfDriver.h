// The stand-in's DWF driver: what the host's DWF6 ePlot driver does around the plot module, on
// a plot engine it attaches to. Per sheet it sets up the device options that the module reads
// and writes ("DWF WT_File Pointer", "End Sheet Data", "Omit Layers", "Omit Hyperlinks",
// "Hyperlink Flags", "Tab Name", "CurrentDwg"), opens a W2D stream and hands its WT_File over
// through "DWF WT_File Pointer", draws every entity into it with the toolkit's drawables, and in
// the writer step after the sheet's end takes the end-sheet data the module handed over, closes
// the stream, reads it back through the toolkit's reading loop and keeps (or writes into a folder)
// the sheet's outputs:
//
//   <sheet>.w2d             the W2D stream (and <sheet>.first.w2d, the stream the driver
//                           replaced after the first entity, when asked to)
//   <sheet>.trace.txt       the stream as the reading loop delivered it, one object a line
//   <sheet>.objdef.xml      the page object definition document, when one was handed over
//   <sheet>.endsheet.xml    the end-sheet data: product text, properties, resource records
//   <sheet>.calls.jsonl     every call on the extension object, one JSON object a line
//   <sheet>.options.txt     the name options and "End Sheet Data" after the sheet
#ifndef PLATFORM_DRIVER_DWFDRIVER_H
#define PLATFORM_DRIVER_DWFDRIVER_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/driver/W2dTrace.h"
#include "platform/host/sim/PlotEngine.h"

namespace DWFToolkit {
class DWFObjectDefinitionResource;
}

namespace HostSim {

struct DriverSettings {
  bool binary = false;
  bool compress = false;
  // 601 writes object nodes; below 600 the toolkit writes none.
  int32_t targetVersion = 601;
  // The values the driver gives "Omit Layers" and "Omit Hyperlinks" (both options always exist;
  // their first byte is 1 or 0).
  bool omitLayers = false;
  bool omitHyperlinks = false;
  // Where the writer step writes each sheet's outputs; empty keeps them in memory only.
  std::string outputFolder;
  // Writes the W2D stream straight into <outputFolder>/<sheet>.w2d through the toolkit's stdio
  // callbacks instead of collecting it in memory (needs an output folder).
  bool streamToFile = false;
  // Gives the first entity of each sheet a W2D file of its own and replaces the option's pointer
  // with the sheet's stream between the first and the second entity; the replaced stream is
  // closed and deleted at once (its bytes are kept for the outputs).
  bool replaceFileAfterFirstEntity = false;
  // Keeps every call on the extension object for the sheet's call log (the default); without,
  // the calls are only counted (SheetOutput::callCount) and the log stays empty, as long plots
  // that only measure want it.
  bool keepCallLog = true;
  // Keeps the page object definition document in SheetOutput::objectDefinition (the default).
  // Without, the driver reads it through in pieces, as a writer that puts it into a package
  // does, into <sheet>.objdef.xml when there is an output folder, and only counts its bytes
  // (SheetOutput::objectDefinitionBytes): no second whole copy of it is made next to the
  // resource's own.
  bool keepObjectDefinition = true;
};

struct SheetOutput {
  std::u16string name;
  // The file name the outputs take (the sheet name, made safe).
  std::string fileName;
  std::string w2d;
  W2dTrace trace;
  // The stream of the first entity when the driver replaced the file; empty otherwise.
  std::string firstW2d;
  W2dTrace firstTrace;
  bool endSheetDataHandedOver = false;
  // The page object definition document; empty when no page resource was handed over.
  std::string objectDefinition;
  // The length of that document, kept or not.
  uint64_t objectDefinitionBytes = 0;
  std::string endSheet;
  std::vector<std::string> calls;
  // The calls on the extension object during the sheet, logged or not.
  int64_t callCount = 0;
  std::string options;
  // What went wrong in the driver: W2D write failures, a malformed record, a page resource
  // handed over a second time.
  std::vector<std::string> problems;
};

class QX_EXPORT DwfDriver {
 public:
  // Attaches to the engine's hooks (beginSheet, drawEntity, entityPlotted, writeSheet, endPlot)
  // and asks the extension object to read the hyperlink-extension setting when it gets the
  // feedback object.
  DwfDriver(PlotEngine& engine, DriverSettings settings = DriverSettings());
  // Detaches from the engine. A page resource still kept (a plot that never reached its end) is
  // left undeleted: its destructor is the module's code, which may be unloaded by now.
  ~DwfDriver();
  DwfDriver(const DwfDriver&) = delete;
  DwfDriver& operator=(const DwfDriver&) = delete;

  const DriverSettings& settings() const { return _settings; }
  // The outputs of every sheet plotted so far, in order.
  const std::vector<SheetOutput>& sheets() const { return _sheets; }

 private:
  struct SheetState;
  void beginSheet();
  void draw(QxDbEntity* entity, const EntityPlacement& placement);
  void entityPlotted(int32_t entitiesPlotted);
  void writeSheet();
  void endPlot();
  // Reads the page resource's document through without keeping it (keepObjectDefinition off).
  void passPageDocument(SheetOutput& output, DWFToolkit::DWFObjectDefinitionResource* resource);
  // Writes the outputs into the folder; a file that cannot be written is one more problem.
  void writeFiles(SheetOutput& output) const;
  std::string streamPath(const std::string& fileName, const char* suffix) const;

  PlotEngine& _engine;
  DriverSettings _settings;
  std::unique_ptr<SheetState> _sheet;
  std::vector<SheetOutput> _sheets;
  // The page resource taken last, written but not deleted yet: it is kept until a sheet hands
  // over another one or the plot ends. While it lives no new object can be given its address,
  // so a record that points to it hands over a resource already taken (a module that did not
  // forget it), which is refused; a resource met at the address of one deleted before is a new
  // one. Only the last is kept, since a module's record only ever moves on to a new build.
  DWFToolkit::DWFObjectDefinitionResource* _keptPageResource = nullptr;
};

}  // namespace HostSim

#endif
