// Loading the drawing's summary information and looking up its custom entries.
#include "extension/DrawingProperties.h"

#include <memory>

#include "extension/HostGuards.h"
#include "extension/ModuleResources.h"
#include "platform/host/db/Database.h"

namespace {

// Copies the host's summary information into strings the object owns, then answers lookups about
// the drawing from those copies. load() has to run first; before it, or when the host gives no
// summary information, the lookups return empty texts. load() joins custom entries with an "=",
// and customValue() relies on that sign to cut the value out again, matching keys through
// entryBeginsWithKey(). The empty text declared here has static lifetime, so summaryText() can
// return a reference to it.
const std::u16string kNoText;

// The summary texts in the order the host offers them.
using SummaryTextQuery = Drfx::ErrorStatus (QxDbDatabaseSummaryInfo::*)(QxWChar*&) const;
// The position here is the index into _summaryTexts, while summaryText() counts from 1: author, at
// index 2, is text 3. Reordering the table renumbers the texts for callers.
constexpr SummaryTextQuery kSummaryTextQueries[CDrawingProperties::kSummaryTextCount] = {
    &QxDbDatabaseSummaryInfo::title,          &QxDbDatabaseSummaryInfo::subject,  &QxDbDatabaseSummaryInfo::author,
    &QxDbDatabaseSummaryInfo::keywords,       &QxDbDatabaseSummaryInfo::comments, &QxDbDatabaseSummaryInfo::lastSavedBy,
    &QxDbDatabaseSummaryInfo::revisionNumber,
};

std::u16string lowerCaseAscii(const std::u16string& text) {
  std::u16string lower = text;
  for (char16_t& unit : lower) {
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
  }
  return lower;
}

}  // namespace

CDrawingProperties::~CDrawingProperties() = default;

bool CDrawingProperties::load(QxDbDatabase* database) {
  for (std::u16string& text : _summaryTexts) text.clear();
  _customEntries.clear();
  _customEntryCount = 0;

  QxDbDatabaseSummaryInfo* info = nullptr;
  if (qxdbGetSummaryInfo(database, info) != Drfx::eOk || info == nullptr) return false;
  // From here on the summary object is deleted however the function ends, also when a string
  // allocation throws.
  std::unique_ptr<QxDbDatabaseSummaryInfo> owned(info);

  for (int i = 0; i < kSummaryTextCount; ++i) {
    HostOutText text;
    if ((info->*kSummaryTextQueries[i])(text.text) == Drfx::eOk && text.text != nullptr) {
      _summaryTexts[static_cast<size_t>(i)] = text.text;
    }
  }
  // This is the host's number, skipped entries included, so it is no bound for indexing
  // customEntries(): 3 reported with one refused leaves a count of 3 and 2 texts.
  _customEntryCount = info->customEntryCount();
  for (int32_t i = 0; i < _customEntryCount; ++i) {
    HostOutText key;
    HostOutText value;
    // An entry the host cannot give is left out; those after it still count.
    if (info->customEntry(i, key.text, value.text) != Drfx::eOk) continue;
    std::u16string entry = key.text != nullptr ? key.text : u"";
    entry += u'=';
    if (value.text != nullptr) entry += value.text;
    _customEntries.push_back(std::move(entry));
  }
  return false;
}

const std::u16string& CDrawingProperties::summaryText(int number) const {
  if (number < 1 || number > kSummaryTextCount) return kNoText;
  return _summaryTexts[static_cast<size_t>(number - 1)];
}

std::u16string CDwfDrawingProperties::copyrightText() const { return customValue(u"copyright=", kCopyrightKeyString); }
std::u16string CDwfDrawingProperties::unitsText() const { return customValue(u"dwfunits=", kUnitsKeyString); }
std::u16string CDwfDrawingProperties::embedText() const { return customValue(u"dwfembed=", kEmbedKeyString); }

std::u16string CDwfDrawingProperties::customValue(const Win32::WCHAR* literalKey, Win32::UINT resourceId) const {
  const std::u16string literal = literalKey != nullptr ? literalKey : u"";
  const std::u16string localized = loadModuleString(resourceId);
  for (const std::u16string& entry : customEntries()) {
    // Both keys are tried on one entry before the next, so an earlier localized match wins over a
    // later literal one.
    if (!entryBeginsWithKey(entry, literal) && !entryBeginsWithKey(entry, localized)) continue;
    size_t equals = entry.find(u'=');
    return equals == std::u16string::npos ? std::u16string() : entry.substr(equals + 1);
  }
  return std::u16string();
}

bool entryBeginsWithKey(const std::u16string& entry, const std::u16string& key) {
  if (key.empty() || entry.size() < key.size()) return false;
  return lowerCaseAscii(entry.substr(0, key.size())) == lowerCaseAscii(key);
}
