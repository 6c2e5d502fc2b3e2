// The DMM sheet information: what every registered DMM reactor receives with the begin-sheet
// and end-sheet notifications. Client modules compile against this interface and call its
// operations by their order, so the order is an interface and never changes. Most operations
// forward to the host's information about the sheet being plotted, at the host position noted
// ("host n"); they give neutral answers without host information and, where noted, while a
// client publishes to 3D DWF. Each forwarding operation bears the name of the host operation it
// asks.
#ifndef EXTENSION_DMMSHEETREACTORINFO_H
#define EXTENSION_DMMSHEETREACTORINFO_H

#include <cstdint>

#include "extension/DMMRecords.h"
#include "platform/host/db/ObjectId.h"

class QxDbDatabase;
class QxPlPlotLogger;
class Qx3dDwfNavTreeNode;

class QxDMMSheetReactorInfo {
 public:
  virtual QxPlPlotLogger* plotLogger() const = 0;                          // 1
  virtual QxDbDatabase* database() const = 0;                              // 2: host 1
  // True when the host's output kind (host 4) is other than 1; false while publishing.
  virtual bool outputKindIsNotOne() const = 0;                             // 3
  // Appends a copy of each record, in order, to the page properties.
  virtual void addPageProperties(DMMPropertyRecordArray records) = 0;      // 4
  virtual void addPageResources(DMMResourceRecordArray records) = 0;       // 5
  // The unique layout id a client set; null while unset.
  virtual const DWFCore::DWFWChar* uniqueLayoutId() const = 0;             // 6
  virtual QxDbObjectId layoutId() const = 0;                               // 7: host 8
  virtual bool isPlottingToFile() const = 0;                               // 8: host 9
  // The host's answers in range pass (1 to 5, 1 to 3, 1 and 2); any other answer is 0.
  virtual int32_t plotAreaKind() const = 0;                                // 9: host 10
  virtual int32_t centeringKind() const = 0;                               // 10: host 11
  virtual int32_t orientationKind() const = 0;                             // 11: host 12
  // 12 to 24: 1.0 (12, 13), 0.0, 0 or false without host information and while publishing.
  virtual double scaleNumerator() const = 0;                               // 12: host 13
  virtual double scaleDenominator() const = 0;                             // 13: host 14
  virtual double paperWidth() const = 0;                                   // 14: host 15
  virtual double paperHeight() const = 0;                                  // 15: host 16
  virtual double printableLeft() const = 0;                                // 16: host 17
  virtual double printableBottom() const = 0;                              // 17: host 18
  virtual double printableRight() const = 0;                               // 18: host 19
  virtual double printableTop() const = 0;                                 // 19: host 20
  virtual int32_t copyCount() const = 0;                                   // 20: host 21
  virtual bool isScaledToFit() const = 0;                                  // 21: host 22
  virtual bool isCentered() const = 0;                                     // 22: host 23
  virtual bool plotsLineweights() const = 0;                               // 23: host 24
  virtual bool removesHiddenLines() const = 0;                             // 24: host 25
  // 25 to 32 forward also while publishing.
  virtual double viewWindowX1() const = 0;                                 // 25: host 26
  virtual double viewWindowY1() const = 0;                                 // 26: host 27
  virtual double viewWindowX2() const = 0;                                 // 27: host 28
  virtual double viewWindowY2() const = 0;                                 // 28: host 29
  virtual double extentsMinX() const = 0;                                  // 29: host 30
  virtual double extentsMinY() const = 0;                                  // 30: host 31
  virtual double extentsMaxX() const = 0;                                  // 31: host 32
  virtual double extentsMaxY() const = 0;                                  // 32: host 33
  // 33 to 37: 0.0 while publishing.
  virtual double plotOriginX() const = 0;                                  // 33: host 34
  virtual double plotOriginY() const = 0;                                  // 34: host 35
  virtual double paperExtentX() const = 0;                                 // 35: host 36
  virtual double paperExtentY() const = 0;                                 // 36: host 37
  virtual double unitsPerInch() const = 0;                                 // 37: host 38
  virtual intptr_t plotSettingsHandle() const = 0;                         // 38: host 45
  // Never null: the empty text without host information, while publishing and for a null
  // answer.
  virtual const DWFCore::DWFWChar* deviceName() const = 0;                 // 39: host 46
  virtual const DWFCore::DWFWChar* mediaName() const = 0;                  // 40: host 47
  virtual intptr_t styleSheetHandle() const = 0;                           // 41: host 48
  // 42 to 53 forward also while publishing.
  virtual double sheetWindowX1() const = 0;                                // 42: host 58
  virtual double sheetWindowY1() const = 0;                                // 43: host 59
  virtual double sheetWindowX2() const = 0;                                // 44: host 60
  virtual double sheetWindowY2() const = 0;                                // 45: host 61
  virtual double dwfOriginX() const = 0;                                   // 46: host 62
  virtual double dwfOriginY() const = 0;                                   // 47: host 63
  virtual double dwfScaleX() const = 0;                                    // 48: host 64
  virtual double dwfScaleY() const = 0;                                    // 49: host 65
  virtual double dwfExtentX() const = 0;                                   // 50: host 66
  virtual double dwfExtentY() const = 0;                                   // 51: host 67
  virtual intptr_t plotterHandle() const = 0;                              // 52: host 68
  virtual intptr_t mediaHandle() const = 0;                                // 53: host 69
  virtual bool isPublishingTo3DDwf() const = 0;                            // 54
  // Sets the navigation tree node when none is set yet and gives true; otherwise keeps the
  // first one and gives false.
  virtual bool setNavigationTreeNode(Qx3dDwfNavTreeNode* node) = 0;        // 55
  // The node set; else the 3D DWF publisher's own node when a publisher is known; else null.
  virtual Qx3dDwfNavTreeNode* navigationTreeNode() const = 0;              // 56
  virtual ~QxDMMSheetReactorInfo() = default;                              // 57
};

#endif
