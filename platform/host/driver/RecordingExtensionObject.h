// The stand-in's DWF driver extension object. It records every call in order, with copies of
// the texts, records and lists it is given (they live only for the call), so that a test can
// check what a module handed over. Each call is also rendered as one line of UTF-8 text.
#ifndef PLATFORM_HOST_DRIVER_RECORDINGEXTENSIONOBJECT_H
#define PLATFORM_HOST_DRIVER_RECORDINGEXTENSIONOBJECT_H

#include <optional>
#include <string>
#include <vector>

#include "platform/host/driver/ExtensionObject.h"

class VX_Plot_Device;

// A copy of a header record: every text (nullopt for a null pointer) and number, and the
// transform's matrix when one was given.
struct RecordedHeader {
  int32_t recordSize = 0;
  std::optional<std::u16string> sheetTitle, subject, drawingName, title, comments, author;
  std::optional<std::u16string> createdText, updatedText, plottedText;
  int64_t createdTime = 0, updatedTime = 0, plottedTime = 0;
  std::optional<std::u16string> keywords, copyright, product, fingerprintGuid, versionGuid, units;
  double scaleDenominator = 0, scaleNumerator = 0, sheetX1 = 0, sheetY2 = 0, sheetX2 = 0, sheetY1 = 0;
  bool hasTransform = false;
  double transform[4][4] = {};
};

struct RecordedNamedView {
  std::u16string drawingText;
  std::u16string viewName;
  bool modelView = false;
};

// One call. Texts keep their order of arguments; a null text is nullopt.
struct RecordedCall {
  std::string operation;
  std::vector<std::optional<std::u16string>> texts;
  std::vector<int64_t> integers;
  std::vector<double> reals;
  QxDbObjectId id;
  const void* pointer = nullptr;
  // addHyperlink: the "Hyperlink Flags" option's integer at the time, when the option had one.
  std::optional<int64_t> hyperlinkFlags;
  std::optional<RecordedHeader> header;
  std::vector<RecordedNamedView> namedViews;
  // The call as one line, for example: addHyperlink("a", "b", null) flags=3
  std::string line;
};

class QX_EXPORT RecordingExtensionObject : public EPlotExtensionObject {
 public:
  explicit RecordingExtensionObject(const QxWChar* name = kDErurExtensionObjectName);
  ~RecordingExtensionObject() override;

  void setHeader(const QxApPlotExtensionHeader* header) override;
  void setLayer(QxDbObjectId layerId, const QxWChar* layerName) override;
  void addNamedView(const QxWChar* name, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void setInitialView(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void beginHyperlinks() override;
  void addHyperlink(const QxWChar* first, const QxWChar* second, const QxWChar* third) override;
  void endHyperlinks() override;
  void setViewExtents(double v1, double v2, double v3, double v4, double v5, double v6, int32_t flag) override;
  void setColor(uint32_t rgb) override;
  void setFeedback(QxApPlotFeedbackObject* feedback) override;
  void setEmbeddedSource(const QxWChar* mimeType, const QxWChar* second, const QxWChar* source,
                         const QxWChar* product) override;
  void setRotation(int32_t degrees) override;
  void setTransform(const PlotTransform* transform, bool flag, const QxWChar* units, int32_t reserved) override;
  void beginObjectId(int32_t kind, QxDbObjectId id, const QxWChar* text) override;
  void endObjectId(int32_t kind, QxDbObjectId id) override;
  void setNamedViews(const QxApNamedViewList* list) override;
  void setArcOrCircle(bool isArcOrCircle) override;
  void setObjectText(const QxWChar* text) override;

  // Stand-in controls.
  void setName(const QxWChar* name);
  // The device whose "Hyperlink Flags" option addHyperlink reads; none by default.
  void setHyperlinkFlagsDevice(const VX_Plot_Device* device) { _flagsDevice = device; }
  // Settings the object asks the feedback object for when it receives one, as the driver does.
  // A string query with a buffer of the given length, or a 32-bit query; each answer is logged.
  void addStringSettingQuery(std::optional<std::u16string> subKey, std::u16string valueName, int32_t bufferLength);
  void addDwordSettingQuery(std::optional<std::u16string> subKey, std::u16string valueName);

  // Whether every call is kept (the default). Without, each call is still checked and paired
  // as usual but only counted, so that long plots cost the stand-in no memory per call.
  void setKeepsCalls(bool keeps) { _keepsCalls = keeps; }
  // The calls since the last clear, kept or not.
  int64_t callCount() const { return _callCount; }

  const std::vector<RecordedCall>& calls() const { return _calls; }
  std::vector<std::string> lines() const;
  // Lines of the calls whose operation is one of the names.
  std::vector<std::string> lines(const std::vector<std::string>& operations) const;
  void clear();
  QxApPlotFeedbackObject* feedback() const { return _feedback; }
  // beginObjectId calls still waiting for their endObjectId (kind and id).
  int32_t openObjectIds() const { return static_cast<int32_t>(_openIds.size()); }
  // endObjectId calls that matched no begin.
  int32_t unmatchedObjectIdEnds() const { return _unmatchedEnds; }

 private:
  struct Query {
    bool isString;
    std::optional<std::u16string> subKey;
    std::u16string valueName;
    int32_t bufferLength;
  };
  // Counts the call (after the fault point); the entry to fill in when calls are kept, else
  // null: a call that is not kept costs no text. Inline in the source, its one user.
  inline RecordedCall* record(const char* operation);
  // The same when a fault waits or calls are kept.
  RecordedCall* recordChecked(const char* operation);

  std::u16string _nameText;
  std::vector<RecordedCall> _calls;
  bool _keepsCalls = true;
  int64_t _callCount = 0;
  const VX_Plot_Device* _flagsDevice = nullptr;
  QxApPlotFeedbackObject* _feedback = nullptr;
  std::vector<Query> _queries;
  std::vector<std::pair<int32_t, QxDbObjectId>> _openIds;
  int32_t _unmatchedEnds = 0;
};

#endif
