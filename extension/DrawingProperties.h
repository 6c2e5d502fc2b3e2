// The drawing's summary information as the header record reads it: the host's seven standard
// summary texts and its custom entries, each kept as one "key=value" text, with lookups of the
// custom entries that carry the copyright, the units and the embedded source.
#ifndef EXTENSION_DRAWINGPROPERTIES_H
#define EXTENSION_DRAWINGPROPERTIES_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows/Types.h"

class QxDbDatabase;

class CDrawingProperties {
 public:
  // The host's summary information offers seven standard texts; the stand-in's order is title,
  // subject, author, keywords, comments, last saved by, revision.
  static constexpr int kSummaryTextCount = 7;

  CDrawingProperties() = default;
  virtual ~CDrawingProperties();

  // Replaces the texts and the entries with the database's summary information. Without
  // summary information (a null database, or the host refuses) everything stays empty; the
  // entries end at the first one the host cannot give. Always false: the load is best effort
  // and no caller acts on a result.
  bool load(QxDbDatabase* database);

  // Summary text 1 to 7; the empty text for any other number.
  const std::u16string& summaryText(int number) const;
  // One "key=value" text per custom entry, in the host's order (no blanks added).
  const std::vector<std::u16string>& customEntries() const { return _customEntries; }
  // The number of custom entries the host reported.
  int32_t customEntryCount() const { return _customEntryCount; }

 private:
  std::array<std::u16string, kSummaryTextCount> _summaryTexts;
  std::vector<std::u16string> _customEntries;
  int32_t _customEntryCount = 0;
};

class CDwfDrawingProperties : public CDrawingProperties {
 public:
  // The value of the custom entry of the copyright ("copyright=", or the localized key of
  // resource 1026), of the units ("dwfunits=", 1028) and of the embedded source ("dwfembed=",
  // 1029); the empty text when no entry matches.
  std::u16string copyrightText() const;
  std::u16string unitsText() const;
  std::u16string embedText() const;

  // The value after the first "=" of the first entry that begins with the literal key or with
  // the resource string (see entryBeginsWithKey), as stored; the empty text when none does.
  std::u16string customValue(const Win32::WCHAR* literalKey, Win32::UINT resourceId) const;
};

// Whether the custom entry begins with the key, both compared in ASCII lower case (keys are
// ASCII; other units are kept). An empty key matches nothing: a localized key that does not
// load is the empty text, and every entry begins with that.
bool entryBeginsWithKey(const std::u16string& entry, const std::u16string& key);

#endif
