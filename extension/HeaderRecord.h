// The header step of the begin of a sheet: it hands the host DWF driver's extension object the
// sheet's rotation, the header record (the drawing's summary information, file, product and
// version texts, dates, identifiers, units, six values of the sheet and the model-to-sheet
// transform) and the embedded-source description, and it makes the page properties that go
// with them (an "Author" property and one per custom summary entry).
//
// The seam with the layout reactor. At the begin of a sheet whose extension object is named
// "DErur Extension Object", the layout reactor calls, in this order,
//   HeaderStepResult header = sendHeaderRecord(extension, info, layout, &transform);
//   sendNamedViews(info, layout);            // extension/NamedViews.h
//   sendViewExtents(info, layout);
// with the sheet's host information, a SheetLayout filled from its own fields, and the
// transform that the entity reactor's buildPlotTransform computes for the sheet. It then moves
// header.pageProperties into the end-sheet data (in order, releasing each pointer to the
// record), and, when header.unitsText holds a value, makes it the entity reactor's units text.
// None of the three throws: a step that fails is left where it failed and the next one runs.
#ifndef EXTENSION_HEADERRECORD_H
#define EXTENSION_HEADERRECORD_H

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dwf/package/Property.h"
#include "extension/SheetLayout.h"

class EPlotExtensionObject;
class QxApPlotSheetReactorInfo;
struct PlotTransform;

// The category of the page properties made from the drawing's custom summary entries.
inline constexpr const DWFCore::DWFWChar* kDrawingPropertyCategory = u"Draftix Drawing";
// The embedded source's type when the drawing names none.
inline constexpr const DWFCore::DWFWChar* kDefaultEmbeddedSourceType = u"image/vnd.dwg;";

struct HeaderStepResult {
  // The "Author" property, then one property per custom summary entry, in that order. They are
  // the caller's, for the end-sheet data. A step that failed keeps those made before it.
  std::vector<std::unique_ptr<DWFToolkit::DWFProperty>> pageProperties;
  // The sheet's units text, once the step got that far; it accompanies the transform that the
  // entity reactor hands the driver.
  std::optional<std::u16string> unitsText;
  // The header record reached the extension object.
  bool headerSent = false;
  // The step stopped early because something it called threw.
  bool failed = false;
};

// The header step. Without an extension object or sheet information it does nothing. The
// transform is the sheet's model-to-DWF transform (the record's last field); it and every text
// of the record live only during the setHeader call.
//
// Three rules keep bad input from costing the sheet its header or more: a date the conversion
// refuses (drawing data) gives an empty text and time 0; a localized key of the resource library
// that does not load (the empty text) matches no custom entry, and one with capitals matches
// regardless of case, as the literal keys do; the unsaved-drawing message and the product format
// are never used as printf formats (see formatProductText).
HeaderStepResult sendHeaderRecord(EPlotExtensionObject* extension, QxApPlotSheetReactorInfo* info,
                                  const SheetLayout& layout, const PlotTransform* transform) noexcept;

// The product text made from the resource library's format with the three texts in order (the
// product name, the host's release text, the variable DRFXVER). Only text placeholders ("%s" or
// "%ls", at most three) and "%%" are taken; a format with any other conversion, a fourth
// placeholder or a lone "%" is refused (false, and the text is empty), because a printf format
// whose conversions have no argument behind them reads and writes memory it does not own.
bool formatProductText(const std::u16string& format, const std::array<std::u16string, 3>& arguments,
                       std::u16string& text);

// The "%c" text of a time in seconds since 1970, in local time, at most 127 characters; the
// empty text when the time cannot be formatted.
std::u16string localTimeText(int64_t seconds);

#endif
