// The interface of the host DWF driver's extension object, through which a module hands the
// driver a sheet's metadata, and the records it takes: the header record, the model-to-sheet
// transform, the named-view list, and the feedback object through which the driver reads the
// module's settings. Everything passed lives only for the call.
#ifndef PLATFORM_HOST_DRIVER_EXTENSIONOBJECT_H
#define PLATFORM_HOST_DRIVER_EXTENSIONOBJECT_H

#include <cstddef>
#include <string>

#include "platform/host/Array.h"
#include "platform/host/db/ObjectId.h"

class QxGsPlotView;

// The name the driver gives its extension object.
inline constexpr const QxWChar* kDErurExtensionObjectName = u"DErur Extension Object";

// The 4x4 model-to-sheet transform, row by row (rows 0 to 2 the images of the unit axes, row 3
// the image of the origin, fourth column 0, 0, 0, 1), and the host view it was computed from.
struct PlotTransform {
  double matrix[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  const QxGsPlotView* view = nullptr;
};

// The sheet's header record. Its fields, their order and widths are an interface (216 bytes).
// Field numbers follow the record's own numbering; "host n" is the sheet information's
// operation at position n.
class QX_EXPORT QxApPlotExtensionHeader {
 public:
  static constexpr int32_t kRecordSize = 216;

  QxApPlotExtensionHeader() = default;
  virtual ~QxApPlotExtensionHeader();

  int32_t recordSize = kRecordSize;                // 1
  const QxWChar* sheetTitle = nullptr;             // 2: title, or the layout name
  const QxWChar* subject = nullptr;                // 3
  const QxWChar* drawingName = nullptr;            // 4: DWGNAME
  const QxWChar* title = nullptr;                  // 5
  const QxWChar* comments = nullptr;               // 6
  const QxWChar* author = nullptr;                 // 7
  const QxWChar* createdText = nullptr;            // 8: TDCREATE
  int64_t createdTime = 0;                         // 9
  const QxWChar* updatedText = nullptr;            // 10: TDUPDATE
  int64_t updatedTime = 0;                         // 11
  const QxWChar* plottedText = nullptr;            // 12: DATE
  int64_t plottedTime = 0;                         // 13
  const QxWChar* keywords = nullptr;               // 14
  const QxWChar* copyright = nullptr;              // 15
  const QxWChar* product = nullptr;                // 16
  const QxWChar* fingerprintGuid = nullptr;        // 17
  const QxWChar* versionGuid = nullptr;            // 18
  const QxWChar* units = nullptr;                  // 19
  double scaleDenominator = 1.0;                   // 20: host 14
  double scaleNumerator = 1.0;                     // 21: host 13
  double sheetX1 = 0.0;                            // 22: host 58
  double sheetY2 = 0.0;                            // 23: host 61
  double sheetX2 = 0.0;                            // 24: host 60
  double sheetY1 = 0.0;                            // 25: host 59
  const PlotTransform* transform = nullptr;        // 26
};

// offsetof on a class with a virtual table is what the layout check needs; GCC supports it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(QxApPlotExtensionHeader) == 216, "the header record is 216 bytes");
static_assert(offsetof(QxApPlotExtensionHeader, recordSize) == 8);
static_assert(offsetof(QxApPlotExtensionHeader, sheetTitle) == 16);
static_assert(offsetof(QxApPlotExtensionHeader, createdTime) == 72);
static_assert(offsetof(QxApPlotExtensionHeader, plottedTime) == 104);
static_assert(offsetof(QxApPlotExtensionHeader, keywords) == 112);
static_assert(offsetof(QxApPlotExtensionHeader, units) == 152);
static_assert(offsetof(QxApPlotExtensionHeader, scaleDenominator) == 160);
static_assert(offsetof(QxApPlotExtensionHeader, sheetY1) == 200);
static_assert(offsetof(QxApPlotExtensionHeader, transform) == 208);
#pragma GCC diagnostic pop

// One entry of the named-view list: the drawing text, the view's name and whether it is a
// model-space view. The entry owns copies of its texts.
class QX_EXPORT QxApNamedViewEntry {
 public:
  QxApNamedViewEntry() = default;
  QxApNamedViewEntry(const QxWChar* drawingText, const QxWChar* viewName, bool modelView);
  const QxWChar* drawingText() const { return _drawingText.c_str(); }
  const QxWChar* viewName() const { return _viewName.c_str(); }
  bool isModelView() const { return _modelView; }

