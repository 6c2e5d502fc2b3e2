// The recording extension object of the stand-in's DWF driver.
#include "platform/host/driver/RecordingExtensionObject.h"

#include <algorithm>
#include <charconv>

#include "platform/host/graphics/Options.h"
#include "platform/host/sim/HostState.h"
#include "platform/windows/Text.h"

namespace {

// UTF-8 of UTF-16 text for the rendered lines; a lone surrogate becomes U+FFFD.
std::string utf8(const std::u16string& text) { return WinSim::detail::utf8FromUtf16(text); }

std::optional<std::u16string> copyOf(const QxWChar* text) {
  if (text == nullptr) return std::nullopt;
  return std::u16string(text);
}

std::string quoted(const std::optional<std::u16string>& text) {
  if (!text) return "null";
  std::string out = "\"";
  for (char c : utf8(*text)) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

// The shortest text that reads back as the same double, independent of the locale.
std::string number(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string idText(QxDbObjectId id) { return "#" + std::to_string(id.asValue()); }

template <class... Parts>
std::string joined(const Parts&... parts) {
  std::string out;
  bool first = true;
  ((out += (first ? "" : ", ") + parts, first = false), ...);
  return out;
}

}  // namespace

RecordingExtensionObject::RecordingExtensionObject(const QxWChar* name) : EPlotExtensionObject(nullptr) {
  setName(name);
}
RecordingExtensionObject::~RecordingExtensionObject() = default;

void RecordingExtensionObject::setName(const QxWChar* name) {
  _nameText = HostSim::detail::textOrEmpty(name);
  _name = _nameText.c_str();
}

inline RecordedCall* RecordingExtensionObject::record(const char* operation) {
  // A long plot's case, with nothing to call on the way.
  if (!HostSim::detail::g_faultsWaiting && !_keepsCalls) {
    ++_callCount;
    return nullptr;
  }
  return recordChecked(operation);
}

RecordedCall* RecordingExtensionObject::recordChecked(const char* operation) {
  // The driver may fail in any of its operations, before it has taken anything in.
  HostSim::detail::faultPoint(operation);
  ++_callCount;
  if (!_keepsCalls) return nullptr;
  _calls.emplace_back();
  _calls.back().operation = operation;
  return &_calls.back();
}

void RecordingExtensionObject::setHeader(const QxApPlotExtensionHeader* header) {
  RecordedCall* call = record("setHeader");
  if (call == nullptr) return;
  call->pointer = header;
  if (header == nullptr) {
    call->line = "setHeader(null)";
    return;
  }
  RecordedHeader copy;
  copy.recordSize = header->recordSize;
  copy.sheetTitle = copyOf(header->sheetTitle);
  copy.subject = copyOf(header->subject);
  copy.drawingName = copyOf(header->drawingName);
  copy.title = copyOf(header->title);
  copy.comments = copyOf(header->comments);
  copy.author = copyOf(header->author);
  copy.createdText = copyOf(header->createdText);
  copy.createdTime = header->createdTime;
  copy.updatedText = copyOf(header->updatedText);
  copy.updatedTime = header->updatedTime;
  copy.plottedText = copyOf(header->plottedText);
  copy.plottedTime = header->plottedTime;
  copy.keywords = copyOf(header->keywords);
  copy.copyright = copyOf(header->copyright);
  copy.product = copyOf(header->product);
  copy.fingerprintGuid = copyOf(header->fingerprintGuid);
  copy.versionGuid = copyOf(header->versionGuid);
  copy.units = copyOf(header->units);
  copy.scaleDenominator = header->scaleDenominator;
  copy.scaleNumerator = header->scaleNumerator;
  copy.sheetX1 = header->sheetX1;
  copy.sheetY2 = header->sheetY2;
  copy.sheetX2 = header->sheetX2;
  copy.sheetY1 = header->sheetY1;
  if (header->transform != nullptr) {
    copy.hasTransform = true;
    std::copy(&header->transform->matrix[0][0], &header->transform->matrix[0][0] + 16, &copy.transform[0][0]);
  }
  call->line = "setHeader(size=" + std::to_string(copy.recordSize) + ", sheetTitle=" + quoted(copy.sheetTitle) +
              ", drawingName=" + quoted(copy.drawingName) + ", product=" + quoted(copy.product) +
              ", units=" + quoted(copy.units) + ")";
  call->header = std::move(copy);
}

void RecordingExtensionObject::setLayer(QxDbObjectId layerId, const QxWChar* layerName) {
  RecordedCall* call = record("setLayer");
  if (call == nullptr) return;
  call->id = layerId;
  call->texts = {copyOf(layerName)};
  call->line = "setLayer(" + joined(idText(layerId), quoted(call->texts[0])) + ")";
}

void RecordingExtensionObject::addNamedView(const QxWChar* name, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  RecordedCall* call = record("addNamedView");
  if (call == nullptr) return;
  call->texts = {copyOf(name)};
  call->integers = {x1, y1, x2, y2};
  call->line = "addNamedView(" +
              joined(quoted(call->texts[0]), std::to_string(x1), std::to_string(y1), std::to_string(x2),
                     std::to_string(y2)) +
              ")";
}

void RecordingExtensionObject::setInitialView(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  RecordedCall* call = record("setInitialView");
  if (call == nullptr) return;
  call->integers = {x1, y1, x2, y2};
  call->line = "setInitialView(" +
              joined(std::to_string(x1), std::to_string(y1), std::to_string(x2), std::to_string(y2)) + ")";
}

void RecordingExtensionObject::beginHyperlinks() {
  if (RecordedCall* call = record("beginHyperlinks")) call->line = "beginHyperlinks()";
}

void RecordingExtensionObject::addHyperlink(const QxWChar* first, const QxWChar* second, const QxWChar* third) {
  RecordedCall* call = record("addHyperlink");
  if (call == nullptr) return;
  call->texts = {copyOf(first), copyOf(second), copyOf(third)};
  call->line = "addHyperlink(" + joined(quoted(call->texts[0]), quoted(call->texts[1]), quoted(call->texts[2])) + ")";
  const VX_Option* option = _flagsDevice == nullptr ? nullptr : _flagsDevice->option_table()->find(u"Hyperlink Flags");
  if (option != nullptr && option->has_value()) {
    call->hyperlinkFlags = option->value()->as_integer();
    call->line += " flags=" + std::to_string(*call->hyperlinkFlags);
  } else if (_flagsDevice != nullptr) {
    call->line += " flags=none";
  }
}

void RecordingExtensionObject::endHyperlinks() {
  if (RecordedCall* call = record("endHyperlinks")) call->line = "endHyperlinks()";
}

void RecordingExtensionObject::setViewExtents(double v1, double v2, double v3, double v4, double v5, double v6,
                                              int32_t flag) {
  RecordedCall* call = record("setViewExtents");
  if (call == nullptr) return;
  call->reals = {v1, v2, v3, v4, v5, v6};
  call->integers = {flag};
  call->line = "setViewExtents(" +
              joined(number(v1), number(v2), number(v3), number(v4), number(v5), number(v6), std::to_string(flag)) +
              ")";
}

void RecordingExtensionObject::setColor(uint32_t rgb) {
  RecordedCall* call = record("setColor");
  if (call == nullptr) return;
  call->integers = {rgb};
  char hex[16];
  auto result = std::to_chars(hex, hex + sizeof hex, rgb, 16);
  std::string digits(hex, result.ptr);
  call->line = "setColor(0x" + std::string(6 - std::min<size_t>(6, digits.size()), '0') + digits + ")";
}

void RecordingExtensionObject::setFeedback(QxApPlotFeedbackObject* feedback) {
  if (RecordedCall* call = record("setFeedback")) {
    call->pointer = feedback;
    call->line = feedback == nullptr ? "setFeedback(null)" : "setFeedback(object)";
  }
  _feedback = feedback;
  if (feedback == nullptr) return;
  // Ask the settings as the driver does when it receives the object; each answer is its own entry.
  for (const Query& query : _queries) {
    const QxWChar* subKey = query.subKey ? query.subKey->c_str() : nullptr;
    if (query.isString) {
      std::u16string buffer(static_cast<size_t>(std::max(query.bufferLength, 1)), u'\0');
      bool found = feedback->readStringSetting(subKey, query.valueName.c_str(), buffer.data(), query.bufferLength);
      RecordedCall* answer = record("readStringSetting");
      if (answer == nullptr) continue;
      answer->texts = {query.subKey, query.valueName};
      answer->integers = {query.bufferLength, found ? 1 : 0};
      std::u16string text = found ? std::u16string(buffer.c_str()) : std::u16string();
      answer->texts.push_back(text);
      answer->line = "readStringSetting(" +
                     joined(quoted(query.subKey), quoted(query.valueName), std::to_string(query.bufferLength)) +
                     ") -> " + (found ? "true " + quoted(text) : std::string("false"));
    } else {
      uint32_t value = 0;
      bool found = feedback->readDwordSetting(subKey, query.valueName.c_str(), &value);
      RecordedCall* answer = record("readDwordSetting");
      if (answer == nullptr) continue;
      answer->texts = {query.subKey, query.valueName};
      answer->integers = {found ? 1 : 0, value};
      answer->line = "readDwordSetting(" + joined(quoted(query.subKey), quoted(query.valueName)) + ") -> " +
                     (found ? "true " + std::to_string(value) : std::string("false"));
    }
  }
}

void RecordingExtensionObject::setEmbeddedSource(const QxWChar* mimeType, const QxWChar* second,
                                                 const QxWChar* source, const QxWChar* product) {
  // Only the texts are kept: a driver that opened the source named here would publish whatever
  // local file a drawing names.
  RecordedCall* call = record("setEmbeddedSource");
  if (call == nullptr) return;
  call->texts = {copyOf(mimeType), copyOf(second), copyOf(source), copyOf(product)};
  const std::vector<std::optional<std::u16string>>& texts = call->texts;
  call->line =
      "setEmbeddedSource(" + joined(quoted(texts[0]), quoted(texts[1]), quoted(texts[2]), quoted(texts[3])) + ")";
}

void RecordingExtensionObject::setRotation(int32_t degrees) {
  RecordedCall* call = record("setRotation");
  if (call == nullptr) return;
  call->integers = {degrees};
  call->line = "setRotation(" + std::to_string(degrees) + ")";
}

void RecordingExtensionObject::setTransform(const PlotTransform* transform, bool flag, const QxWChar* units,
                                            int32_t reserved) {
  RecordedCall* call = record("setTransform");
  if (call == nullptr) return;
  call->pointer = transform;
  call->texts = {copyOf(units)};
  call->integers = {flag ? 1 : 0, reserved};
  std::string matrix = "null";
  if (transform != nullptr) {
    call->reals.assign(&transform->matrix[0][0], &transform->matrix[0][0] + 16);
    matrix = "[";
    for (size_t i = 0; i < call->reals.size(); ++i) matrix += (i == 0 ? "" : " ") + number(call->reals[i]);
    matrix += "]";
  }
  call->line = "setTransform(" + joined(matrix, std::string(flag ? "true" : "false"), quoted(call->texts[0]),
                                       std::to_string(reserved)) +
              ")";
}

void RecordingExtensionObject::beginObjectId(int32_t kind, QxDbObjectId id, const QxWChar* text) {
  RecordedCall* call = record("beginObjectId");
  _openIds.emplace_back(kind, id);
  if (call == nullptr) return;
  call->integers = {kind};
  call->id = id;
  call->texts = {copyOf(text)};
  call->line = "beginObjectId(" + joined(std::to_string(kind), idText(id), quoted(call->texts[0])) + ")";
}

void RecordingExtensionObject::endObjectId(int32_t kind, QxDbObjectId id) {
  if (RecordedCall* call = record("endObjectId")) {
    call->integers = {kind};
    call->id = id;
    call->line = "endObjectId(" + joined(std::to_string(kind), idText(id)) + ")";
  }
  auto found = std::find(_openIds.rbegin(), _openIds.rend(), std::make_pair(kind, id));
  if (found == _openIds.rend()) {
    ++_unmatchedEnds;
  } else {
    _openIds.erase(std::next(found).base());
  }
}

void RecordingExtensionObject::setNamedViews(const QxApNamedViewList* list) {
  RecordedCall* call = record("setNamedViews");
  if (call == nullptr) return;
  call->pointer = list;
  call->line = "setNamedViews(";
  if (list == nullptr) {
    call->line += "null)";
    return;
  }
  for (int32_t i = 0; i < list->length(); ++i) {
    const QxApNamedViewEntry& entry = (*list)[i];
    call->namedViews.push_back({entry.drawingText(), entry.viewName(), entry.isModelView()});
    call->line += (i == 0 ? "" : ", ") + quoted(std::u16string(entry.viewName())) +
                 (entry.isModelView() ? " model" : " paper");
  }
  call->line += ")";
}

void RecordingExtensionObject::setArcOrCircle(bool isArcOrCircle) {
  RecordedCall* call = record("setArcOrCircle");
  if (call == nullptr) return;
  call->integers = {isArcOrCircle ? 1 : 0};
  call->line = std::string("setArcOrCircle(") + (isArcOrCircle ? "true" : "false") + ")";
}

void RecordingExtensionObject::setObjectText(const QxWChar* text) {
  RecordedCall* call = record("setObjectText");
  if (call == nullptr) return;
  call->texts = {copyOf(text)};
  call->line = "setObjectText(" + quoted(call->texts[0]) + ")";
}

void RecordingExtensionObject::addStringSettingQuery(std::optional<std::u16string> subKey, std::u16string valueName,
                                                     int32_t bufferLength) {
  _queries.push_back({true, std::move(subKey), std::move(valueName), bufferLength});
}
void RecordingExtensionObject::addDwordSettingQuery(std::optional<std::u16string> subKey, std::u16string valueName) {
  _queries.push_back({false, std::move(subKey), std::move(valueName), 0});
}

std::vector<std::string> RecordingExtensionObject::lines() const {
  std::vector<std::string> out;
  for (const RecordedCall& call : _calls) out.push_back(call.line);
  return out;
}

std::vector<std::string> RecordingExtensionObject::lines(const std::vector<std::string>& operations) const {
  std::vector<std::string> out;
  for (const RecordedCall& call : _calls) {
    if (std::find(operations.begin(), operations.end(), call.operation) != operations.end()) out.push_back(call.line);
  }
  return out;
}

void RecordingExtensionObject::clear() {
  _calls.clear();
  _callCount = 0;
  _openIds.clear();
  _unmatchedEnds = 0;
}
