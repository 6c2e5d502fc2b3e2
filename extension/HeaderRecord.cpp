// The header step of the begin of a sheet.
#include "extension/HeaderRecord.h"

#include <ctime>

#include "extension/DrawingProperties.h"
#include "extension/GuardedStep.h"
#include "extension/HostGuards.h"
#include "extension/ModuleResources.h"
#include "extension/ModuleStrings.h"
#include "extension/RegistryAccess.h"
#include "extension/SystemVariables.h"
#include "platform/host/Output.h"
#include "platform/host/Variables.h"
#include "platform/host/db/Database.h"
#include "platform/host/driver/ExtensionObject.h"
#include "platform/host/plot/PlotInfo.h"
#include "platform/windows/ClassLibrary.h"

using DWFCore::DWFString;
using DWFToolkit::DWFProperty;

namespace {

// The user-name policy of the application services under which the module publishes no user
// name: the author becomes a blank.
constexpr int32_t kNoUserNamePolicy = 3;
// The buffer the host's vertical product name is read into, in units: the host's own limit
// for names and paths.
constexpr int32_t kProductNameUnits = 260;

// The registry values under the module's key that speak about a drawing with unsaved changes.
constexpr const QxWChar* kFileNotSavedComment = u"FileNotSavedComment";
constexpr const QxWChar* kFileNotSavedMessage = u"FileNotSavedMessage";

std::u16string trimmed(const std::u16string& text) {
  CString copy(text.c_str());
  copy.Trim();
  return std::u16string(copy.GetString());
}

// A date of the header: seconds since 1970 and the local-time text.
struct HeaderDate {
  int64_t seconds = 0;
  std::u16string text;
};

// The Julian date that the variable holds, as the header carries it.
HeaderDate readHeaderDate(const QxWChar* variable) {
  HeaderDate result;
  try {
    DrawingDate date(sysVarReal(variable));
    date.text = localTimeText(date.seconds);
    result.seconds = date.seconds;
    result.text = std::move(date.text);
  } catch (const CHResultException&) {
    // The date comes from the drawing, so a damaged or extreme value must not cost the sheet
    // its header: the record carries no text and time 0 for it instead.
  }
  return result;
}

std::u16string productText() {
  std::u16string format = loadModuleString(kProductFormatString);
  if (format.empty()) return std::u16string();
  std::array<std::u16string, 3> arguments;
  QxWChar name[kProductNameUnits] = {0};
  if (GetVerticalProductName(name, kProductNameUnits) != 0) {
    name[kProductNameUnits - 1] = 0;
    arguments[0] = name;
  } else {
    arguments[0] = sysVarText(u"PRODUCT");
  }
  const QxWChar* release = DrfxVersionInfo::releaseMarketVersion();
  if (release != nullptr) arguments[1] = release;
  arguments[2] = sysVarText(u"DRFXVER");
  std::u16string text;
  formatProductText(format, arguments, text);
  return text;
}

// The units of the drawing: its "dwfunits=" entry; else, for the host's linear units 4, feet
// and inches under the imperial measurement (0) and meters under any other; else none.
std::u16string unitsText(const CDwfDrawingProperties& properties) {
  std::u16string units = properties.unitsText();
  if (!units.empty()) return units;
  std::optional<int32_t> linearUnits = sysVarInteger(u"LUNITS");
  if (linearUnits && *linearUnits == 4) return sysVarInt(u"MEASUREMENT") == 0 ? u"feet and inches" : u"meters";
  return std::u16string();
}

// The embedded-source description: up to four parts of the "dwfembed=" entry separated by
// "|" (the last part takes the rest, bars included), or the drawing's name alone.
void sendEmbeddedSource(EPlotExtensionObject& extension, const CDwfDrawingProperties& properties,
                        const std::u16string& drawingName, const std::u16string& product) {
  std::array<std::u16string, 4> parts;
  std::u16string embed = properties.embedText();
  if (embed.empty()) {
    parts[0] = drawingName;
  } else {
    std::u16string rest = embed;
    bool more = true;
    for (size_t part = 0; part < 3 && more; ++part) {
      size_t bar = rest.find(u'|');
      if (bar == std::u16string::npos) {
        parts[part] = rest;
        more = false;
      } else {
        parts[part] = rest.substr(0, bar);
        rest.erase(0, bar + 1);
      }
    }
    if (more) parts[3] = rest;
  }
  // The defaults go in before trimming: a part of blanks only was given, and arrives empty.
  if (parts[1].empty()) parts[1] = kDefaultEmbeddedSourceType;
  if (parts[3].empty()) parts[3] = product;
  for (std::u16string& part : parts) part = trimmed(part);
  extension.setEmbeddedSource(parts[1].c_str(), parts[2].c_str(), parts[0].c_str(), parts[3].c_str());
}

void addCustomProperties(const CDwfDrawingProperties& properties, HeaderStepResult& result) {
  // The copyright entry is the sheet's header field, not a page property.
  const std::u16string copyrightKey = loadModuleString(kCopyrightKeyString);
  for (const std::u16string& entry : properties.customEntries()) {
    if (entryBeginsWithKey(entry, copyrightKey)) continue;
    size_t equals = entry.find(u'=');
    if (equals == std::u16string::npos) continue;
    std::u16string name = entry.substr(0, equals);
    std::u16string value = entry.substr(equals + 1);
    auto property = std::make_unique<DWFProperty>(DWFString(name.c_str()), DWFString(value.c_str()));
    property->setCategory(DWFString(kDrawingPropertyCategory));
    result.pageProperties.push_back(std::move(property));
  }
}

void runHeaderStep(EPlotExtensionObject& extension, QxApPlotSheetReactorInfo& info, const SheetLayout& layout,
                   const PlotTransform* transform, HeaderStepResult& result) {
  extension.setRotation(rotationDegreesOf(layout.rotationCode));

  QxDbDatabase* database = info.database();
  CDwfDrawingProperties properties;
  properties.load(database);

  // Every text null, every time 0, the scales 1.0, the window 0.0, no transform.
  QxApPlotExtensionHeader header;

  QxApplicationServices* services = qxApplicationServices();
  std::u16string author;
  if (services == nullptr || services->userNamePolicy() != kNoUserNamePolicy) author = sysVarText(u"LOGINNAME");
  if (author.empty()) author = u" ";
  const std::u16string drawingName = sysVarText(u"DWGNAME");
  result.pageProperties.push_back(std::make_unique<DWFProperty>(DWFString(u"Author"), DWFString(author.c_str())));

  const std::u16string& title = properties.summaryText(1);
  const std::u16string sheetTitle = title.empty() ? layout.layoutName : title;
  std::u16string comments = properties.summaryText(5);
  header.sheetTitle = sheetTitle.c_str();
  header.subject = properties.summaryText(2).c_str();
  header.drawingName = drawingName.c_str();
  header.title = title.c_str();
  header.author = properties.summaryText(3).c_str();

  const HeaderDate created = readHeaderDate(u"TDCREATE");
  const HeaderDate updated = readHeaderDate(u"TDUPDATE");
  const HeaderDate plotted = readHeaderDate(u"DATE");
  header.createdText = created.text.c_str();
  header.createdTime = created.seconds;
  header.updatedText = updated.text.c_str();
  header.updatedTime = updated.seconds;
  header.plottedText = plotted.text.c_str();
  header.plottedTime = plotted.seconds;

  header.keywords = properties.summaryText(4).c_str();
  const std::u16string copyright = properties.copyrightText();
  header.copyright = copyright.c_str();
  std::u16string fingerprintGuid;
  std::u16string versionGuid;
  if (database != nullptr) {
    HostOutText fingerprint;
    HostOutText version;
    if (database->getFingerprintGuid(fingerprint.text) == Drfx::eOk && fingerprint.text != nullptr)
      fingerprintGuid = fingerprint.text;
    if (database->getVersionGuid(version.text) == Drfx::eOk && version.text != nullptr) versionGuid = version.text;
  }

  if (layout.drawingModified) {
    versionGuid += u'+';
    const std::u16string key = moduleRegistryKey();
    QxRegistryAccess access(Win32::HKEY_LOCAL_MACHINE, key.c_str());
    if (access.isOpen()) {
      const std::u16string comment = readRegistryString(access, kFileNotSavedComment);
      if (!comment.empty()) comments = comments.empty() ? comment : comments + u"  " + comment;
      const std::u16string message = readRegistryString(access, kFileNotSavedMessage);
      // The message is a registry text that any user process may set: it is printed, never
      // used as the format.
      if (!message.empty() && services != nullptr && services->showsUnsavedDrawingWarnings())
        qxutPrintf(u"%ls\r\n", message.c_str());
    }
  }
  header.comments = comments.c_str();

  const std::u16string product = productText();
  header.product = product.c_str();
  header.fingerprintGuid = fingerprintGuid.c_str();
  header.versionGuid = versionGuid.c_str();

  const std::u16string units = unitsText(properties);
  header.units = units.c_str();
  result.unitsText = units;

  // Fields 20 and 21 take the sheet's operations 14 and 13 in that order (the DMM sheet
  // information forwards the same two the other way round).
  header.scaleDenominator = info.scaleDenominator();
  header.scaleNumerator = info.scaleNumerator();
  header.sheetX1 = info.sheetWindowX1();
  header.sheetY2 = info.sheetWindowY2();
  header.sheetX2 = info.sheetWindowX2();
  header.sheetY1 = info.sheetWindowY1();
  header.transform = transform;

  extension.setHeader(&header);
  result.headerSent = true;

  sendEmbeddedSource(extension, properties, drawingName, product);
  addCustomProperties(properties, result);
}

}  // namespace

