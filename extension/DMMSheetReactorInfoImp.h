// The module's one DMM sheet information object, owned by the DMM manager: it forwards to the
// host's sheet information that the layout reactor (or a publishing client) gives it, and
// collects the page properties and page resources that reactors add during a sheet.
#ifndef EXTENSION_DMMSHEETREACTORINFOIMP_H
#define EXTENSION_DMMSHEETREACTORINFOIMP_H

#include "extension/DMMSheetReactorInfo.h"

class QxApPlotSheetReactorInfo;

class QxDMMSheetReactorInfoImp : public QxDMMSheetReactorInfo {
 public:
  QxDMMSheetReactorInfoImp();
  // Frees the unique layout id and every page record.
  ~QxDMMSheetReactorInfoImp() override;
  QxDMMSheetReactorInfoImp(const QxDMMSheetReactorInfoImp&) = delete;
  QxDMMSheetReactorInfoImp& operator=(const QxDMMSheetReactorInfoImp&) = delete;

  QxPlPlotLogger* plotLogger() const override;
  QxDbDatabase* database() const override;
  bool outputKindIsNotOne() const override;
  void addPageProperties(DMMPropertyRecordArray records) override;
  void addPageResources(DMMResourceRecordArray records) override;
  const DWFCore::DWFWChar* uniqueLayoutId() const override;
  QxDbObjectId layoutId() const override;
  bool isPlottingToFile() const override;
  int32_t plotAreaKind() const override;
  int32_t centeringKind() const override;
  int32_t orientationKind() const override;
  double scaleNumerator() const override;
  double scaleDenominator() const override;
  double paperWidth() const override;
  double paperHeight() const override;
  double printableLeft() const override;
  double printableBottom() const override;
  double printableRight() const override;
  double printableTop() const override;
  int32_t copyCount() const override;
  bool isScaledToFit() const override;
  bool isCentered() const override;
  bool plotsLineweights() const override;
  bool removesHiddenLines() const override;
  double viewWindowX1() const override;
  double viewWindowY1() const override;
  double viewWindowX2() const override;
  double viewWindowY2() const override;
  double extentsMinX() const override;
  double extentsMinY() const override;
  double extentsMaxX() const override;
  double extentsMaxY() const override;
  double plotOriginX() const override;
  double plotOriginY() const override;
  double paperExtentX() const override;
  double paperExtentY() const override;
  double unitsPerInch() const override;
  intptr_t plotSettingsHandle() const override;
  const DWFCore::DWFWChar* deviceName() const override;
  const DWFCore::DWFWChar* mediaName() const override;
  intptr_t styleSheetHandle() const override;
  double sheetWindowX1() const override;
  double sheetWindowY1() const override;
  double sheetWindowX2() const override;
  double sheetWindowY2() const override;
  double dwfOriginX() const override;
  double dwfOriginY() const override;
  double dwfScaleX() const override;
  double dwfScaleY() const override;
  double dwfExtentX() const override;
  double dwfExtentY() const override;
  intptr_t plotterHandle() const override;
  intptr_t mediaHandle() const override;
  bool isPublishingTo3DDwf() const override;
  bool setNavigationTreeNode(Qx3dDwfNavTreeNode* node) override;
  Qx3dDwfNavTreeNode* navigationTreeNode() const override;

  // The module's own side, used by the layout reactor and the DMM manager.

  // The host's information about the sheet being plotted; null is ignored.
  void setHostSheetInfo(QxApPlotSheetReactorInfo* host);
  // The host's information has gone (its sheet or plot ended, or a client destroyed it): every
  // forwarding operation answers as without a host from now on.
  void forgetHostSheetInfo() { _host = nullptr; }
  QxApPlotSheetReactorInfo* hostSheetInfo() const { return _host; }
  // Stores a copy of the id; null clears it.
  void setUniqueLayoutId(const DWFCore::DWFWChar* id);
  void setPlotLogger(QxPlPlotLogger* logger) { _plotLogger = logger; }
  void setPublishingTo3DDwf(bool publishing) { _publishing = publishing; }
  // Empties both page arrays (length 0; the records' storage is reused or freed later).
  void clearPageRecords();
  const DMMPropertyRecordArray& pageProperties() const { return _pageProperties; }
  const DMMResourceRecordArray& pageResources() const { return _pageResources; }

 private:
  template <class T>
  T ask(T (QxApPlotSheetReactorInfo::*operation)() const, T withoutHost) const;
  template <class T>
  T askUnlessPublishing(T (QxApPlotSheetReactorInfo::*operation)() const, T neutral) const;
  const DWFCore::DWFWChar* askText(const QxWChar* (QxApPlotSheetReactorInfo::*operation)() const) const;
  int32_t askKind(int32_t (QxApPlotSheetReactorInfo::*operation)() const, int32_t largest) const;

  QxApPlotSheetReactorInfo* _host = nullptr;
  DMMPropertyRecordArray _pageProperties;
  DMMResourceRecordArray _pageResources;
  DWFCore::DWFWChar* _uniqueLayoutId = nullptr;
  QxPlPlotLogger* _plotLogger = nullptr;
  Qx3dDwfNavTreeNode* _navigationTreeNode = nullptr;
  bool _publishing = false;
};

#endif
