// The module's layout reactor: the host calls it when a layout's information is ready and when
// each sheet starts and ends. At the begin of a sheet it prepares the DMM objects, hands the
// driver's extension object the sheet's metadata, writes the sheet's name options and registers
// the entity reactor; at the end it collects the sheet's output into the end-sheet data.
#ifndef EXTENSION_LAYOUTREACTOR_H
#define EXTENSION_LAYOUTREACTOR_H

#include <cstdint>
#include <string>

#include "extension/Feedback.h"
#include "extension/SheetLayout.h"
#include "platform/host/plot/Reactors.h"

class EntityReactor;
class EPlotExtensionObject;
class VX_Plot_Device;

class LayoutReactor : public QxApPlotLayoutReactor {
 public:
  explicit LayoutReactor(EntityReactor& entityReactor);
  ~LayoutReactor() override;
  LayoutReactor(const LayoutReactor&) = delete;
  LayoutReactor& operator=(const LayoutReactor&) = delete;

  void layoutStarting(QxApPlotLayoutInfo* info) override;
  void layoutInfoReady(QxApPlotLayoutInfo* info) override;
  void sheetStarting(QxApPlotSheetReactorInfo* info) override;
  void sheetFinished(QxApPlotSheetReactorInfo* info) override;

  // Writes "Tab Name" and "CurrentDwg" into the device's options (a null device is skipped).
  void setSheetNameOptions(QxApPlotSheetReactorInfo* info, VX_Plot_Device* device);

  void setDrawingModified(bool modified) { _layout.drawingModified = modified; }
  const SheetLayout& layout() const { return _layout; }
  EPlotExtensionObject* extensionObject() const { return _extension; }
  MyFeedback& feedback() { return _feedback; }

 private:
  void sendSheetHeader(QxApPlotSheetReactorInfo* info);

  EPlotExtensionObject* _extension = nullptr;
  MyFeedback _feedback;
  EntityReactor* _entityReactor;
  // Rotation, model flag, the layout name text ("Tab Name") and the drawing-modified flag.
  SheetLayout _layout;
};

// The module's one layout reactor; it holds the module's entity reactor.
LayoutReactor& moduleLayoutReactor();

// 1 when the host's "PDFSHX" is absent (read as -1), else its value.
int16_t pdfShxValue();

#endif