 private:
  std::u16string _drawingText;
  std::u16string _viewName;
  bool _modelView = false;
};

typedef QxArray<QxApNamedViewEntry, QxArrayObjectCopyReallocator<QxApNamedViewEntry>> QxApNamedViewList;

// The object through which the driver asks a module for its settings. The base answers false.
class QX_EXPORT QxApPlotFeedbackObject {
 public:
  virtual ~QxApPlotFeedbackObject();
  virtual void beginProgress();
  virtual void updateProgress();
  virtual void endProgress();
  // Copies the setting into the buffer (length in units, terminator included); subKey may be
  // null for the module's own key. True when the setting was found.
  virtual bool readStringSetting(const QxWChar* subKey, const QxWChar* valueName, QxWChar* buffer,
                                 int32_t bufferLength);
  virtual bool readDwordSetting(const QxWChar* subKey, const QxWChar* valueName, uint32_t* value);
};

// The driver's extension object. Operations in the driver's declaration order; the positions
// that modules never call are left out (their numbers are noted).
class QX_EXPORT EPlotExtensionObject {
 public:
  explicit EPlotExtensionObject(const QxWChar* name);
  virtual ~EPlotExtensionObject();
  EPlotExtensionObject(const EPlotExtensionObject&) = delete;
  EPlotExtensionObject& operator=(const EPlotExtensionObject&) = delete;

  const QxWChar* name() const { return _name; }

  virtual void setHeader(const QxApPlotExtensionHeader* header) = 0;                      // 1
  virtual void setLayer(QxDbObjectId layerId, const QxWChar* layerName) = 0;              // 2
  virtual void addNamedView(const QxWChar* name, int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;  // 3
  virtual void setInitialView(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;        // 4
  virtual void beginHyperlinks() = 0;                                                     // 5
  virtual void addHyperlink(const QxWChar* first, const QxWChar* second, const QxWChar* third) = 0;  // 6
  virtual void endHyperlinks() = 0;                                                       // 7
  virtual void setViewExtents(double v1, double v2, double v3, double v4, double v5, double v6,
                              int32_t flag) = 0;                                          // 8
  virtual void setColor(uint32_t rgb) = 0;                                                // 9
  virtual void setFeedback(QxApPlotFeedbackObject* feedback) = 0;                         // 10
  // 11: not used.
  virtual void setEmbeddedSource(const QxWChar* mimeType, const QxWChar* second,
                                 const QxWChar* source, const QxWChar* product) = 0;      // 12
  virtual void setRotation(int32_t degrees) = 0;                                          // 13
  virtual void setTransform(const PlotTransform* transform, bool flag, const QxWChar* units,
                            int32_t reserved) = 0;                                        // 14
  // kind 1 is a text, 2 a hatch; the text may be null.
  virtual void beginObjectId(int32_t kind, QxDbObjectId id, const QxWChar* text) = 0;     // 15
  virtual void endObjectId(int32_t kind, QxDbObjectId id) = 0;                            // 16
  // 17 to 20: not used.
  virtual void setNamedViews(const QxApNamedViewList* list) = 0;                          // 21
  // 22: not used.
  virtual void setArcOrCircle(bool isArcOrCircle) = 0;                                    // 23
  virtual void setObjectText(const QxWChar* text) = 0;                                    // 24

 protected:
  // The first data member after the virtual table, as the interface requires.
  const QxWChar* _name;
};

#endif
