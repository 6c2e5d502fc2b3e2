// The feedback object through which the host DWF driver reads the module's settings from the
// registry. The layout reactor embeds one and hands it to the driver's extension object at the
// begin of every sheet.
#ifndef EXTENSION_FEEDBACK_H
#define EXTENSION_FEEDBACK_H

#include <cstdint>

#include "platform/host/driver/ExtensionObject.h"

class MyFeedback : public QxApPlotFeedbackObject {
 public:
  MyFeedback() = default;
  ~MyFeedback() override;

  // Reads the string value under the module key (or the module key + "\" + subKey) into the
  // buffer: at most bufferLength units, the terminator included, so a longer value is cut. True
  // when the value was found as a well-formed string; a buffer length below 1 then copies
  // nothing. False, with the buffer unchanged, when the key does not open, the name is null,
  // or the value is missing, of another type or malformed.
  bool readStringSetting(const QxWChar* subKey, const QxWChar* valueName, QxWChar* buffer,
                         int32_t bufferLength) override;
  // Reads the 32-bit value there. True when it was found as a 32-bit number; false, with the
  // destination unchanged, otherwise (a null name or destination included). The empty name is
  // the key's default value, for both readers.
  bool readDwordSetting(const QxWChar* subKey, const QxWChar* valueName, uint32_t* value) override;
};

#endif
