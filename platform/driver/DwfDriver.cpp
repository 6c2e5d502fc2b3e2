// The stand-in's DWF driver.
#include "platform/driver/DwfDriver.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "dwfcore/InputStream.h"
#include "platform/driver/EndSheetRecord.h"
#include "platform/driver/TextOutput.h"
#include "platform/driver/W2dRenderer.h"
#include "platform/driver/W2dSheetStream.h"

namespace HostSim {

namespace {

// Attaches to a plot engine and turns each sheet it plots into a SheetOutput. The engine's
// callbacks drive it: beginSheet makes the sheet's state and, where the pointer option exists,
// opens a W2D stream; draw writes entities into that stream; entityPlotted may swap it after the
// first entity; writeSheet collects the results and drops the state. The callbacks share that
// state through _sheet, and while it is null draw, entityPlotted and writeSheet return at once. A
// page resource outlives its sheet, until another one replaces it or endPlot deletes it.
constexpr const QxWChar* kFilePointerOption = u"DWF WT_File Pointer";
constexpr const QxWChar* kEndSheetDataOption = u"End Sheet Data";

void setInteger(VX_Plot_Device& device, const QxWChar* name, int64_t value) {
  VX_Option_Value* made = VX_Option_Value::create_integer(value);
  device.option_table()->add(name)->set(made);
  made->release();
}

// Sets an option that exists already and does not add a missing one, unlike setInteger. A null
// pointer leaves the option with no value object at all, not with a value that holds null.
void setPointer(VX_Plot_Device& device, const QxWChar* name, void* pointer) {
  VX_Option* option = device.option_table()->lookup(name);
  if (option == nullptr) return;
  VX_Option_Value* made = pointer == nullptr ? nullptr : VX_Option_Value::create_pointer(pointer);
  option->set(made);
  if (made != nullptr) made->release();
}

// Without a precision, to_chars gives the shortest text that reads back as the same double,
// whatever the locale: 0.1 becomes "0.1". It writes no terminating zero, so the string's end comes
// from result.ptr.
std::string number(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// One call of the extension object as a JSON object: the operation, its texts (null for a null
// text), integers, reals, object id, the "Hyperlink Flags" value of a hyperlink, and the line.
std::string callJson(const RecordedCall& call) {
  std::string out = "{\"operation\":" + quotedJson(call.operation) + ",\"texts\":[";
  for (size_t i = 0; i < call.texts.size(); ++i) {
    if (i > 0) out += ",";
    out += call.texts[i] ? quotedJson(utf8(*call.texts[i])) : "null";
  }
  out += "],\"integers\":[";
  for (size_t i = 0; i < call.integers.size(); ++i) out += (i > 0 ? "," : "") + std::to_string(call.integers[i]);
  out += "],\"reals\":[";
  for (size_t i = 0; i < call.reals.size(); ++i) out += (i > 0 ? "," : "") + number(call.reals[i]);
  out += "],\"id\":" + std::to_string(call.id.asValue());
  // The key is left out when the call carries no flags, so a reader can tell that from flags of 0.
  if (call.hyperlinkFlags) out += ",\"hyperlinkFlags\":" + std::to_string(*call.hyperlinkFlags);
  return out + ",\"line\":" + quotedJson(call.line) + "}";
}

// Tells a missing option from one without a value. A pointer is reported only as null or not,
// since its address would make the text differ from run to run.
std::string optionText(const VX_Plot_Device& device, const QxWChar* name) {
  const VX_Option* option = device.option_table()->lookup(name);
  if (option == nullptr) return "absent";
  if (!option->has_value()) return "no value";
  const VX_Option_Value* value = option->value();
  switch (value->kind()) {
    case VX_Option_Value::kString: return "string " + quotedJson(utf8(value->as_string()));
    case VX_Option_Value::kInteger: return "integer " + std::to_string(value->as_integer());
    case VX_Option_Value::kPointer: return value->as_pointer() == nullptr ? "null pointer" : "pointer";
  }
  return "unknown kind";
}

}  // namespace

// Lives from beginSheet to writeSheet. It owns the streams whose WT_File the pointer option refers
// to, so the option has to be cleared or pointed elsewhere before a stream is destroyed.
struct DwfDriver::SheetState {
  std::u16string name;
  std::string fileName;
  // The stream the option points to now, and the first entity's own until it is replaced.
  std::unique_ptr<W2dSheetStream> stream;
  std::unique_ptr<W2dSheetStream> first;
  // Set before the sheet's own stream is opened, so it stays true if that opening fails; draw then
  // finds no stream and skips the remaining entities.
  bool replaced = false;
  // The sheet began with a stream for the first entity; its bytes once it is closed.
  bool hadFirst = false;
  std::string firstBytes;
  std::vector<std::string> problems;
};

DwfDriver::DwfDriver(PlotEngine& engine, DriverSettings settings) : _engine(engine), _settings(std::move(settings)) {
  // Checked before any hook is set, so a constructor that throws leaves the engine without
  // callbacks into a dead object.
  if (_settings.streamToFile && _settings.outputFolder.empty())
    throw std::invalid_argument("a W2D stream written to a file needs an output folder");
  if (!_settings.outputFolder.empty()) std::filesystem::create_directories(_settings.outputFolder);
  // The driver reads where hyperlinks to DWF files go, as the host's driver does.
  _engine.extension().addStringSettingQuery(u"Hyperlink Extensions", u".dwf", 64);
  _engine.extension().setKeepsCalls(_settings.keepCallLog);
  // The hooks capture this, so the driver must stay at one address and clear them in its
  // destructor.
  _engine.beginSheet = [this](PlotEngine&) { beginSheet(); };
  _engine.drawEntity = [this](QxDbEntity* entity, const EntityPlacement& placement) { draw(entity, placement); };
  _engine.entityPlotted = [this](PlotEngine&, int32_t count) { entityPlotted(count); };
  _engine.writeSheet = [this](PlotEngine&) { writeSheet(); };
  _engine.endPlot = [this](PlotEngine&) { endPlot(); };
}

DwfDriver::~DwfDriver() {
  _engine.beginSheet = nullptr;
  _engine.drawEntity = nullptr;
  _engine.entityPlotted = nullptr;
  _engine.writeSheet = nullptr;
  _engine.endPlot = nullptr;
  // A sheet cut short leaves no pointer to a stream that is going away.
  if (_sheet) setPointer(_engine.pageDevice(), kFilePointerOption, nullptr);
}

// Gives an empty path unless the stream goes to a file. With folder "out", file name "A1" and
// suffix ".w2d" it gives "out/A1.w2d".
std::string DwfDriver::streamPath(const std::string& fileName, const char* suffix) const {
  if (!_settings.streamToFile) return std::string();
  return (std::filesystem::path(_settings.outputFolder) / (fileName + suffix)).string();
}

void DwfDriver::beginSheet() {
  _sheet = std::make_unique<SheetState>();
  _sheet->name = _engine.currentSheetName();
  _sheet->fileName = sheetFileName(_sheet->name);
  _engine.extension().clear();
  VX_Plot_Device& page = _engine.pageDevice();
  setInteger(page, u"Omit Layers", _settings.omitLayers ? 1 : 0);
  setInteger(page, u"Omit Hyperlinks", _settings.omitHyperlinks ? 1 : 0);
  // The sheet's name is the module's to give; the drawing's name stays from sheet to sheet.
  for (VX_Plot_Device* device : {&page, &_engine.plotDevice()}) {
    if (VX_Option* tabName = device->option_table()->lookup(u"Tab Name")) tabName->set(nullptr);
  }
  // Without the pointer option no stream is opened, but the state stays: draw skips the entities,
  // and writeSheet still delivers the end-sheet data, calls and options.
  if (page.option_table()->lookup(kFilePointerOption) == nullptr) return;

  W2dSheetStream::Settings stream;
  stream.binary = _settings.binary;
  stream.compress = _settings.compress;
  stream.targetVersion = _settings.targetVersion;
  // The first entity's stream takes another suffix because entityPlotted opens ".w2d" for the rest
  // of the sheet; with one name the second stream would land on the first one's file.
  stream.path = streamPath(_sheet->fileName, _settings.replaceFileAfterFirstEntity ? ".first.w2d" : ".w2d");
  auto opened = std::make_unique<W2dSheetStream>(stream);
  // Success is 0, so the branch runs only on a failure. Both stream pointers then stay null, and
  // the sheet goes on without W2D output.
  if (WT_Result::Enum result = opened->open()) {
    _sheet->problems.push_back("opening the W2D stream: result " + std::to_string(result));
    return;
  }
  (_settings.replaceFileAfterFirstEntity ? _sheet->first : _sheet->stream) = std::move(opened);
  _sheet->hadFirst = _settings.replaceFileAfterFirstEntity;
  W2dSheetStream& current = _settings.replaceFileAfterFirstEntity ? *_sheet->first : *_sheet->stream;
  // The address stays good after the move above, since moving a unique_ptr leaves the stream
  // object where it is.
  setPointer(page, kFilePointerOption, &current.file());
}

void DwfDriver::draw(QxDbEntity* entity, const EntityPlacement& placement) {
  if (!_sheet || entity == nullptr) return;
  // The first entity's stream is used until entityPlotted sets replaced, then the sheet's own.
  // Without a first stream it is the sheet's own from the start.
  W2dSheetStream* current = _sheet->first && !_sheet->replaced ? _sheet->first.get() : _sheet->stream.get();
  if (current == nullptr || !current->isOpen()) return;
  // A failure may come as a returned result, a thrown WT_Result or a thrown enum. Each becomes a
  // problem of the sheet, and the plot goes on with the next entity.
  try {
    if (WT_Result::Enum result = drawEntity(current->file(), _engine.info(), *entity, placement.offset)) {
      _sheet->problems.push_back("drawing entity #" + std::to_string(entity->objectId().asValue()) + ": result " +
                                 std::to_string(result));
    }
  } catch (const WT_Result& failure) {
    _sheet->problems.push_back("drawing entity #" + std::to_string(entity->objectId().asValue()) + ": thrown result " +
                               std::to_string(failure.code()));
  } catch (WT_Result::Enum failure) {
    _sheet->problems.push_back("drawing entity #" + std::to_string(entity->objectId().asValue()) + ": thrown result " +
                               std::to_string(failure));
  }
}

void DwfDriver::entityPlotted(int32_t entitiesPlotted) {
  // Only a count of 1 swaps the streams; at 2 and above, or when no first stream was opened,
  // nothing happens.
  if (!_sheet || !_sheet->first || _sheet->replaced || entitiesPlotted != 1) return;
  _sheet->replaced = true;
  if (WT_Result::Enum result = _sheet->first->close())
    _sheet->problems.push_back("closing the first entity's W2D stream: result " + std::to_string(result));
  // A real driver may free the stream it replaced at once, as this one does: a module that
  // writes into it afterwards reads freed memory, which the sanitizers then report.
  _sheet->firstBytes = _sheet->first->takeBytes();
  // From here until the option is set again it holds the address of a destroyed file, so nothing
  // in between may give control to the module.
  _sheet->first.reset();
  W2dSheetStream::Settings stream;
  stream.binary = _settings.binary;
  stream.compress = _settings.compress;
  stream.targetVersion = _settings.targetVersion;
  stream.path = streamPath(_sheet->fileName, ".w2d");
  auto opened = std::make_unique<W2dSheetStream>(stream);
  if (WT_Result::Enum result = opened->open()) {
    _sheet->problems.push_back("opening the W2D stream: result " + std::to_string(result));
    // Clears the pointer to the stream just destroyed, as there is no new one to put in its place.
    setPointer(_engine.pageDevice(), kFilePointerOption, nullptr);
    return;
  }
  _sheet->stream = std::move(opened);
  setPointer(_engine.pageDevice(), kFilePointerOption, &_sheet->stream->file());
}

// The order matters: the record is read while its option still holds it, the options are noted
// before the file pointer is cleared, and the streams are closed before their bytes are taken and
// traced.
void DwfDriver::writeSheet() {
  if (!_sheet) return;
  SheetOutput output;
  output.name = _sheet->name;
  output.fileName = _sheet->fileName;
  // The list is moved, so later steps must add their problems to output and not to the sheet's
  // state.
  output.problems = std::move(_sheet->problems);
  VX_Plot_Device& page = _engine.pageDevice();

  // The end-sheet data, while the option still holds it.
  const VX_Option* endSheet = page.option_table()->lookup(kEndSheetDataOption);
  // An option that is missing or has no value means that nothing was handed over, which is not a
  // problem; a value of another kind or a null pointer is one.
  if (endSheet != nullptr && endSheet->has_value()) {
    const VX_Option_Value* value = endSheet->value();
    if (value->kind() != VX_Option_Value::kPointer || value->as_pointer() == nullptr) {
      output.problems.push_back("\"End Sheet Data\" holds no record");
    } else {
      EndSheetContents contents;
      std::string problem;
      // On failure contents comes back empty, so there is nothing to release. On success it holds
      // the module's properties and page resource, which this method must then delete or keep.
      if (!readEndSheetRecord(value->as_pointer(), contents, problem)) {
        output.problems.push_back(problem);
      } else {
        // Set before the documents are made, so writeFiles writes an .endsheet.xml, if an empty
        // one, even when making them throws.
        output.endSheetDataHandedOver = true;
        if (contents.pageResource != nullptr && contents.pageResource == _keptPageResource) {
          // Taken with an earlier sheet and still kept (so this is that very object, not a new
          // one at its address): it is neither read nor taken again.
          output.problems.push_back("the page resource of an earlier sheet was handed over again");
          // With null here, releaseEndSheetContents cannot delete the object that
          // _keptPageResource still refers to.
          contents.pageResource = nullptr;
        }
        // An exception skips the rest of the documents but not the ownership steps below, so the
        // resource is still kept and the properties are still deleted.
        try {
          if (_settings.keepObjectDefinition) {
            output.objectDefinition = pageResourceDocument(contents.pageResource);
            output.objectDefinitionBytes = output.objectDefinition.size();
          } else {
            passPageDocument(output, contents.pageResource);
          }
          output.endSheet = endSheetDocument(contents);
        } catch (const std::exception& failure) {
          output.problems.push_back(failure.what());
        }
        // The new resource is kept in place of the one before, which no record can hand over
        // any more.
        if (contents.pageResource != nullptr) {
          // The two cannot be the same object, as that case was set to null above. For the first
          // resource of a plot this deletes null, which does nothing.
          deletePageResource(_keptPageResource);
          _keptPageResource = contents.pageResource;
          contents.pageResource = nullptr;
        }
        // Deletes the properties; the page resource is null by now, either kept or refused.
        releaseEndSheetContents(contents);
      }
    }
  }
  output.options = "page Tab Name: " + optionText(page, u"Tab Name") + "\n" +
                   "page CurrentDwg: " + optionText(page, u"CurrentDwg") + "\n" +
                   "plot Tab Name: " + optionText(_engine.plotDevice(), u"Tab Name") + "\n" +
                   "plot CurrentDwg: " + optionText(_engine.plotDevice(), u"CurrentDwg") + "\n" +
                   "page End Sheet Data: " + optionText(page, kEndSheetDataOption) + "\n";

  // The streams end here; the option no longer points to them.
  setPointer(page, kFilePointerOption, nullptr);
  for (std::unique_ptr<W2dSheetStream>* stream : {&_sheet->first, &_sheet->stream}) {
    if (!*stream) continue;
    if (WT_Result::Enum result = (*stream)->close())
      output.problems.push_back("closing the W2D stream: result " + std::to_string(result));
  }
  // The first stream is still here only if no entity count of 1 arrived, as on a sheet without
  // entities. Otherwise entityPlotted has taken its bytes already.
  if (_sheet->first) _sheet->firstBytes = _sheet->first->takeBytes();
  if (_sheet->hadFirst) {
    output.firstW2d = std::move(_sheet->firstBytes);
    output.firstTrace = traceW2dStream(output.firstW2d);
  }
  if (_sheet->stream) {
    output.w2d = _sheet->stream->takeBytes();
    output.trace = traceW2dStream(output.w2d);
  }
  for (const RecordedCall& call : _engine.extension().calls()) output.calls.push_back(callJson(call));
  output.callCount = _engine.extension().callCount();
  _sheet.reset();
  // Runs before output is moved into _sheets, so that a file that fails to write is still added to
  // its problems.
  if (!_settings.outputFolder.empty()) writeFiles(output);
  _sheets.push_back(std::move(output));
}

void DwfDriver::passPageDocument(SheetOutput& output, DWFToolkit::DWFObjectDefinitionResource* resource) {
  // The stream is owned here and is gone when this method returns, before the caller can delete
  // the resource it reads from.
  std::unique_ptr<DWFCore::DWFInputStream> stream(pageResourceStream(resource));
  if (!stream) return;
  const bool toFile = !_settings.outputFolder.empty();
  std::ofstream file;
  std::filesystem::path path;
  if (toFile) {
    path = std::filesystem::path(_settings.outputFolder) / (output.fileName + ".objdef.xml");
    file.open(path, std::ios::binary | std::ios::trunc);
  }
  // The pieces share one buffer, so each must be written before the callback returns. If reading
  // throws, objectDefinitionBytes stays 0 and the file keeps the pieces written so far.
  output.objectDefinitionBytes = readPageDocumentInPieces(*stream, [&](const char* bytes, size_t count) {
    if (toFile) file.write(bytes, static_cast<std::streamsize>(count));
  });
  if (toFile) {
    // Closing flushes the last bytes, and stream errors persist, so the one check after it covers
    // opening, writing and closing.
    file.close();
    if (!file) output.problems.push_back("writing " + path.string() + " failed");
  }
}

void DwfDriver::endPlot() {
  // The module forgets its page resource at the plot's end, so none can come back after it.
  deletePageResource(_keptPageResource);
  // Without this, the next plot would compare its first resource with a freed address and delete
  // the old one twice.
  _keptPageResource = nullptr;
}

void DwfDriver::writeFiles(SheetOutput& output) const {
  const std::filesystem::path folder(_settings.outputFolder);
  const auto write = [&](const std::string& suffix, const std::string& bytes) {
    const std::filesystem::path file = folder / (output.fileName + suffix);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) output.problems.push_back("writing " + file.string() + " failed");
  };
  // A stream written to its file is there already.
  if (!_settings.streamToFile) {
    if (!output.w2d.empty()) write(".w2d", output.w2d);
    if (!output.firstW2d.empty()) write(".first.w2d", output.firstW2d);
  }
  if (!output.w2d.empty()) write(".trace.txt", traceText(output.trace));
  if (!output.firstW2d.empty()) write(".first.trace.txt", traceText(output.firstTrace));
  // With keepObjectDefinition off this text is empty, so the file that passPageDocument wrote is
  // not overwritten.
  if (!output.objectDefinition.empty()) write(".objdef.xml", output.objectDefinition);
  if (output.endSheetDataHandedOver) write(".endsheet.xml", output.endSheet);
  std::string calls;
  for (const std::string& call : output.calls) calls += call + "\n";
  // Written even when empty, for instance with the call log off, so each sheet written to a folder
  // gets this file and the options file.
  write(".calls.jsonl", calls);
  write(".options.txt", output.options);
}

}  // namespace HostSim