HeaderStepResult sendHeaderRecord(EPlotExtensionObject* extension, QxApPlotSheetReactorInfo* info,
                                  const SheetLayout& layout, const PlotTransform* transform) noexcept {
  HeaderStepResult result;
  if (extension == nullptr || info == nullptr) return result;
  // The step ends where it fails, and the layout reactor goes on with the sheet.
  result.failed = !runGuarded([&] { runHeaderStep(*extension, *info, layout, transform, result); });
  return result;
}

bool formatProductText(const std::u16string& format, const std::array<std::u16string, 3>& arguments,
                       std::u16string& text) {
  text.clear();
  size_t nextArgument = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != u'%') {
      text += format[i];
      continue;
    }
    if (format.compare(i, 2, u"%%") == 0) {
      text += u'%';
      ++i;
      continue;
    }
    size_t length = format.compare(i, 2, u"%s") == 0 ? 2 : format.compare(i, 3, u"%ls") == 0 ? 3 : 0;
    if (length == 0 || nextArgument == arguments.size()) {
      text.clear();
      return false;
    }
    text += arguments[nextArgument++];
    i += length - 1;
  }
  return true;
}

std::u16string localTimeText(int64_t seconds) {
  std::time_t time = static_cast<std::time_t>(seconds);
  std::tm fields{};
  if (localtime_r(&time, &fields) == nullptr) return std::u16string();
  // "%c" takes at most 127 characters; a longer text counts as not formatted.
  char text[128];
  size_t length = std::strftime(text, sizeof text, "%c", &fields);
  if (length == 0) return std::u16string();
  String816 converted(text);
  const QxWChar* wide = converted.wide();
  return wide != nullptr ? std::u16string(wide) : std::u16string();
}
